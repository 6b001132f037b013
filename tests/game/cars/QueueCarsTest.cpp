#include <algorithm>

#include "game/board/ObjectSlotGroupsManager.h"
#include "game/board/WaitingSlotsManager.h"
#include "game/cars/CJLevelHolder.h"
#include "game/cars/CarsFixture.h"
#include "game/cars/PlayerSlotMovement.h"

using jam::game::board::ObjectColor;
using jam::game::board::ObjectSlotGroupsManager;
using jam::game::board::PlayerSlotMovementStat;
using jam::game::board::WaitingSlotsManager;
using jam::game::cars::CJLevelHolder;

namespace jam::test {
namespace {

using Stat = PlayerSlotMovementStat;

class QueueCarsTest : public CarsTest {
protected:
    // A lot made a queue level: its road ends in the yard, 1.5 cells above the lot's road.
    static CarsLevel Queue(CarsLevel l, std::vector<CarsLevel::Vehicle> vehicles,
                           int waitingSlots) {
        l.kind = CarsLevel::Kind::Queue;
        l.roads[0].waypoints.back() = {-1, l.rows + 1.5f};
        l.exit = {-1, l.rows + 1.5f};
        l.vehicles = std::move(vehicles);
        l.waitingSlots = waitingSlots;
        return l;
    }
    // Red, blue, red, blue cars, each free to leave north; a red then a blue vehicle of two
    // seats each, three waiting slots.
    void OpenQueue() {
        CarsLevel l = Lot(5, 3,
                          {C(0, 0, Heading::North, 2, ObjectColor::Red),
                           C(2, 0, Heading::North, 2, ObjectColor::Blue),
                           C(4, 0, Heading::North, 2, ObjectColor::Red),
                           C(3, 0, Heading::North, 3, ObjectColor::Blue)});
        Open(Queue(l, {{ObjectColor::Red, 2}, {ObjectColor::Blue, 2}}, 3));
    }
    ObjectSlotGroupsManager* Q() { return ObjectSlotGroupsManager::Instance.get(); }
    Stat StatOf(int car) { return Car(car)->playerSlotMovement->playerSlotMovementStat; }
    // Steps until the car has settled in a seat or a waiting slot.
    void Settle(int car) {
        for (int f = 0; f < 60 * 15; ++f) {
            Step();
            if (StatOf(car) == Stat::PlacedOnSlot || StatOf(car) == Stat::PlacedOnWaitingSlot)
                return;
        }
        ADD_FAILURE() << "car " << car << " never settled";
    }
};

TEST_F(QueueCarsTest,
       LeavingCarsTakeTheSeatsOfTheVehicleAtThePickPointTheRestWaitAndTheLastExitWins) {
    OpenQueue();
    EXPECT_FALSE(Car(0)->playerSlotMovement->enabled());
    StepSeconds(1.2);  // the red vehicle reaches the pick point
    SwipeOut(Car(0));
    Settle(0);
    EXPECT_EQ(StatOf(0), Stat::PlacedOnSlot);
    EXPECT_TRUE(Car(0)->gameObject().IsChildOf(&Q()->ObjectSlotGroups[0]->gameObject()));

    SwipeOut(Car(1));  // blue: its vehicle is not here yet
    Settle(1);
    EXPECT_EQ(StatOf(1), Stat::PlacedOnWaitingSlot);
    EXPECT_TRUE(WaitingSlotsManager::Instance->waitingSlots[0]->isSlotOccupied());

    SwipeOut(Car(2));  // the second red fills the red vehicle, which leaves
    Settle(2);
    EXPECT_EQ(StatOf(2), Stat::PlacedOnSlot);
    StepSeconds(3.5);  // out goes the red one, in comes the blue one, and the waiting car boards
    EXPECT_EQ(Q()->currentObjectSlotGroupIndex, 1);
    EXPECT_EQ(StatOf(1), Stat::PlacedOnSlot);
    EXPECT_TRUE(WaitingSlotsManager::Instance->waitingSlots[0]->isSlotEmpty());
    EXPECT_EQ(Flow().wins, 0);

    SwipeOut(Car(3));
    Settle(3);
    StepSeconds(3);
    EXPECT_EQ(Flow().wins, 1);
    EXPECT_TRUE(CJLevelHolder::Instance->isLevelCompleted());
    EXPECT_EQ(CJLevelHolder::Instance->LevelCompleteReward, 40);
    StepSeconds(2);
    EXPECT_EQ(Flow().wins, 1);
    EXPECT_EQ(Flow().waitingFails, 0);
}

// Cars swiped out one after another, faster than they can drive: they follow each other on the
// road and through the yard without one body ever overlapping another, the first three wait in
// the waiting area, and when their vehicle comes they all jump from there into its seats at
// once.
TEST_F(QueueCarsTest, CarsInAHurryNeverOverlapOnTheRoadOrInTheYard) {
    using C3 = ObjectColor;
    CarsLevel l = Lot(6, 3,
                      {C(0, 1, Heading::North, 2, C3::Blue), C(1, 1, Heading::North, 2, C3::Blue),
                       C(2, 1, Heading::North, 2, C3::Blue), C(3, 1, Heading::North, 2, C3::Red),
                       C(4, 1, Heading::North, 2, C3::Red), C(5, 1, Heading::North, 2, C3::Red)});
    Open(Queue(l, {{C3::Red, 3}, {C3::Blue, 3}}, 3));
    StepSeconds(1.2);
    for (int c = 0; c < 6; ++c) {
        SwipeOut(Car(c));
        EXPECT_EQ(StepWatching(0.2), "") << "after car " << c;
    }
    EXPECT_EQ(StepWatching(30, [&] { return Flow().wins > 0; }), "");
    EXPECT_EQ(Flow().wins, 1);
    EXPECT_EQ(Flow().waitingFails, 0);
}

// Cars waiting for the same vehicle jump into its seats together without crossing in the air:
// the car on the left waiting slot takes the left seat, though it came to wait later than the
// car beside it (its slot had come free meanwhile).
TEST_F(QueueCarsTest, CarsJumpingIntoSeatsTogetherKeepTheirOrderAndNeverCross) {
    using C3 = ObjectColor;
    CarsLevel l = Lot(5, 3,
                      {C(0, 1, Heading::North, 2, C3::Green), C(1, 1, Heading::North, 2, C3::Red),
                       C(2, 1, Heading::North, 2, C3::Blue), C(3, 1, Heading::North, 2, C3::Blue),
                       C(4, 1, Heading::North, 2, C3::Yellow)});
    Open(Queue(l, {{C3::Green, 1}, {C3::Red, 1}, {C3::Yellow, 1}, {C3::Blue, 2}}, 3));
    StepSeconds(1.2);
    // Red waits on the left slot, the first blue on the next; the green car sends its vehicle
    // off, the red vehicle comes and takes the red car off the left slot.
    for (int c : {1, 2, 0}) {
        SwipeOut(Car(c));
        Settle(c);
    }
    ASSERT_TRUE(StepUntil([&] { return StatOf(1) != Stat::PlacedOnWaitingSlot; }, 10));
    // The second blue car comes to wait on the left slot, left of the first.
    SwipeOut(Car(3));
    Settle(3);
    ASSERT_EQ(StatOf(2), Stat::PlacedOnWaitingSlot);
    ASSERT_EQ(StatOf(3), Stat::PlacedOnWaitingSlot);
    ASSERT_LT(Car(3)->transform().position().x, Car(2)->transform().position().x);
    // The yellow car sends the yellow vehicle off; the blue one comes for both.
    SwipeOut(Car(4));
    EXPECT_EQ(StepWatching(30, [&] { return Flow().wins > 0; }), "");
    EXPECT_EQ(Flow().wins, 1);
    EXPECT_LT(Car(3)->transform().position().x, Car(2)->transform().position().x)
        << "seats in the order of the waiting slots";
}

// With the waiting area full, a car that finds no place waits at its road's end, and the car
// behind it waits on the road instead of stacking onto it.
TEST_F(QueueCarsTest, CarsQueueOnTheRoadWhenTheWaitingAreaIsFull) {
    CarsLevel l = Lot(5, 3,
                      {C(0, 1, Heading::North, 2, ObjectColor::Blue),
                       C(2, 1, Heading::North, 2, ObjectColor::Blue),
                       C(4, 1, Heading::North, 2, ObjectColor::Red)});
    Open(Queue(l, {{ObjectColor::Red, 1}, {ObjectColor::Blue, 2}}, 1));
    StepSeconds(1.2);
    SwipeOut(Car(0));
    Settle(0);
    SwipeOut(Car(1));
    EXPECT_EQ(StepWatching(1), "");
    EXPECT_EQ(Flow().extraWaitingFails, 1) << "the one slot is taken, and there are no more";
    SwipeOut(Car(2));
    EXPECT_EQ(StepWatching(8), "");
    EXPECT_EQ(StatOf(1), Stat::None) << "waiting at its road's end";
    EXPECT_FALSE(Car(2)->_isSplineCompleted) << "held on the road behind it";
    EXPECT_GE(log_.Count("Pauing Spline AnimationCar_2"), 1);
}

// Extra waiting slots not yet granted show as locked places with a "+"; granted, they open.
TEST_F(QueueCarsTest, ExtraWaitingSlotsShowALockUntilGranted) {
    CarsLevel l = Queue(Lot(5, 3, {C(0, 1, Heading::North, 2, ObjectColor::Red)}),
                        {{ObjectColor::Red, 1}}, 4);
    l.extraSlotGroups = {2};
    Open(l);
    Object* look = Object::Find("Level/WaitingArea/LockedSlots_0/Look");
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->activeInHierarchy());
    WaitingSlotsManager::Instance->AddNextSlotGroup();
    Step();
    EXPECT_FALSE(look->activeInHierarchy());
    EXPECT_TRUE(Object::Find("Level/WaitingArea/ExtraSlots_0")->activeSelf());
}

}  // namespace
}  // namespace jam::test
