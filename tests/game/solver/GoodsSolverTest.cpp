#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/goods/GoodsPlayground.h"
#include "game/goods/GoodsRules.h"
#include "game/goods/GoodsSim.h"
#include "game/goods/GoodsSolver.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelKind.h"
#include "harness/Harness.h"
#include "platform/core/Resources.h"

using jam::game::goods::GoodsLevel;
namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;
using jam::game::goods::ParseGoodsLevel;

namespace GoodsPlayground = jam::game::goods::GoodsPlayground;
using jam::game::goods::GoodsSim;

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

// The shortest win by breadth-first search over the plain rules; -1 when none, -2 when a
// layer of the search grows past maxLayer boards.
int BreadthFirstPar(const GoodsSim& start, size_t maxLayer = 1u << 20) {
    std::vector<GoodsSim> layer{start};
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
        if (next.size() > maxLayer) return -2;
        layer = std::move(next);
    }
    return -1;
}
int BreadthFirstPar(const GoodsLevel& level) {
    return BreadthFirstPar(GoodsSim::FromLevel(level));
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
        auto p = game::goods::ProveGoods(GoodsSim::FromLevel(c.level));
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
    auto p = game::goods::ProveGoods(GoodsSim::FromLevel(level));
    EXPECT_EQ(p.verdict, Verdict::NoWin);
    EXPECT_TRUE(p.line.empty());
    EXPECT_FALSE(p.won());
    // With room for them it is won.
    level.waitingSlots = 4;
    auto roomy = game::goods::ProveGoods(GoodsSim::FromLevel(level));
    EXPECT_EQ(roomy.verdict, Verdict::Proven);
    EXPECT_EQ(roomy.par(), BreadthFirstPar(level));
}

TEST(GoodsSolver, InterchangeableShelvesAndContainersGiveTheSamePar) {
    GoodsLevel level = Board({{{A, C}, {B}, {C, A}}, {{B, A}, {C}, {B}}, {{}, {}, {}}}, {A, B, C});
    GoodsLevel permuted = level;
    std::reverse(permuted.shelves.begin(), permuted.shelves.end());
    for (auto& s : permuted.shelves)
        std::rotate(s.containers.begin(), s.containers.begin() + 1, s.containers.end());
    game::goods::GoodsRules a(GoodsSim::FromLevel(level)), b(GoodsSim::FromLevel(permuted));
    std::vector<uint8_t> sa(a.StateBytes()), sb(b.StateBytes());
    a.Start(sa.data());
    b.Start(sb.data());
    EXPECT_EQ(a.Hash(sa.data()), b.Hash(sb.data())) << "the symmetry is not reduced";
    auto pa = game::goods::ProveGoods(GoodsSim::FromLevel(level));
    auto pb = game::goods::ProveGoods(GoodsSim::FromLevel(permuted));
    ASSERT_EQ(pa.verdict, Verdict::Proven);
    ASSERT_EQ(pb.verdict, Verdict::Proven);
    EXPECT_EQ(pa.par(), pb.par());
    EXPECT_TRUE(WinsInTheSim(permuted, pb.line));
}

