/*
 * Checks path search on a grid, then the walkable area and the walking agent. The grid tests call
 * the search directly, on small text maps and on seeded random rasters, and compare status, cells
 * and cost, where a straight step costs 10 and a diagonal one 14. The area and agent tests share
 * one floor with a wall across its middle. An agent gets its path on the step after a destination
 * is set, so those tests step the engine before they read path or movement.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/nav/GridPath.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavArea.h"

namespace jam {
namespace {

using test::EngineTest;

// A grid drawn as text: '#' is blocked; row 0 is the first line.
struct Map {
    // There must be at least one row, and all rows must be equally long, because the width is read
    // from the first.
    std::vector<std::string> rows;
    int width() const { return static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    // The returned function holds a pointer to this map, so the map must outlive it. It indexes by
    // row, then column, with no bounds check, and relies on the search to ask about cells inside
    // the grid only.
    GridPath::Walkable fn() const {
        return [this](int x, int y) { return rows[y][x] != '#'; };
    }
};

std::vector<GridCell> Cells(std::initializer_list<std::pair<int, int>> xs) {
    std::vector<GridCell> out;
    for (auto [x, y] : xs) out.push_back({x, y});
    return out;
}

TEST(GridPathTest, TiesAreBrokenTheSameWayEveryTime) {
    Map open{{"...", "...", "..."}};
    // Among the equal-cost routes, lowest h then first queued picks x before y.
    auto expected = Cells({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
    // Repeated runs must agree cell for cell. The cost is four straight steps of 10.
    for (int run = 0; run < 3; ++run) {
        auto r = GridPath::Find(open.fn(), 3, 3, {0, 0}, {2, 2});
        EXPECT_EQ(r.status, PathStatus::Complete);
        EXPECT_EQ(r.cells, expected);
        EXPECT_EQ(r.cost, 40);
    }
    // Corners keeps both ends and the turn at (2, 0), and drops (1, 0) and (2, 1), which lie on
    // straight runs.
    EXPECT_EQ(GridPath::Corners(expected), Cells({{0, 0}, {2, 0}, {2, 2}}));
}

TEST(GridPathTest, NeighbourRulesAndBlockedGoals) {
    // Both straight neighbours of (0, 0) are blocked, so the only way out is the diagonal to (1,
    // 1), which squeezes between two blocked cells. Going from (1, 1) to (2, 2) passes open cells
    // on both sides and needs no corner cutting.
    Map walls{{
        ".#...",
        "#..#.",
        "...#.",
    }};
    struct Case {
        const char* name;
        GridCell start, goal;
        // The three flags are, in order, diagonal steps, corner cutting and partial paths. Example
        // costs: two cut diagonals make 28, and the way round the wall climbs to row 0 and comes
        // down again in 7 steps, 70.
        GridPathOptions opt;
        PathStatus status;
        int cost;
        GridCell last;
    } cases[] = {
        {"4 neighbours cannot leave the corner pocket",
         {0, 0},
         {2, 2},
         {},
         PathStatus::Invalid,
         0,
         {}},
        {"no corner cutting even with 8 neighbours",
         {0, 0},
         {2, 2},
         {true, false, false},
         PathStatus::Invalid,
         0,
         {}},
        {"corner cutting allowed",
         {0, 0},
         {2, 2},
         {true, true, false},
         PathStatus::Complete,
         28,
         {2, 2}},
        {"diagonal steps cost 14",
         {1, 1},
         {2, 2},
         {true, false, false},
         PathStatus::Complete,
         14,
         {2, 2}},
        {"around the wall", {1, 2}, {4, 2}, {}, PathStatus::Complete, 70, {4, 2}},
        {"a blocked goal has no path", {1, 1}, {3, 1}, {}, PathStatus::Invalid, 0, {}},
        {"partial ends next to a blocked goal",
         {1, 1},
         {3, 1},
         {false, false, true},
         PathStatus::Partial,
         10,
         {2, 1}},
    };
    for (const Case& c : cases) {
        auto r = GridPath::Find(walls.fn(), walls.width(), walls.height(), c.start, c.goal, c.opt);
        EXPECT_EQ(r.status, c.status) << c.name;
        // An invalid result must carry no cells. The cost and last cell listed for such cases are
        // not compared.
        if (c.status == PathStatus::Invalid) {
            EXPECT_TRUE(r.cells.empty()) << c.name;
            continue;
        }
        // Stops here if the path is empty, since front and back below need at least one cell.
        ASSERT_FALSE(r.cells.empty()) << c.name;
        EXPECT_EQ(r.cost, c.cost) << c.name;
        EXPECT_EQ(r.cells.front(), c.start) << c.name;
        EXPECT_EQ(r.cells.back(), c.last) << c.name;
        for (size_t i = 1; i < r.cells.size(); ++i)
            EXPECT_TRUE(walls.fn()(r.cells[i].x, r.cells[i].y)) << c.name;
    }
}

// Seeded mazes searched three ways: through the callback, over a raster, and over the same
// raster padded with blocked cells to a grid too large for the packed open list. All three
// must give the same path, so the quick forms keep the documented tie-breaks.
TEST(GridPathTest, RasterAndPaddedGridsFindTheCallbacksPath) {
    // A fixed seed and unsigned wrap-around give the same mazes on every run. The low 8 bits are
    // dropped because they repeat quickly in a generator of this kind.
    uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int round = 0; round < 40; ++round) {
        // Widths run from 6 to 25 and heights from 5 to 24, so a maze has at most 600 cells and
        // fits easily in the padded grid.
        const int w = 6 + static_cast<int>(next() % 20), h = 5 + static_cast<int>(next() % 20);
        std::vector<uint8_t> walk(static_cast<size_t>(w) * h);
        for (auto& c : walk) c = next() % 100 < 28 ? 0 : 1;
        GridCell start{static_cast<int>(next() % w), static_cast<int>(next() % h)};
        GridCell goal{static_cast<int>(next() % w), static_cast<int>(next() % h)};
        // The goal is always opened, but the start may stay blocked, so the three searches must
        // agree on that case too.
        walk[static_cast<size_t>(goal.y) * w + goal.x] = 1;
        GridPathOptions opt;
        // The two options cycle through all four combinations: round 0 has both, 1 neither, 2
        // diagonal only, 3 partial only.
        opt.diagonal = round % 2 == 0;
        opt.allowPartial = round % 3 == 0;

        auto viaCallback =
            GridPath::Find([&](int x, int y) { return walk[static_cast<size_t>(y) * w + x] != 0; },
                           w, h, start, goal, opt);
        auto viaRaster = GridPath::Find(walk.data(), w, h, start, goal, opt);
        const int bigW = 200, bigH = 100;  // 20,000 cells
        std::vector<uint8_t> big(static_cast<size_t>(bigW) * bigH, 0);
        // The maze goes in the top left corner, so its coordinates stay the same and the paths can
        // be compared directly. Only the row stride changes, from w to bigW.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                big[static_cast<size_t>(y) * bigW + x] = walk[static_cast<size_t>(y) * w + x];
        auto viaBig = GridPath::Find(big.data(), bigW, bigH, start, goal, opt);

        SCOPED_TRACE("round " + std::to_string(round));
        for (const GridPathResult* r : {&viaRaster, &viaBig}) {
            EXPECT_EQ(r->status, viaCallback.status);
            EXPECT_EQ(r->cells, viaCallback.cells);
            EXPECT_EQ(r->cost, viaCallback.cost);
        }
    }
}

TEST(GridPathTest, CellsOutsideTheGridAreRefused) {
    LogCapture log;
    Map open{{"..", ".."}};
    // The goal has to be rejected before the map is asked about it, as x = 5 is past the end of a
    // two-character row.
    EXPECT_EQ(GridPath::Find(open.fn(), 2, 2, {0, 0}, {5, 0}).status, PathStatus::Invalid);
    EXPECT_TRUE(log.Contains("cell (5, 0) is outside the 2 x 2 grid"));
}

class NavTest : public EngineTest {
protected:
    // A 10 x 10 floor with a wall from x = 2 to 8 across z = 4..5, open at both ends.
    NavArea* Floor() {
        // Rectangles are x, z, width and depth: {2, 4, 6, 1} blocks x 2 to 8 and z 4 to 5, leaving
        // a gap 2 units wide at each end.
        auto* a = Object::Create("floor")->AddComponent<NavArea>();
        a->AddWalkable({0, 0, 10, 10});
        a->AddBlocked({2, 4, 6, 1});
        return a;
    }
    NavAgent* Agent(Vec3 at) {
        Object* o = Object::Create("walker");
        o->transform.localPosition = at;
        auto* g = o->AddComponent<NavAgent>();
        // With these values full speed takes 0.2 seconds and 0.4 units to reach. The speed and
        // distance checks below depend on them.
        g->speed = 4;
        g->acceleration = 20;
        return g;
    }
};

TEST_F(NavTest, AreaPathsGoAroundBlocksAndStayOnTheArea) {
    NavArea* area = Floor();
    NavPath p = area->CalculatePath({5, 0, 2}, {5, 0, 8});
    EXPECT_EQ(p.status, PathStatus::Complete);
    ASSERT_GE(p.corners.size(), 3u) << "it must turn round the wall";
    EXPECT_EQ(p.corners.front().x, 5);
    EXPECT_EQ(p.corners.back().z, 8);
    // The straight line would be 6 units. Hugging the wall's end takes about 3.6 + 1 + 4.2 = 8.8,
    // while moving along the axes only would take 12, so the limit of 11 tells a straightened path
    // from a staircase.
    EXPECT_GT(p.Length(), 6.f);
    EXPECT_LT(p.Length(), 11.f) << "straightened, not a staircase of cells";
    // Valid corners are not enough, as a leg between them could still clip the wall, so 51 points
    // are tested on each leg.
    for (size_t i = 1; i < p.corners.size(); ++i)
        for (int k = 0; k <= 50; ++k)
            EXPECT_TRUE(area->IsWalkable(Vec3::Lerp(p.corners[i - 1], p.corners[i], k / 50.f)))
                << "leg " << i;
    EXPECT_EQ(area->CalculatePath({1, 0, 1}, {9, 0, 1}).corners.size(), 2u)
        << "open ground: one straight leg";

    NavPath off = area->CalculatePath({5, 0, 2}, {5, 0, 4.5f});
    EXPECT_EQ(off.status, PathStatus::Partial) << "the destination is inside the wall";
    EXPECT_TRUE(area->IsWalkable(off.corners.back()));
    // The wall starts at z = 4 and this centre is 0.125 short of it, which makes a cell 0.25 wide.
    EXPECT_NEAR(off.corners.back().z, 3.875f, 1e-4f)
        << "the centre of the last cell before the wall";
}

TEST_F(NavTest, AgentWalksToItsDestinationAndStops) {
    Floor();
    NavAgent* a = Agent({5, 0, 2});
    EXPECT_TRUE(a->SetDestination({5, 0, 8}));
    EXPECT_TRUE(a->pathPending());
    // While the path is pending the distance is infinite, so a check for a small remaining
    // distance cannot mistake waiting for arrival.
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    Step();
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), PathStatus::Complete);
    float start = a->remainingDistance();
    EXPECT_GT(start, 6.f);
    float fastest = 0;
    // The agent must already be moving after the step that found its path, or this loop would end
    // at once and leave the top speed at 0. The limit of 600 steps keeps an agent that never
    // arrives from hanging the test.
    for (int i = 0; i < 600 && !(a->velocity() == Vec3{}); ++i) {
        Step();
        fastest = std::max(fastest, a->velocity().Length());
    }
    EXPECT_LE(fastest, 4.f + 1e-4f);
    EXPECT_GT(fastest, 3.5f);
    EXPECT_NEAR(a->remainingDistance(), 0.f, 1e-3f);
    EXPECT_EQ(a->velocity(), Vec3{}) << "exactly zero on arrival";
    Vec3 p = a->transform().position();
    EXPECT_NEAR(p.x, 5.f, 1e-3f);
    EXPECT_NEAR(p.z, 8.f, 1e-3f);
    // Further steps must not set it moving again after arrival.
    Step(10);
    EXPECT_EQ(a->velocity(), Vec3{});
}

TEST_F(NavTest, StoppingDistanceIsStoppedAndWarpReset) {
    Floor();
    NavAgent* a = Agent({1, 0, 1});
    a->stoppingDistance = 1.5f;
    a->SetDestination({9, 0, 1});
    StepSeconds(1);
    Vec3 mid = a->transform().position();
    // One second at speed 4, less the run-up, brings it to about x = 4.6, well clear of the start
    // and short of the goal.
    EXPECT_GT(mid.x, 2.f);
    a->isStopped = true;
    Step(5);
    EXPECT_EQ(a->velocity(), Vec3{});
    // Compared exactly: stopping takes effect without gliding on, and the path is kept, so
    // clearing the flag resumes the walk.
    EXPECT_EQ(a->transform().position(), mid);
    a->isStopped = false;
    StepSeconds(4);
    EXPECT_LE(a->remainingDistance(), a->stoppingDistance);
    // It halts 1.5 units before the destination: 9 - 1.5 = 7.5.
    EXPECT_NEAR(a->transform().position().x, 7.5f, 1e-3f);
    EXPECT_EQ(a->velocity(), Vec3{});

    EXPECT_TRUE(a->Warp({3, 0, 8}));
    EXPECT_FALSE(a->hasPath());
    // After a warp there is no path and the distance is 0, unlike the infinity reported while a
    // path is pending.
    EXPECT_EQ(a->remainingDistance(), 0.f);
    EXPECT_FALSE(a->Warp({5, 0, 4.5f})) << "inside the wall";

    a->SetEnabled(false);
    // A disabled agent refuses a destination that is itself walkable, and says so in the log.
    EXPECT_FALSE(a->SetDestination({1, 0, 1}));
    EXPECT_TRUE(log_.Contains("is not enabled; SetDestination is ignored"));
}

}  // namespace
}  // namespace jam
