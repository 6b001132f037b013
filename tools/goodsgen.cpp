// Writes goods-sort level files: spreads the goods of a vehicle queue over shelves, earlier
// vehicles' goods nearer the front, and keeps only boards the solver can win (with --proven,
// only boards whose exact par it proves; --min-par/--max-par pick a difficulty).
//
//   goodsgen --shelves 6 --columns 3 --depth 3 --vehicles 10 --waiting 5 --seed 7 --out FILE
#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>

#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsPictures.h"
#include "game/goods/GoodsSim.h"
#include "game/goods/GoodsSolver.h"

using jam::game::flow::LevelType;
using jam::game::goods::CheckGoodsLevel;
using jam::game::goods::GoodsLevel;
using jam::game::goods::GoodsSim;
using jam::game::goods::SerializeGoodsLevel;
namespace GoodsPictures = jam::game::goods::GoodsPictures;

namespace {

// The defaults give 6 x 3 = 18 containers and 8 x 3 = 24 goods, since a shelf has three containers
// and a vehicle takes three goods.
struct Params {
    int shelves = 6, columns = 3, depth = 3, vehicles = 8, waiting = 5, kinds = 8, empties = 3;
    float spread = 2.5f;  // how far goods stray from their vehicle's turn, in vehicles
    std::string type = "Standard";
    float minutes = 3;
    int moveSlack = 10;
    std::vector<int> extra;
};

// Draws the vehicle queue first and derives the goods from it, three per vehicle with the
// vehicle's id, so supply and demand match by construction. It then decides how many goods each
// container gets and deals them out from the front. Whether the board can be won is left to main.
GoodsLevel Deal(const Params& p, std::mt19937& rng) {
    GoodsLevel level;
    level.columns = p.columns;
    level.waitingSlots = p.waiting;
    level.extraSlotGroups = p.extra;
    int kinds = std::clamp(p.kinds, 1, GoodsPictures::kKinds);
    std::vector<int> order(GoodsPictures::kKinds);
    std::iota(order.begin(), order.end(), 0);
    // The shuffle picks which pictures are used: vehicles draw only from the first kinds entries
    // of order.
    std::shuffle(order.begin(), order.end(), rng);
    int last = -1;
    for (int v = 0; v < p.vehicles; ++v) {
        int id;
        // Redraws until the id differs from the previous vehicle's. With a single kind that could
        // never happen, hence the kinds > 1 guard against an endless loop.
        do id = order[std::uniform_int_distribution<int>(0, kinds - 1)(rng)];
        while (kinds > 1 && id == last);
        last = id;
        level.vehicles.push_back({id, 3});
    }
    // Goods in the order the queue wants them, shuffled within a window.
    std::vector<std::pair<float, int>> goods;
    // The spread is a standard deviation around the vehicle's index: at 2.5, goods of vehicle 4
    // mostly get sort keys between 1.5 and 6.5. A larger spread mixes the queue's order more.
    std::normal_distribution<float> noise(0, p.spread);
    for (int v = 0; v < p.vehicles; ++v)
        for (int k = 0; k < 3; ++k)
            goods.push_back({static_cast<float>(v) + noise(rng), level.vehicles[v].id});
    std::sort(goods.begin(), goods.end());
    int containers = p.shelves * 3;
    int n = static_cast<int>(goods.size());
    std::vector<int> depth(containers, 0);
    std::vector<int> idx(containers);
    std::iota(idx.begin(), idx.end(), 0);
    std::shuffle(idx.begin(), idx.end(), rng);
    // The first open entries of the shuffled idx start empty. At least one container is always
    // left to fill: one shelf with empties 3 gives min(3, 2) = 2.
    int open = std::min(p.empties, containers - 1);
    int placed = 0;
    // Each pass adds one good per usable container. With the defaults, 15 containers share 24
    // goods: 15 in the first pass and 9 in the second, so nine hold two and six hold one.
    for (int layer = 0; placed < n && layer < 64; ++layer)
        for (int i = open; i < containers && placed < n; ++i)
            if (depth[idx[i]] < p.depth || layer >= p.depth) ++depth[idx[i]], ++placed;
    level.shelves.resize(p.shelves);
    for (auto& s : level.shelves) s.containers.resize(3);
    // Fill layer by layer from the front so the first layer holds the earliest goods.
    int g = 0;
    // Goods are sorted by turn, so layer 0 takes the earliest ones and the shuffle only varies
    // which container gets which. Container 7 is shelf 2, slot 1 (7 / 3 and 7 % 3).
    for (int layer = 0; g < n; ++layer) {
        std::vector<int> here;
        for (int c = 0; c < containers; ++c)
            if (depth[c] > layer) here.push_back(c);
        std::shuffle(here.begin(), here.end(), rng);
        for (int c : here)
            if (g < n) level.shelves[c / 3].containers[c % 3].push_back(goods[g++].second);
    }
    if (p.type == "TimeBased") {
        level.levelType = LevelType::TimeBased;
        level.timeMinutes = p.minutes;
    } else if (p.type == "MovesBased") {
        // The move limit is not set here, because it depends on the par that main gets from the
        // solver.
        level.levelType = LevelType::MovesBased;
    }
    return level;
}

// True when some shelf already shows three equal goods at the front. An empty container rules its
// shelf out, and because the first container is tested first, its front() is read only once it is
// known to hold something.
bool InitialRowOfEquals(const GoodsLevel& level) {
    for (auto& s : level.shelves) {
        bool same = true;
        for (auto& c : s.containers)
            same = same && !c.empty() && c.front() == s.containers[0].front();
        if (same) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Writes a winnable goods-sort level file"};
    Params p;
    unsigned seed = 1;
    std::string out;
    cli.add_option("--shelves", p.shelves)->check(CLI::Range(1, 40));
    cli.add_option("--columns", p.columns)->check(CLI::Range(1, 4));
    cli.add_option("--depth", p.depth)->check(CLI::Range(1, 20));
    cli.add_option("--vehicles", p.vehicles)->check(CLI::Range(1, 300));
    cli.add_option("--kinds", p.kinds)->check(CLI::Range(1, 16));
    cli.add_option("--waiting", p.waiting)->check(CLI::Range(1, 12));
    cli.add_option("--empties", p.empties)->check(CLI::Range(1, 30));
    cli.add_option("--spread", p.spread);
    cli.add_option("--type", p.type)->check(CLI::IsMember({"Standard", "TimeBased", "MovesBased"}));
    cli.add_option("--minutes", p.minutes);
    cli.add_option("--move-slack", p.moveSlack);
    cli.add_option("--extra", p.extra, "Sizes of the extra waiting-slot groups");
    cli.add_option("--seed", seed);
    bool proven = false;
    int minPar = 0, maxPar = 100000;
    cli.add_flag("--proven", proven, "Keep only a board whose exact par the solver proves");
    cli.add_option("--min-par", minPar, "Keep only a board whose par is at least this");
    cli.add_option("--max-par", maxPar, "Keep only a board whose par is at most this");
    cli.add_option("--out", out)->required();
    CLI11_PARSE(cli, argc, argv);

    for (int attempt = 0; attempt < 500; ++attempt) {
        // Each attempt has its own generator, so its board does not depend on how much randomness
        // earlier ones used. Seed 7 starts at 55433; neighbouring seeds are 7919 apart, more than
        // the 500 attempts, so their ranges do not overlap.
        std::mt19937 rng(seed * 7919u + static_cast<unsigned>(attempt));
        GoodsLevel level = Deal(p, rng);
        // These cheap rejections come before the solver, which is the costly step.
        if (!CheckGoodsLevel(level).empty() || InitialRowOfEquals(level)) continue;
        auto r = jam::game::goods::ProveGoods(GoodsSim::FromLevel(level));
        // The limits apply to the length of the win found, which is the exact par only when the
        // verdict is Proven.
        if (!r.won() || r.par() < minPar || r.par() > maxPar) continue;
        const bool exact = r.verdict == jam::game::search::Verdict::Proven;
        if (proven && !exact) continue;
        int moves = r.par();
        // The slack is added to the winning length: a 32-move win with the default slack of 10
        // allows 42 moves.
        if (level.levelType == LevelType::MovesBased) level.maxMoves = moves + p.moveSlack;
        // A proven par is written down, so levelcheck notices when a later edit changes it.
        if (exact) level.par = moves;
        // The file is opened only once a board has passed every filter, so a search that finds
        // none leaves an existing file untouched.
        std::ofstream f(out);
        f << SerializeGoodsLevel(level) << "\n";
        std::cerr << out << ": winnable in " << moves << " moves, par "
                  << (exact ? std::to_string(moves)
                            : std::to_string(r.lowerBound) + "-" + std::to_string(moves))
                  << " (" << jam::game::search::VerdictName(r.verdict) << "; attempt " << attempt
                  << ", " << r.states << " boards searched)\n";
        return f ? 0 : 1;
    }
    std::cerr << out << ": no winnable board found\n";
    return 1;
}