// Small boards dealt at random, some played a few random moves in (so fronts are free, goods
// moved in and vehicles part full), against a breadth-first search on the plain rules: the
// exact search must find the same par, or no win when there is none, and the lower bound must
// never exceed the moves still needed anywhere along a shortest line.
TEST(GoodsSolver, AgreesWithABreadthFirstSearchAndItsBoundNeverOverestimates) {
    std::mt19937 rng(20261224);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int compared = 0, noWin = 0, played = 0;
    for (int deal = 0; deal < 400 && compared < 40; ++deal) {
        const int shelves = 2 + pick(2), kinds = 2 + pick(2);
        std::vector<int> goods;
        for (int x = 1; x <= kinds; ++x) goods.insert(goods.end(), 3, x);
        if (pick(2)) goods.insert(goods.end(), 3, 1 + pick(kinds));
        GoodsLevel level;
        level.shelves.resize(shelves);
        for (auto& shelf : level.shelves) shelf.containers.resize(3);
        for (int g : goods) level.shelves[pick(shelves)].containers[pick(3)].push_back(g);
        std::vector<int> rows;
        for (size_t i = 0; i < goods.size(); i += 3) rows.push_back(goods[i]);
        for (size_t i = rows.size(); i > 1; --i)
            std::swap(rows[i - 1], rows[pick(static_cast<int>(i))]);
        for (int id : rows) level.vehicles.push_back({id, 3});
        level.waitingSlots = 2 + pick(5);
        if (!CheckGoodsLevel(level).empty()) continue;
        GoodsSim board = GoodsSim::FromLevel(level);
        for (int walk = pick(5); walk > 0; --walk) {
            auto moves = board.Moves();
            if (moves.empty()) break;
            GoodsSim next = board;
            next.Apply(moves[pick(static_cast<int>(moves.size()))]);
            if (next.failed || next.won()) break;
            board = next;
            ++played;
        }
        const int par = BreadthFirstPar(board, 4000);
        if (par == -2) continue;
        ++compared;
        auto proof = game::goods::ProveGoods(board);
        if (par < 0) {
            ++noWin;
            EXPECT_EQ(proof.verdict, Verdict::NoWin) << "deal " << deal;
            continue;
        }
        ASSERT_EQ(proof.verdict, Verdict::Proven) << "deal " << deal;
        EXPECT_EQ(proof.par(), par) << "deal " << deal;
        game::goods::GoodsRules rules(board);
        std::vector<uint8_t> s(rules.StateBytes());
        rules.Start(s.data());
        for (size_t i = 0; i < proof.line.size(); ++i) {
            EXPECT_LE(rules.LowerBound(s.data()), par - static_cast<int>(i))
                << "deal " << deal << " move " << i;
            auto m = rules.FromSim(proof.line[i]);
            ASSERT_TRUE(m && rules.Apply(s.data(), *m)) << "deal " << deal << " move " << i;
        }
        EXPECT_TRUE(rules.Won(s.data())) << "deal " << deal;
    }
    // The deals cover what they are meant to.
    EXPECT_GE(compared, 40);
    EXPECT_GT(noWin, 3);
    EXPECT_GT(played, 20);
}

class GoodsSolverLevels : public EngineTest {};

TEST_F(GoodsSolverLevels, StopsAtItsMemoryCapWithABoundInsteadOfGrowing) {
    int n = GoodsPlayground::LargestShippedLevel();
    auto text = GetResources().LoadText(GoodsLevelBuilder::AssetName(n));
    ASSERT_TRUE(text);
    auto level = ParseGoodsLevel(*text);
    ASSERT_TRUE(level.level) << level.error;
    // A narrow beam's line (a few boards kept per move, the fewest that find one) is long, so the
    // exact search has much to rule out before it can call a line shortest.
    game::goods::GoodsRules rules(GoodsSim::FromLevel(*level.level));
    game::search::BeamLimits greedy;
    game::search::Plan<game::goods::GoodsRules::Move> known;
    for (greedy.width = 8; greedy.width <= 512 && !known.found;
         greedy.width *= 2, greedy.maxStates *= 2)
        known = game::search::SolveFast(rules, greedy);
    ASSERT_TRUE(known.found);
    game::search::Limits small;
    small.maxBytes = 1u << 20;
    auto p = game::search::SolveExact(rules, small, &known.line);
    EXPECT_EQ(p.verdict, Verdict::Bounded);
    EXPECT_LE(p.peakBytes, small.maxBytes);
    EXPECT_GT(p.lowerBound, 0);
    EXPECT_LT(p.lowerBound, static_cast<int>(p.line.size()));
    std::vector<GoodsSim::Move> line;
    for (auto& m : p.line) line.push_back(rules.ToSim(m));
    EXPECT_TRUE(WinsInTheSim(*level.level, line));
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
