#include "game/grid/GridFixture.h"
#include "game/grid/PlayerPathMovement.h"

using jam::game::board::GetLevelFlow;
using jam::game::board::SlotStat;

namespace jam::test {
namespace {

using game::grid::PlayerStat;
using C = ObjectColor;

std::vector<float> Targets() {
    std::vector<float> out;
    for (auto& p : game::grid::PlayersManager::Instance->PlayersInPath)
        out.push_back(p->GetComponent<game::grid::PlayerPathMovement>()->TargretPosition);
    return out;
}

// With a path 100 long and 10 between neighbours the line stands at 100, 90 and 80; when the
// head boards, the others move up to 100 and 90.
TEST_F(GridTest, TheLineStandsSpacingApartAndMovesUpWhenTheHeadBoards) {
    GridLevel l = Level({3, 3, 3}, {{C::Blue, 3, {0, 0}}}, {C::Blue, C::Blue, C::Blue});
    l.lineSpacing = 10;
    l.path = {{5.5f, 2}};  // 2.5 spacings straight to the entrance at (3, 2): 100 units
    Open(l);
    ASSERT_NEAR(Line().playersPath->Length(), 100, 1e-3);
    auto t = Targets();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(t[0], 100, 1e-3);
    EXPECT_NEAR(t[1], 90, 1e-3);
    EXPECT_NEAR(t[2], 80, 1e-3);
    while (Passenger(0)->stat != PlayerStat::OnWayToEmptySlot && engine().time() < 10) Step();
    t = Targets();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0], 100, 1e-3);
    EXPECT_NEAR(t[1], 90, 1e-3);
}

// A line longer than its path asks for no place before the path's start, so nobody walks
// for ever and the seats can be dragged once the line has stopped.
TEST_F(GridTest, ALineThatDoesNotFitItsPathStillComesToRest) {
    GridLevel l = Level({3, 3, 3}, {{C::Red, 1, {0, 0}}, {C::Blue, 3, {0, 2}}},
                        {C::Red, C::Blue, C::Blue, C::Blue});
    l.lineSpacing = 30;
    l.path = {{4.0f, 2}};  // 40 units for a line that needs 90
    ASSERT_NE(game::grid::CheckGridLevel(l), "");
    game::LevelPlayground::EnsureCamera();
    engine().BeginBuild();
    game::grid::GridLevelBuilder::Build(l, "Level");
    engine().EndBuild();
    for (float target : Targets()) EXPECT_GE(target, 0.f);
    StepSeconds(4);
    EXPECT_FALSE(Line().AnyPlayerMoving());
    EXPECT_TRUE(Seats().CanDragObject());
}

// Nothing can be picked up while a passenger walks the line or the grid, or jumps.
TEST_F(GridTest, NoSeatIsPickedUpWhileAnyoneWalksOrJumps) {
    Open(Level({3, 3, 3}, {{C::Blue, 1, {0, 0}}, {C::Red, 1, {2, 0}}}, {C::Blue, C::Red}));
    Press(ScreenOfSeat(1));
    EXPECT_FALSE(Seats().isAnyObjectDragged()) << "while the line walks in";
    Release(ScreenOfSeat(1));
    for (PlayerStat wanted : {PlayerStat::OnWayToEmptySlot, PlayerStat::DidReachedSlot}) {
        while (Passenger(0)->stat != wanted && engine().time() < 10) Step();
        ASSERT_EQ(Passenger(0)->stat, wanted);
        Press(ScreenOfSeat(1));
        EXPECT_FALSE(Seats().isAnyObjectDragged()) << static_cast<int>(wanted);
        Release(ScreenOfSeat(1));
    }
}

// The seat is taken the moment its passenger arrives next to it; the level's progress moves
// only once the jump onto it has ended.
TEST_F(GridTest, TheSeatIsTakenOnArrivalAndProgressFollowsTheJump) {
    std::pair<int, int> progress{-1, -1};  // none reported yet
    GetLevelFlow().levelProgress = [&](int placed, int total) { progress = {placed, total}; };
    // The red seat at the top of the long row is out of reach: only the blue passenger sits.
    Open(Level({3, 4, 3}, {{C::Blue, 1, {0, 0}}, {C::Red, 1, {1, 3}}}, {C::Blue, C::Red}));
    while (Passenger(0)->stat != PlayerStat::DidReachedSlot && engine().time() < 10) Step();
    EXPECT_EQ(StateAt(0, 0), SlotStat::Occupied);
    EXPECT_EQ(progress, (std::pair<int, int>{0, 2}));
    StepSeconds(0.45);
    EXPECT_EQ(progress, (std::pair<int, int>{0, 2}));
    StepSeconds(0.1);
    EXPECT_EQ(Passenger(0)->stat, PlayerStat::DidPlacedOnSlot);
    EXPECT_EQ(progress, (std::pair<int, int>{1, 2}));
}

}  // namespace
}  // namespace jam::test

namespace jam::test {
namespace {

using game::grid::MovementMethod;
using game::grid::PlayerStat;
using C = ObjectColor;

// Both ways of walking reach the seat. A waypoint walk follows a path object named after the
// passenger, which goes when the walk ends.
TEST_F(GridTest, PassengersWalkToTheirSeatByEitherMethod) {
    for (MovementMethod method : {MovementMethod::Waypoint, MovementMethod::Navmesh}) {
        Restart();
        GridLevel l =
            Level({3, 3, 3}, {{C::Blue, 1, {0, 0}}, {C::Red, 1, {2, 0}}}, {C::Blue, C::Red});
        l.movement = method;
        Open(l);
        while (Passenger(0)->stat != PlayerStat::OnWayToEmptySlot && engine().time() < 10) Step();
        const bool waypoints = method == MovementMethod::Waypoint;
        EXPECT_EQ(Object::Find("Passenger_0GridPath") != nullptr, waypoints);
        StepSeconds(6);
        EXPECT_EQ(Passenger(0)->stat, PlayerStat::DidPlacedOnSlot) << static_cast<int>(method);
        EXPECT_EQ(StateAt(0, 0), SlotStat::Occupied);
        EXPECT_EQ(Object::Find("Passenger_0GridPath"), nullptr);
        EXPECT_EQ(GetLevelFlow().wins, 1);
    }
}

}  // namespace
}  // namespace jam::test

namespace jam::test {
namespace {

using game::grid::PathFollowState;
using game::grid::PlayerStat;
using C = ObjectColor;

// The line moves up while a slow passenger is still on its way to its old place: it walks on
// to the new one and stops there, instead of walking for ever (which would forbid every drag).
TEST_F(GridTest, APassengerStillWalkingWhenTheLineMovesUpWalksOnToItsNewPlace) {
    Open(Level({3, 3, 3}, {{C::Blue, 1, {0, 0}}, {C::Red, 1, {1, 2}}, {C::Blue, 1, {2, 0}}},
               {C::Blue, C::Blue, C::Red}));
    auto* slow = Passenger(1)->pathMovement();
    slow->MaxSpeed = 15;
    slow->FollowPath();
    while (Passenger(0)->stat != PlayerStat::OnWayToEmptySlot && engine().time() < 10) Step();
    ASSERT_EQ(slow->state, PathFollowState::Following) << "still on its way when the head boards";
    StepSeconds(20);
    EXPECT_NE(slow->state, PathFollowState::Following);
    EXPECT_FALSE(Line().AnyPlayerMoving());
    EXPECT_EQ(Passenger(1)->stat, PlayerStat::DidPlacedOnSlot);
}

}  // namespace
}  // namespace jam::test
