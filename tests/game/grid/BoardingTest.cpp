#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/flow/MovesManager.h"
#include "game/grid/GridFixture.h"
#include "game/levels/LevelKind.h"
#include "platform/device/AppEvents.h"
#include "platform/device/Paths.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

using jam::game::board::GetLevelFlow;
using jam::game::flow::LevelType;
using jam::game::flow::MovesManager;

namespace jam::test {
namespace {

using C = ObjectColor;

// Template 4's board: the blue seats wait behind a full row of red ones; one move opens them.
GridLevel OneMoveLevel(LevelType type = LevelType::Standard, int moves = 30) {
    GridLevel l = GridTest::Level({5, 5, 5, 5},
                                  {{C::Blue, 2, {1, 0}}, {C::Red, 2, {0, 2}}, {C::Red, 2, {2, 2}}},
                                  {C::Blue, C::Blue, C::Red, C::Red, C::Red, C::Red});
    l.levelType = type;
    l.maxMoves = moves;
    return l;
}

TEST_F(GridTest, TwelveSeatNodesPayTwelveHundredCoins) {
    std::vector<ObjectColor> line(12, C::Blue);
    Open(Level({4, 4, 4, 4}, {{C::Blue, 4, {0, 0}}, {C::Blue, 4, {0, 1}}, {C::Blue, 4, {0, 3}}},
               line));
    Step();
    EXPECT_EQ(GetLevelFlow().levelCompleteReward, 1200);
}

// Every drop counts one move; a pick-up refused while the line walks counts none, nor does a
// drop the grid sends back.
TEST_F(GridTest, EachDropIsOneMoveAndRefusedOnesAreNone) {
    Open(OneMoveLevel(LevelType::MovesBased, 5));
    auto& flow = GetLevelFlow();
    Press(ScreenOfSeat(2));
    Release(ScreenOfSeat(2));
    EXPECT_EQ(flow.releases, 0) << "picked up while the line walked in";
    Settle();
    DragSeat(2, {2, 3});
    EXPECT_EQ(flow.releases, 1);
    // The level flow hears of the move too: the first one starts a countdown that waits for it.
    EXPECT_EQ(flow.moves, 1);
    Settle();
    // A seat pushed onto another's nodes goes back at the drop: no move.
    const auto before = Seat(1)->gridIndexes;
    Press(ScreenOfSeat(1));
    ASSERT_TRUE(Seats().isAnyObjectDragged());
    Seat(1)->transform().SetPosition(Seat(2)->transform().position());
    Release(ScreenOfSeat(1));
    EXPECT_EQ(flow.releases, 1);
    EXPECT_EQ(flow.moves, 1);
    EXPECT_EQ(Seat(1)->gridIndexes, before);
}

// With the budget spent the grid takes no press, so no seat can be moved for free while the
// "0" shows; moves added by a continuation make the seats movable again.
TEST_F(GridTest, ASpentBudgetTakesNoPressUntilMovesAreAdded) {
    auto* moves = Object::Create("Moves")->AddComponent<MovesManager>();
    Open(OneMoveLevel(LevelType::MovesBased, 1));
    Settle();
    // Picked up and put back on its own nodes: the one move of the budget.
    Press(ScreenOfSeat(0));
    Release(ScreenOfSeat(0));
    ASSERT_EQ(moves->MovesRemaining, 0);
    Settle();
    Press(ScreenOfSeat(1));
    EXPECT_FALSE(Seats().isAnyObjectDragged());
    Release(ScreenOfSeat(1));
    EXPECT_EQ(GetLevelFlow().releases, 1);
    moves->GiveMoreMovesWithVideoAdAndContinueGameplayButtonPressed();
    Press(ScreenOfSeat(1));
    EXPECT_TRUE(Seats().isAnyObjectDragged());
    Release(ScreenOfSeat(1));
    EXPECT_EQ(GetLevelFlow().releases, 2);
}

// The head of the line that can reach no free seat of its colour says so: after a moment those
// seats show a "no way in" mark (the others none), gone once a move lets it board.
TEST_F(GridTest, SeatsTheHeadCannotReachShowNoWayIn) {
    Open(OneMoveLevel());
    Settle();
    StepSeconds(0.6);
    auto noWay = [&](int seat, int cushion) {
        Object* o = Seat(seat)->gameObject().FindChild("NoWay_" + std::to_string(cushion));
        return o && o->activeInHierarchy();
    };
    EXPECT_TRUE(noWay(0, 0) && noWay(0, 1)) << "the blue bench behind the red ones";
    EXPECT_FALSE(noWay(1, 0) || noWay(2, 1)) << "the red benches are not the head's colour";
    DragSeat(1, {1, 4});
    StepSeconds(3);
    EXPECT_FALSE(noWay(0, 0) || noWay(0, 1));
}

// On a screen taller than the reference the whole floor of every shipped boarding level still
// lies across the screen.
TEST_F(GridTest, TheWholeFloorShowsOnATallScreen) {
    game::RegisterBuiltInLevelKinds();
    for (int height : {1920, 2400})
        for (int n : {4, 8, 12, 16, 20}) {
            Restart();
            auto& r = GetRenderer();
            r.screenWidth = 1080;
            r.screenHeight = height;
            std::ifstream in(Paths::ApplicationDataPath() + "/" + game::LevelFileName(n));
            std::stringstream text;
            text << in.rdbuf();
            ASSERT_NE(game::LevelPlayground::Open(text.str(), "Level"), nullptr) << n;
            StepSeconds(2);  // the vehicle has driven in
            const float half = Grid().Spacing.x * 0.5f;
            for (auto& row : Grid().gridRows)
                for (auto& node : row.Nodes) {
                    const Vec3 at = node.Instance->transform.position();
                    EXPECT_GT(ScreenOf(at - Vec3{half, 0, 0}).x, 0) << n << " " << height;
                    EXPECT_LT(ScreenOf(at + Vec3{half, 0, 0}).x, 1080) << n << " " << height;
                }
        }
}

// A seated passenger fills most of its cushion, instead of the small figure that walks.
TEST_F(GridTest, ASeatedPassengerFillsItsCushion) {
    Open(Level({3, 3, 3}, {{C::Blue, 1, {0, 0}}, {C::Red, 1, {2, 0}}}, {C::Blue, C::Red}));
    for (double t = 0; t < 10 && Passenger(0)->stat != game::grid::PlayerStat::DidPlacedOnSlot;
         t += kDt)
        Step();
    Step();
    Object* body = Passenger(0)->gameObject().FindChild("Body");
    const float drawn = body->FindChild("Shoulders")->GetComponent<SpriteRenderer>()->size.x *
                        body->transform.localScale.x;
    const float cushion =
        Seat(0)->gameObject().FindChild("Content/Cushion")->GetComponent<SpriteRenderer>()->size.x;
    EXPECT_GT(drawn, 0.85f * cushion);
}

// A seat held when the app loses focus goes back to its nodes: nothing floats, no move is
// counted, and the gate opens again so the line boards.
TEST_F(GridTest, LosingFocusPutsAHeldSeatBack) {
    Open(OneMoveLevel(LevelType::MovesBased, 5));
    Settle();
    const Vec3 home = Seat(2)->transform().position();
    const auto nodes = Seat(2)->gridIndexes;
    const Vec2 from = ScreenOfSeat(2);
    Press(from);
    for (int f = 1; f <= 20; ++f) MoveTo(from + Vec2{0, -6.f * f});
    Step(20);
    ASSERT_GT(Vec3::Distance(Seat(2)->transform().position(), home), 5);
    GetAppEvents().SetForeground(false);
    Step();
    GetAppEvents().SetForeground(true);
    Step();
    EXPECT_FALSE(Seats().isAnyObjectDragged());
    EXPECT_NEAR(Vec3::Distance(Seat(2)->transform().position(), home), 0, 1e-3);
    EXPECT_EQ(Seat(2)->gridIndexes, nodes);
    EXPECT_EQ(Object::Find("Attachment Point"), nullptr);
    // The finger's late release finds nothing in hand.
    Release(from + Vec2{0, -120});
    EXPECT_EQ(GetLevelFlow().releases, 0);
    StepSeconds(1.1);
    EXPECT_TRUE(Grid().CanEnterGrid());
}

// A held seat stays under the finger on any screen: the board frames itself larger or
// smaller per screen, and the seat goes where the finger is, not a fixed distance per pixel.
TEST_F(GridTest, AHeldSeatStaysUnderTheFingerOnEveryScreen) {
    struct Screen {
        int w, h;
    };
    std::vector<float> zooms;
    for (Screen screen : {Screen{1080, 1920}, Screen{1080, 2400}, Screen{1536, 2048}}) {
        Restart();
        auto& r = GetRenderer();
        r.screenWidth = screen.w;
        r.screenHeight = screen.h;
        Open(OneMoveLevel());
        Settle();
        zooms.push_back(Camera::main->PixelsPerUnit());
        const std::string where = std::to_string(screen.w) + "x" + std::to_string(screen.h);
        const Vec2 from = ScreenOfSeat(2);
        const Vec2 to = ScreenOf(Seat(2)->PositionForFirstNode(Grid(), {2, 3}));
        Press(from);
        for (int f = 1; f <= 30; ++f) MoveTo(from + (to - from) * (static_cast<float>(f) / 30));
        Step(60);
        const Vec2 seat = ScreenOfSeat(2);
        EXPECT_NEAR(seat.x, to.x, 2) << where;
        EXPECT_NEAR(seat.y, to.y, 2) << where;
        // A screen of no size has no place under the finger: the drag point stays.
        auto* drag = Seat(2)->GetComponent<game::grid::DragRigidbody>();
        const Vec3 held = drag->attachmentPoint()->transform.position();
        r.screenWidth = 0;
        MoveTo(from);
        EXPECT_NEAR(Vec3::Distance(drag->attachmentPoint()->transform.position(), held), 0, 1e-4)
            << where;
        r.screenWidth = screen.w;
        Release(to);
    }
    // The screens frame the board at different zooms, or the case would show nothing.
    const auto [least, most] = std::minmax_element(zooms.begin(), zooms.end());
    EXPECT_GT(*most / *least, 1.08f);
}

// One seat in hand at a time: a second finger on another seat takes nothing and its release
// drops nothing; a pick ray that finds a neighbour instead of the seat attaches nothing.
TEST_F(GridTest, OnlyOneSeatIsHeldAndOnlyItDrops) {
    Open(OneMoveLevel());
    Settle();
    Press(ScreenOfSeat(1), 0);
    ASSERT_EQ(Seats().dragObject.get(), &Seat(1)->gameObject());
    Press(ScreenOfSeat(2), 1);
    EXPECT_EQ(Seats().dragObject.get(), &Seat(1)->gameObject());
    EXPECT_FALSE(Seat(2)->GetComponent<game::grid::DragRigidbody>()->isHeld());
    Release(ScreenOfSeat(2), 1);
    EXPECT_EQ(Seats().dragObject.get(), &Seat(1)->gameObject());
    Release(ScreenOfSeat(1), 0);
    EXPECT_FALSE(Seats().isAnyObjectDragged());
    Settle();
    auto* other = Seat(2)->GetComponent<game::grid::DragRigidbody>();
    const Vec2 p = ScreenOfSeat(1);
    other->HandleInputBegin({p.x, p.y, 0});
    EXPECT_FALSE(other->isHeld());
    EXPECT_FALSE(Seats().isAnyObjectDragged());
}

// The last passenger's jump wins the level once; the door closes and the vehicle drives off.
TEST_F(GridTest, TheLastJumpWinsOnceAndTheVehicleDrivesOut) {
    Open(OneMoveLevel());
    Settle();
    DragSeat(1, {1, 4});
    const Vec3 parked = game::grid::SAVehicleController::Instance->transform().position();
    for (double t = 0; t < 20 && GetLevelFlow().wins == 0; t += kDt) Step();
    EXPECT_EQ(GetLevelFlow().wins, 1);
    EXPECT_TRUE(game::grid::SALevelHolder::Instance->LevelDidCompleteInvoked);
    StepSeconds(4);
    EXPECT_EQ(GetLevelFlow().wins, 1);
    EXPECT_TRUE(log_.Contains("OnGetOutCompleted"));
    EXPECT_GT(game::grid::SAVehicleController::Instance->transform().position().z, parked.z + 100);
}

// The move that wins is the last of the budget: passengers still walk to their seats when the
// budget's check comes due, and the level is won, not failed. A last move that seats nobody
// fails once the line has come to rest.
TEST_F(GridTest, TheOutOfMovesCheckWaitsForTheBoardToRest) {
    struct Case {
        int seat;
        NodeIndex to;
        bool wins;
        float checkAfter;  // seconds from the last drop to the out-of-moves check
    };
    // The left red bench moved to the top row opens the way down; the right one moved up one
    // node closes the aisle instead. Checked half a second after the drop, the gate is still
    // shut and nobody walks: the head about to board still holds the check back.
    for (Case c :
         {Case{1, {1, 4}, true, 2}, Case{1, {1, 4}, true, 0.5f}, Case{2, {2, 3}, false, 2}}) {
        Restart();
        auto* moves = Object::Create("Moves")->AddComponent<MovesManager>();
        moves->VerifyInvokeMovesFinishDelay = c.checkAfter;
        int failed = 0;
        moves->OnMovesFinished.Add([&] { ++failed; });
        Open(OneMoveLevel(LevelType::MovesBased, 1));
        Settle();
        DragSeat(c.seat, c.to);
        StepSeconds(15);
        EXPECT_EQ(GetLevelFlow().wins, c.wins ? 1 : 0) << c.seat;
        EXPECT_EQ(failed, c.wins ? 0 : 1) << c.seat;
    }
}

}  // namespace
}  // namespace jam::test
