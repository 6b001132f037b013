#include <algorithm>
#include <set>
#include <string>

#include "game/bot/GoodsPlayground.h"
#include "game/bot/GoodsRules.h"
#include "game/bot/GoodsSim.h"
#include "game/bot/GoodsSolver.h"
#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelKind.h"
#include "harness/Harness.h"
#include "platform/core/Resources.h"

namespace GoodsPlayground = jam::game::GoodsPlayground;
using jam::game::GoodsSim;

namespace jam::test {
namespace {

using game::search::Verdict;
constexpr int A = 1, B = 2, C = 3;

GoodsLevel Board(std::vector<std::vector<std::vector<int>>> shelves, std::vector<int> vehicles,
                 int waiting = 5) {
    GoodsLevel l;
    for (auto& s : shelves) l.shelves.push_back({std::move(s), std::nullopt});
    for (int id : vehicles) l.vehicles.push_back({id, 3});
    l.waitingSlots = waiting;
    EXPECT_EQ(CheckGoodsLevel(l), "");
    return l;
}

// The line is checked by the plain rules the bot reads the game into, not by the solver's own
// encoding of them.
bool WinsInTheSim(const GoodsLevel& level, const std::vector<GoodsSim::Move>& line) {
    GoodsSim sim = GoodsSim::FromLevel(level);
    for (auto& m : line)
        if (!sim.Apply(m) || sim.failed) return false;
    return sim.won();
}

// The shortest win by breadth-first search over the plain rules; -1 when none.
int BreadthFirstPar(const GoodsLevel& level) {
    std::vector<GoodsSim> layer{GoodsSim::FromLevel(level)};
    std::set<std::string> seen{layer[0].Key()};
    for (int depth = 0; !layer.empty(); ++depth) {
        std::vector<GoodsSim> next;
        for (auto& s : layer) {
            if (s.won()) return depth;
            for (auto& m : s.Moves()) {
                GoodsSim n = s;
                if (n.Apply(m) && !n.failed && seen.insert(n.Key()).second) next.push_back(n);
            }
        }
        layer = std::move(next);
    }
    return -1;
}

// Two fronts of a kind on each of two shelves and nowhere to put the odd ones but the empty
// shelf: the odd good of the first shelf must move out before the second can move in.
GoodsLevel ThreeMoveBoard() {
    return Board({{{A}, {A}, {B}}, {{B}, {B}, {A}}, {{}, {}, {}}}, {A, B});
}

TEST(GoodsSolver, ProvesTheShortestWinOfSmallBoards) {
    GoodsLevel three = ThreeMoveBoard();
    // Rows behind rows, a second kind to park and a vehicle order to respect.
    GoodsLevel layered =
        Board({{{A, C}, {B}, {C, A}}, {{B, A}, {C}, {B}}, {{}, {}, {}}}, {A, B, C});
    EXPECT_EQ(BreadthFirstPar(three), 3);
    struct Case {
        const char* name;
        GoodsLevel level;
    } cases[] = {{"three moves", three}, {"layered", layered}};
    for (auto& c : cases) {
        auto p = game::ProveGoods(GoodsSim::FromLevel(c.level));
        ASSERT_EQ(p.verdict, Verdict::Proven) << c.name;
        EXPECT_EQ(p.par(), BreadthFirstPar(c.level)) << c.name;
        EXPECT_EQ(p.lowerBound, p.par()) << c.name;
        EXPECT_TRUE(WinsInTheSim(c.level, p.line)) << c.name;
    }
}

TEST(GoodsSolver, ReportsNoWinWhenEveryLineFillsTheWaitingArea) {
    // The second vehicle's goods stand in front of the first's, and the board has room to
    // park only two of them: the third completes their row, and two waiting slots cannot take
    // the three.
    GoodsLevel level = Board({{{B, A}, {B, A}, {B}}, {{A}, {}, {}}}, {A, B}, 2);
    EXPECT_EQ(BreadthFirstPar(level), -1);
    auto p = game::ProveGoods(GoodsSim::FromLevel(level));
    EXPECT_EQ(p.verdict, Verdict::NoWin);
    EXPECT_TRUE(p.line.empty());
    EXPECT_FALSE(p.won());
    // With room for them it is won.
    level.waitingSlots = 4;
    auto roomy = game::ProveGoods(GoodsSim::FromLevel(level));
    EXPECT_EQ(roomy.verdict, Verdict::Proven);
    EXPECT_EQ(roomy.par(), BreadthFirstPar(level));
}

TEST(GoodsSolver, InterchangeableShelvesAndContainersGiveTheSamePar) {
    GoodsLevel level = Board({{{A, C}, {B}, {C, A}}, {{B, A}, {C}, {B}}, {{}, {}, {}}}, {A, B, C});
    GoodsLevel permuted = level;
    std::reverse(permuted.shelves.begin(), permuted.shelves.end());
    for (auto& s : permuted.shelves)
        std::rotate(s.containers.begin(), s.containers.begin() + 1, s.containers.end());
    game::GoodsRules a(GoodsSim::FromLevel(level)), b(GoodsSim::FromLevel(permuted));
    std::vector<uint8_t> sa(a.StateBytes()), sb(b.StateBytes());
    a.Start(sa.data());
    b.Start(sb.data());
    EXPECT_EQ(a.Hash(sa.data()), b.Hash(sb.data())) << "the symmetry is not reduced";
    auto pa = game::ProveGoods(GoodsSim::FromLevel(level));
    auto pb = game::ProveGoods(GoodsSim::FromLevel(permuted));
    ASSERT_EQ(pa.verdict, Verdict::Proven);
    ASSERT_EQ(pb.verdict, Verdict::Proven);
    EXPECT_EQ(pa.par(), pb.par());
    EXPECT_TRUE(WinsInTheSim(permuted, pb.line));
}

class GoodsSolverLevels : public EngineTest {};

TEST_F(GoodsSolverLevels, StopsAtItsMemoryCapWithABoundInsteadOfGrowing) {
    int n = GoodsPlayground::LargestShippedLevel();
    auto text = GetResources().LoadText(GoodsLevelBuilder::AssetName(n));
    ASSERT_TRUE(text);
    auto level = ParseGoodsLevel(*text);
    ASSERT_TRUE(level.level) << level.error;
    game::search::Limits small;
    small.maxBytes = 1u << 20;
    auto p = game::ProveGoods(GoodsSim::FromLevel(*level.level), small);
    EXPECT_EQ(p.verdict, Verdict::Bounded);
    EXPECT_LE(p.peakBytes, small.maxBytes);
    EXPECT_GT(p.lowerBound, 0);
    EXPECT_LT(p.lowerBound, p.par());
    EXPECT_TRUE(WinsInTheSim(*level.level, p.line));
}

TEST_F(GoodsSolverLevels, ALevelFileIsProvedByItsKindAndARefusedOneSaysWhy) {
    auto p = game::ProveLevel(R"({"kind":"goods","par":3,"shelves":[{"containers":[[1],[1],[2]]},)"
                              R"({"containers":[[2],[2],[1]]},{"containers":[[],[],[]]}],)"
                              R"("vehicles":[{"id":1},{"id":2}]})");
    EXPECT_TRUE(p.winnable) << p.detail;
    EXPECT_EQ(p.verdict, Verdict::Proven);
    EXPECT_EQ(p.planMoves, 3);
    EXPECT_EQ(p.lowerBound, 3);
    EXPECT_EQ(p.intendedPar, 3);
    auto bad = game::ProveLevel(R"({"kind":"goods","shelves":[]})");
    EXPECT_FALSE(bad.winnable);
    EXPECT_NE(bad.detail.find("shelves"), std::string::npos) << bad.detail;
}

// The checker judges a file by what the solver proves of it, before any bot plays.
TEST_F(GoodsSolverLevels, TheCheckerFailsAWrongStatedParABudgetBelowParAndABoardWithNoWin) {
    const std::string board =
        R"("shelves":[{"containers":[[1],[1],[2]]},{"containers":[[2],[2],[1]]},)"
        R"({"containers":[[],[],[]]}],"vehicles":[{"id":1},{"id":2}]})";
    struct Case {
        std::string text;
        bool ok;
        const char* says;
    } cases[] = {
        {R"({"kind":"goods","par":3,)" + board, true, "PROVED"},
        {R"({"kind":"goods","par":4,)" + board, false,
         "PAR  the file states 4, the solver proves 3"},
        {R"({"kind":"goods","levelType":"MovesBased","maxMoves":2,)" + board, false,
         "BUDGET  2 moves is below the par 3"},
        {R"({"kind":"goods","waitingSlots":2,"shelves":[{"containers":[[2,1],[2,1],[2]]},)"
         R"({"containers":[[1],[],[]]}],"vehicles":[{"id":1},{"id":2}]})",
         false, "NO WIN"},
    };
    game::LevelCheckOptions options;
    options.play = false;
    for (auto& c : cases) {
        GetResources().RegisterText(game::LevelFileName(23), c.text);
        game::LevelCheckResult r = game::CheckLevelFile(engine(), 23, options);
        std::string lines;
        for (auto& l : r.lines) lines += l + "\n";
        EXPECT_EQ(r.ok, c.ok) << lines;
        EXPECT_NE(lines.find(c.says), std::string::npos) << lines;
    }
}

}  // namespace
}  // namespace jam::test
