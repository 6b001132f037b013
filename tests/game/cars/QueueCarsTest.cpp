#include "game/cars/CarsFixture.h"
#include "game/queue/CJLevelHolder.h"
#include "game/queue/ObjectSlotGroupsManager.h"
#include "game/queue/PlayerSlotMovement.h"
#include "game/queue/WaitingSlotsManager.h"

using jam::game::queue::CJLevelHolder;
using jam::game::queue::ObjectColor;
using jam::game::queue::ObjectSlotGroupsManager;
using jam::game::queue::PlayerSlotMovementStat;
using jam::game::queue::WaitingSlotsManager;

namespace jam::test {
namespace {

using Stat = PlayerSlotMovementStat;

class QueueCarsTest : public CarsTest {
protected:
    // Red, blue, red, blue cars, each free to leave north; a red then a blue vehicle of two
    // seats each, three waiting slots.
    void OpenQueue() {
        CarsLevel l = Lot(5, 3,
                          {C(0, 0, Heading::North, 2, ObjectColor::Red),
                           C(2, 0, Heading::North, 2, ObjectColor::Blue),
                           C(4, 0, Heading::North, 2, ObjectColor::Red),
                           C(3, 0, Heading::North, 3, ObjectColor::Blue)});
        l.kind = CarsLevel::Kind::Queue;
        l.roads[0].waypoints.back() = {-1, 3 + 1.5f};
        l.exit = {-1, 4.5f};
        l.vehicles = {{ObjectColor::Red, 2}, {ObjectColor::Blue, 2}};
        l.waitingSlots = 3;
        Open(l);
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

}  // namespace
}  // namespace jam::test
