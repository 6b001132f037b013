#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/grid/GridFixture.h"

using jam::game::board::SlotStat;
namespace Managers = jam::game::flow::Managers;

namespace jam::test {
namespace {

using game::grid::GridLevel;
using game::grid::NodeInfo;
using game::grid::NodeType;
using game::grid::PathFindingAlgorithm;
using C = ObjectColor;

std::vector<NodeIndex> Indexes(const std::vector<NodeInfo*>& nodes) {
    std::vector<NodeIndex> out;
    for (auto* n : nodes) out.push_back({n->i, n->j});
    return out;
}

// Rows of unequal length: every index outside them is no node, and neighbours stop there.
TEST_F(GridTest, NodesAndNeighboursStayInsideRowsOfAnyLength) {
    Open(Level({3, 1, 3}, {{C::Blue, 1, {0, 0}}}, {C::Blue}));
    auto& g = Grid();
    for (NodeIndex off : {NodeIndex{-1, 0}, NodeIndex{3, 0}, NodeIndex{1, 1}, NodeIndex{0, 3},
                          NodeIndex{0, -1}, NodeIndex{1000, -1000}}) {
        EXPECT_EQ(g.GetNode(off.i, off.j), nullptr) << off.i << "," << off.j;
        EXPECT_FALSE(g.isNodeAtIndexWalkable(off.i, off.j));
    }
    struct Case {
        NodeIndex node;
        std::vector<NodeIndex> neighbours;  // (i − 1, j), (i + 1, j), (i, j + 1): never j − 1
    };
    const Case cases[] = {
        {{1, 0}, {{0, 0}, {2, 0}}},
        {{0, 2}, {}},
        {{2, 1}, {{2, 2}}},
        {{0, 0}, {{1, 0}, {0, 1}}},
    };
    for (auto& c : cases)
        EXPECT_EQ(Indexes(g.GetAllNodeNeighbours(*g.GetNode(c.node.i, c.node.j))), c.neighbours)
            << c.node.i << "," << c.node.j;
    // The seat on (0, 0) is no walkable neighbour of (1, 0).
    EXPECT_EQ(Indexes(g.GetAllWalkAbleNeighbours(*g.GetNode(1, 0))),
              (std::vector<NodeIndex>{{2, 0}}));
}

// The blue seat's only free neighbour is (i, j − 1), the side of its back: the blue head waits
// at the entrance for good, and the line behind it with it.
TEST_F(GridTest, ASeatReachableOnlyFromBehindIsNeverTaken) {
    Open(
        Level({3, 3, 3},
              {{C::Blue, 1, {1, 1}}, {C::Red, 1, {0, 1}}, {C::Red, 1, {2, 1}}, {C::Red, 1, {1, 2}}},
              {C::Blue, C::Red, C::Red, C::Red}, NodeIndex{3, 0}));
    StepSeconds(12);
    EXPECT_EQ(Passenger(0)->stat, game::grid::PlayerStat::PathCompleted);
    EXPECT_EQ(StateAt(1, 1), SlotStat::Empty);
    EXPECT_EQ(Grid().GetOccupiedSlotsCount(), 0);
    EXPECT_EQ(Line().PlayersInPath.size(), 4u);
}

// AnyPath walks to the first neighbour in order with a path, ShortestPath to the nearest.
TEST_F(GridTest, TheApproachNodeFollowsThePathFindingAlgorithm) {
    struct Case {
        PathFindingAlgorithm algorithm;
        NodeIndex approach;
    };
    for (Case c : {Case{PathFindingAlgorithm::AnyPath, {0, 1}},
                   Case{PathFindingAlgorithm::ShortestPath, {1, 2}}}) {
        Restart();
        GridLevel l = Level({3, 3, 3}, {{C::Blue, 1, {1, 1}}}, {C::Blue}, NodeIndex{1, 3});
        l.pathFinding = c.algorithm;
        Open(l);
        Settle();
        auto* walk = Passenger(0)->gridMovement();
        ASSERT_TRUE(walk->EmptySlotNeighbour);
        EXPECT_EQ(*walk->EmptySlotNeighbour, c.approach) << static_cast<int>(c.algorithm);
        EXPECT_EQ(StateAt(1, 1), SlotStat::Occupied);
    }
}

// Standing on the approach node gives a complete path of length 0: it qualifies.
TEST_F(GridTest, ShortestPathKeepsAnApproachNodeThePassengerStandsOn) {
    Open(Level({3, 3, 3}, {{C::Blue, 1, {1, 1}}, {C::Red, 1, {0, 0}}}, {C::Red, C::Blue},
               NodeIndex{1, 3}));
    Settle();
    auto* walk = Passenger(1)->gridMovement();
    NodeInfo* node = Grid().GetNode(0, 1);
    Passenger(1)->transform().SetPosition(node->Instance->transform.position());
    jam::NavPath path;
    EXPECT_EQ(walk->GetClosestNodeWithCompletePath({node}, path), node);
    EXPECT_EQ(path.status, PathStatus::Complete);
}

// Of two free blue seats the one first in row-major order is taken while it can be reached;
// once it cannot, the next one is.
TEST_F(GridTest, TheFirstReachableSeatInRowOrderWins) {
    for (bool firstBlocked : {false, true}) {
        Restart();
        std::vector<GridLevel::Seat> seats{{C::Blue, 1, {0, 0}}, {C::Blue, 1, {2, 0}}};
        std::vector<ObjectColor> line{C::Blue, C::Blue};
        if (firstBlocked) {
            seats.push_back({C::Red, 1, {1, 0}});
            seats.push_back({C::Red, 1, {0, 1}});
            line.insert(line.end(), {C::Red, C::Red});
        }
        Open(Level({3, 3, 3}, seats, line));
        while (Passenger(0)->stat != game::grid::PlayerStat::OnWayToEmptySlot &&
               engine().time() < 10)
            Step();
        EXPECT_EQ(StateAt(0, 0), firstBlocked ? SlotStat::Empty : SlotStat::Reserved);
        EXPECT_EQ(StateAt(2, 0), firstBlocked ? SlotStat::Reserved : SlotStat::Empty);
    }
}

// A dropped seat snaps with halves to even: an even width centres between two rows, an odd
// width on a row.
TEST_F(GridTest, DroppedSeatsSnapByTheirWidth) {
    Open(Level({4, 4, 4, 4}, {{C::Blue, 2, {0, 0}}, {C::Red, 3, {0, 2}}},
               {C::Blue, C::Blue, C::Red, C::Red, C::Red}));
    struct Case {
        int seat;
        float centreX;  // in spacings
        int firstRow;
    };
    const Case cases[] = {{0, 1.4f, 1}, {0, 1.0f, 0}, {0, 2.0f, 2}, {0, 0.6f, 0},
                          {1, 1.4f, 0}, {1, 1.6f, 1}, {1, 1.5f, 1}};
    for (auto& c : cases) {
        auto* s = Seat(c.seat);
        Vec3 p = s->transform().position();
        s->transform().SetPosition({c.centreX * kS, p.y, p.z + 7});
        ASSERT_TRUE(s->SetPositionToNearestGridNode()) << c.seat << " at " << c.centreX;
        EXPECT_EQ(s->gridIndexes.front().i, c.firstRow) << c.seat << " at " << c.centreX;
        EXPECT_EQ(static_cast<int>(s->gridIndexes.size()), s->horizontalSpaceCount);
        const float width = static_cast<float>(s->horizontalSpaceCount);
        EXPECT_FLOAT_EQ(s->transform().position().x, kS * (c.firstRow + (width - 1) / 2));
        EXPECT_FLOAT_EQ(s->transform().position().z, p.z);
    }
}

// A drop that would leave the grid or land on another seat's nodes is refused: the seat goes
// back to its nodes, which keep their seat.
TEST_F(GridTest, ADropOffTheGridOrOntoAnotherSeatIsRefused) {
    Open(Level({4, 4, 4, 4}, {{C::Blue, 2, {0, 0}}, {C::Red, 1, {3, 0}}},
               {C::Blue, C::Blue, C::Red}));
    auto* s = Seat(0);
    const Vec3 home = s->transform().position();
    for (Vec3 to :
         {Vec3{-2 * kS, 0, 0}, Vec3{3 * kS, 0, 0}, Vec3{0, 0, 4 * kS}, Vec3{2.6f * kS, 0, 0}}) {
        s->transform().SetPosition({to.x, home.y, to.z});
        EXPECT_FALSE(s->SetPositionToNearestGridNode()) << to.x << "," << to.z;
        EXPECT_EQ(s->transform().position(), home);
        EXPECT_EQ(s->gridIndexes, (std::vector<NodeIndex>{{0, 0}, {1, 0}}));
        EXPECT_EQ(Grid().GetNode(1, 0)->nodeType, NodeType::Slot);
        EXPECT_EQ(Grid().GetNode(3, 0)->gridObject.get(), &Seat(1)->gameObject());
    }
}

// Seats that move carry their passengers and states; the node left behind is floor again but
// remembers its old state.
TEST_F(GridTest, AMovedOccupiedSeatStaysOccupied) {
    // The red seat at the top of the long row can never be reached: the level stays in play.
    Open(Level({3, 4, 3}, {{C::Blue, 1, {0, 0}}, {C::Red, 1, {1, 3}}}, {C::Blue, C::Red}));
    Settle();
    StepSeconds(1);
    ASSERT_EQ(StateAt(0, 0), SlotStat::Occupied);
    Object* rider = Line().CreatedObjects[0].get();
    ASSERT_TRUE(rider->IsChildOf(&Seat(0)->gameObject()));
    DragSeat(0, {1, 2});
    EXPECT_EQ(Seat(0)->gridIndexes, (std::vector<NodeIndex>{{1, 2}}));
    EXPECT_EQ(StateAt(1, 2), SlotStat::Occupied);
    EXPECT_EQ(Grid().GetNode(0, 0)->nodeType, NodeType::Walkable);
    EXPECT_EQ(StateAt(0, 0), SlotStat::Occupied);
    EXPECT_TRUE(rider->IsChildOf(&Seat(0)->gameObject()));
    EXPECT_NEAR(rider->transform.position().x, Grid().NodeWorldPosition(1, 2).x, 1.f);
}

TEST_F(GridTest, OccupiedShareIsAFractionAndZeroWithoutSeats) {
    Open(Level({4, 4}, {{C::Blue, 2, {0, 0}}, {C::Blue, 2, {0, 2}}},
               {C::Blue, C::Blue, C::Blue, C::Blue}));
    auto& g = Grid();
    g.GetNode(0, 0)->slotStat = SlotStat::Occupied;
    g.GetNode(1, 0)->slotStat = SlotStat::Occupied;
    g.GetNode(0, 2)->slotStat = SlotStat::Occupied;
    EXPECT_FLOAT_EQ(g.GetSlotsOccupiedPercentage(), 0.75f);
    EXPECT_FALSE(g.isAllSlotsOccupied());
    g.MarkAllGridNodesAsWalkable();
    EXPECT_EQ(g.GetSlotsCount(), 0);
    EXPECT_EQ(g.GetSlotsOccupiedPercentage(), 0.f);
    EXPECT_FALSE(game::grid::SALevelHolder::Instance->isLevelCompleted());
}

// The gate opens 2 s after the start, but not while a seat is held; it opens 1 s after the
// drop.
TEST_F(GridTest, TheGateStaysShutWhileASeatIsHeldAndOpensASecondAfterTheDrop) {
    Open(Level({3, 3, 3}, {{C::Blue, 1, {0, 0}}}, {C::Blue}));
    double t = kDt;
    while (!Seats().CanDragObject() && t < 1.8) Step(), t += kDt;
    ASSERT_LT(t, 1.8) << "the line is still walking in";
    Press(ScreenOfSeat(0));
    ASSERT_TRUE(Seats().isAnyObjectDragged());
    StepSeconds(2.3 - t);
    EXPECT_FALSE(Grid().CanEnterGrid());
    Release(ScreenOfSeat(0));
    StepSeconds(0.9);
    EXPECT_FALSE(Grid().CanEnterGrid());
    StepSeconds(0.2);
    EXPECT_TRUE(Grid().CanEnterGrid());
}

// In the gameplay scene the gate also waits for the level flow to start play (behind a help
// screen, say): nobody boards before that, whatever the time.
TEST_F(GridTest, NobodyBoardsBeforeTheLevelFlowStartsPlay) {
    auto* gm = Object::Create("GameManager")->AddComponent<Managers::GameManager>();
    gm->SetEnabled(false);  // its level opening is not under test
    ASSERT_EQ(Managers::GameManager::Instance.get(), gm);
    Open(Level({3, 3, 3}, {{C::Blue, 1, {0, 0}}}, {C::Blue}));
    StepSeconds(4);
    EXPECT_FALSE(Grid().CanEnterGrid());
    EXPECT_EQ(Passenger(0)->stat, game::grid::PlayerStat::PathCompleted);
    gm->isGameStarted = true;
    StepSeconds(3);
    EXPECT_EQ(Passenger(0)->stat, game::grid::PlayerStat::DidPlacedOnSlot);
}

}  // namespace
}  // namespace jam::test
