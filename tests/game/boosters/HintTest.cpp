#include "game/board/ObjectSlotGroupsManager.h"
#include "game/boosters/HintManager.h"
#include "game/cars/CarsFixture.h"
#include "platform/prefs/PrefStore.h"

using jam::game::board::ObjectColor;

namespace jam::test {
namespace {

using jam::game::boosters::HintManager;

// Cars free to leave north: blue, red, red; a vehicle of `first` comes first, then the other.
class HintTest : public CarsTest {
protected:
    void OpenQueue(ObjectColor first) {
        Prefs::SetInt("CurrentLevel", 6);
        CarsLevel l = Lot(5, 3,
                          {C(0, 0, Heading::North, 2, ObjectColor::Blue),
                           C(2, 0, Heading::North, 2, ObjectColor::Red),
                           C(4, 0, Heading::North, 2, ObjectColor::Red)});
        l.kind = CarsLevel::Kind::Queue;
        l.roads[0].waypoints.back() = {-1, 3 + 1.5f};
        l.exit = {-1, 4.5f};
        l.vehicles =
            first == ObjectColor::Red
                ? std::vector<CarsLevel::Vehicle>{{ObjectColor::Red, 2}, {ObjectColor::Blue, 1}}
                : std::vector<CarsLevel::Vehicle>{{ObjectColor::Blue, 1}, {ObjectColor::Red, 2}};
        l.waitingSlots = 3;
        Open(l);
        hint_ = Object::Create("Hint")->AddComponent<HintManager>();
        StepSeconds(1.2);  // the vehicle reaches the pick point
    }
    bool Ringed(int car) { return Car(car)->Highlight->activeSelf(); }
    HintManager* hint_ = nullptr;
};

TEST_F(HintTest, TheRingGoesOnTheFirstCarOfTheVehiclesColourAndASecondPressWaitsThreeSeconds) {
    OpenQueue(ObjectColor::Red);
    hint_->FreeHintDidPressed();
    EXPECT_TRUE(Ringed(1));
    EXPECT_FALSE(Ringed(0));
    EXPECT_FALSE(Ringed(2));
    EXPECT_EQ(Prefs::GetInt("FreeHint", -1), 2);
    // A second press within three seconds is refused and spends nothing.
    StepSeconds(2.5);
    hint_->FreeHintDidPressed();
    EXPECT_EQ(Prefs::GetInt("FreeHint", -1), 2);
    StepSeconds(0.6);
    hint_->FreeHintDidPressed();
    EXPECT_EQ(Prefs::GetInt("FreeHint", -1), 1);
    // The ring goes once the car drives off.
    SwipeOut(Car(1));
    StepSeconds(0.5);
    EXPECT_FALSE(Ringed(1));
}

TEST_F(HintTest, NoCarOfTheVehiclesColourThatCanLeaveShowsNothingAndSpendsNothing) {
    OpenQueue(ObjectColor::Blue);
    SwipeOut(Car(0));  // the one blue car is on its way: none is left to hint
    StepSeconds(0.2);
    hint_->FreeHintDidPressed();
    StepSeconds(0.5);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Ringed(i)) << i;
    EXPECT_EQ(Prefs::GetInt("FreeHint", -1), 3);
}

}  // namespace
}  // namespace jam::test
