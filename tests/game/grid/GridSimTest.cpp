/*
 * Checks the exact search ProveGrid against the plain rules of GridSim. A fixed table covers a
 * board won at once, a board won in one move and a board without a win, and replays the line found
 * on a copy of the start. After that, random floors are solved twice, by breadth-first search over
 * GridSim and by ProveGrid, and the two must agree on the par or on there being no win. Each
 * winning line is then walked through the byte state of GridRules, where LowerBound is read before
 * each move.
 */
#include <random>
#include <set>
#include <string>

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
        // For "no room" the par of 0 asks for an empty line, so the replay below leaves the start
        // untouched and won() must be false.
        EXPECT_EQ(static_cast<int>(proof.line.size()), c.par) << c.name;
        GridSim played = start;
        for (auto& m : proof.line) EXPECT_TRUE(played.Apply(m)) << c.name;
        EXPECT_EQ(played.won(), c.verdict == Verdict::Proven) << c.name;
    }
}

// The shortest win by breadth-first search on the plain rules; -1 when none, -2 when a layer
// grows past maxLayer boards.
int BreadthFirstPar(const GridSim& start, size_t maxLayer) {
    std::vector<GridSim> layer{start};
    std::set<std::string> seen{start.Key()};
    for (int depth = 0; !layer.empty(); ++depth) {
        std::vector<GridSim> next;
        for (auto& s : layer) {
            // The layer holds the new boards reached in exactly depth moves, so the first win met
            // is a shortest one.
            if (s.won()) return depth;
            for (auto& m : s.Moves()) {
                GridSim n = s;
                // Apply comes first, so a refused move adds no key; a board already reached in as
                // few or fewer moves is dropped.
                if (n.Apply(m) && seen.insert(n.Key()).second) next.push_back(n);
            }
        }
        // Tested before the new layer is searched, so an oversized layer gives -2 even if it holds
        // a win.
        if (next.size() > maxLayer) return -2;
        layer = std::move(next);
    }
    return -1;
}

// Small floors laid out at random against a breadth-first search: the exact search finds the
// same par (or no win), and the lower bound never exceeds the moves still needed along it.
TEST(GridSimTest, TheBoundNeverOverestimatesOnRandomFloors) {
    std::mt19937 rng(2412);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int compared = 0, won = 0, blocked = 0;
    for (int deal = 0; deal < 600 && compared < 60; ++deal) {
        // Two to four rows, all 3 or 4 nodes long.
        std::vector<int> rows(2 + pick(3), 3 + pick(2));
        std::vector<GridLevel::Seat> seats;
        // The stride of 4 is the longest row, so node (2, 1) has index 9 on any floor.
        std::vector<uint8_t> taken(rows.size() * 4, 0);
        std::vector<ObjectColor> line;
        for (int tries = 0; tries < 30 && seats.size() < 5; ++tries) {
            GridLevel::Seat seat{pick(2) ? C::Blue : C::Red,
                                 1 + pick(2),
                                 {pick(static_cast<int>(rows.size())), pick(rows[0])}};
            bool fits = true;
            // A seat spreads over neighbouring rows at one j. The bound is tested before taken is
            // read: with 3 rows, a seat of width 2 at row 2 fails at w = 1 without reading past
            // the end.
            for (int w = 0; w < seat.width; ++w)
                fits = fits && seat.at.i + w < static_cast<int>(rows.size()) &&
                       !taken[(seat.at.i + w) * 4 + seat.at.j];
            if (!fits) continue;
            for (int w = 0; w < seat.width; ++w) {
                taken[(seat.at.i + w) * 4 + seat.at.j] = 1;
                // One passenger per place, so the line fills the seats exactly.
                line.push_back(seat.color);
            }
            seats.push_back(seat);
        }
        // Fisher-Yates shuffle; an empty line skips it.
        for (size_t i = line.size(); i > 1; --i)
            std::swap(line[i - 1], line[pick(static_cast<int>(i))]);
        GridLevel level = GridTest::Level(rows, seats, line);
        if (!game::grid::CheckGridLevel(level).empty()) continue;
        GridSim start = GridSim::FromLevel(level);
        const int par = BreadthFirstPar(start, 5000);
        if (par == -2) continue;
        ++compared;
        auto proof = game::grid::ProveGrid(start);
        if (par < 0) {
            ++blocked;
            EXPECT_EQ(proof.verdict, Verdict::NoWin) << "deal " << deal;
            continue;
        }
        // A floor won at the start, par 0, is compared but not counted here.
        won += par > 0;
        ASSERT_EQ(proof.verdict, Verdict::Proven) << "deal " << deal;
        EXPECT_EQ(static_cast<int>(proof.line.size()), par) << "deal " << deal;
        game::grid::GridRules rules(start);
        std::vector<uint8_t> s(rules.StateBytes());
        rules.Start(s.data());
        for (size_t i = 0; i < proof.line.size(); ++i) {
            // With par 3 the bound may be at most 3, 2 and 1 before the three moves.
            EXPECT_LE(rules.LowerBound(s.data()), par - static_cast<int>(i))
                << "deal " << deal << " move " << i;
            const auto& m = proof.line[i];
            ASSERT_TRUE(
                rules.Apply(s.data(), {static_cast<uint8_t>(m.seat), static_cast<int8_t>(m.to.i),
                                       static_cast<int8_t>(m.to.j)}))
                << "deal " << deal << " move " << i;
        }
        EXPECT_TRUE(rules.Won(s.data())) << "deal " << deal;
    }
    // These floors keep the test from passing on too few or one-sided deals.
    EXPECT_GE(compared, 60);
    EXPECT_GT(won, 15);
    EXPECT_GT(blocked, 3);
}

}  // namespace
}  // namespace jam::test
