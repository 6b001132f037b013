#include "game/grid/GridFixture.h"
#include "game/grid/GridRules.h"
#include "game/grid/GridSim.h"

namespace jam::test {
namespace {

using game::grid::GridSim;
using game::search::Verdict;
using C = ObjectColor;

// The proof of a board: its exact par, and a line that really wins it under the rules.
TEST(GridSimTest, TheSearchCoreProvesParAndNoWin) {
    struct Case {
        const char* name;
        GridLevel level;
        Verdict verdict;
        int par;
    };
    const Case cases[] = {
        {"boards at once", GridTest::Level({3, 3}, {{C::Blue, 2, {0, 0}}}, {C::Blue, C::Blue}),
         Verdict::Proven, 0},
        {"one bench to move",
         GridTest::Level({5, 5, 5, 5},
                         {{C::Blue, 2, {1, 0}}, {C::Red, 2, {0, 2}}, {C::Red, 2, {2, 2}}},
                         {C::Blue, C::Blue, C::Red, C::Red, C::Red, C::Red}),
         Verdict::Proven, 1},
        // Two rows of one node, both seats: nothing can move and the blue seat is out of reach.
        {"no room",
         GridTest::Level({1, 1}, {{C::Blue, 1, {0, 0}}, {C::Red, 1, {1, 0}}}, {C::Blue, C::Red}),
         Verdict::NoWin, 0},
    };
    for (auto& c : cases) {
        GridSim start = GridSim::FromLevel(c.level);
        auto proof = game::grid::ProveGrid(start);
        EXPECT_EQ(proof.verdict, c.verdict) << c.name;
        EXPECT_EQ(static_cast<int>(proof.line.size()), c.par) << c.name;
        GridSim played = start;
        for (auto& m : proof.line) EXPECT_TRUE(played.Apply(m)) << c.name;
        EXPECT_EQ(played.won(), c.verdict == Verdict::Proven) << c.name;
    }
}

}  // namespace
}  // namespace jam::test
