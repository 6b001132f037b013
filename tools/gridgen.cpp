// Generates vehicle boarding levels that the boarding rules prove winnable, with a winning line
// of a chosen length, and writes the first one found as a level file on stdout.
//
//   gridgen --rows 5 --nodes 6 --seats 8 --colors 3 --min-moves 2 --max-moves 4 --seed 7
//
// A bad flag, or flags that cannot make a sound level together, exit with 1 and a message.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

#include "game/grid/GridLevel.h"
#include "game/grid/GridRules.h"
#include "game/grid/GridSim.h"

using jam::game::flow::LevelType;

using namespace jam::game::grid;

int main(int argc, char** argv) {
    CLI::App cli{"Generates solvable grid (vehicle boarding) levels"};
    int rows = 5, nodes = 6, seats = 8, colors = 3, maxWidth = 3, minMoves = 2, maxMoves = 4;
    int tries = 20000, helpIndex = -1, moveBudget = 0;
    unsigned seed = 1;
    float minutes = 0;
    cli.add_option("--rows", rows, "Rows of the grid (across the vehicle)")
        ->check(CLI::Range(2, 12));
    cli.add_option("--nodes", nodes, "Nodes per row (along the vehicle)")->check(CLI::Range(2, 12));
    cli.add_option("--seats", seats, "Seat objects")->check(CLI::Range(1, 60));
    cli.add_option("--colors", colors, "Passenger colours")->check(CLI::Range(1, 8));
    cli.add_option("--max-width", maxWidth, "Widest seat object")->check(CLI::Range(1, 4));
    cli.add_option("--min-moves", minMoves, "Fewest moves the winning line may have")
        ->check(CLI::Range(1, 200));
    cli.add_option("--max-moves", maxMoves, "Most moves the winning line may have")
        ->check(CLI::Range(1, 200));
    cli.add_option("--tries", tries, "Boards to try")->check(CLI::Range(1, 10000000));
    cli.add_option("--seed", seed, "Random seed");
    cli.add_option("--help-index", helpIndex, "Help screen of the level")
        ->check(CLI::Range(-1, 100));
    cli.add_option("--moves", moveBudget, "A move budget (MovesBased)")->check(CLI::Range(1, 999));
    cli.add_option("--minutes", minutes, "A countdown (TimeBased)")
        ->check(CLI::Range(0.05f, 600.f));
    std::vector<int> band;
    cli.add_option("--band", band, "the casual players' win-rate band, two percentages: 70 90")
        ->expected(2)
        ->check(CLI::Range(0, 100));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "gridgen: " << e.what() << "\n";
        return 1;
    }
    std::string bad;
    if (band.size() == 2 && band[0] > band[1])
        bad = "--band's low end is above its high end";
    else if (cli.count("--moves") && cli.count("--minutes"))
        bad = "a level has one limit: --moves (a move budget) or --minutes (a countdown)";
    else if (minMoves > maxMoves)
        bad = "--min-moves " + std::to_string(minMoves) + " is above --max-moves " +
              std::to_string(maxMoves);
    else if (colors > seats)
        bad = "--colors " + std::to_string(colors) + " needs at least as many --seats";
    else if (moveBudget > 0 && moveBudget < minMoves)
        bad = "--moves " + std::to_string(moveBudget) +
              " is below the shortest winning line asked for (--min-moves " +
              std::to_string(minMoves) + "): the level could not be won";
    if (!bad.empty()) {
        std::cerr << "gridgen: " << bad << "\n";
        return 1;
    }

    const ObjectColor palette[] = {ObjectColor::Blue,   ObjectColor::Red,      ObjectColor::Green,
                                   ObjectColor::Yellow, ObjectColor::Orange,   ObjectColor::Violet,
                                   ObjectColor::Pink,   ObjectColor::Turquoise};
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int t = 0; t < tries; ++t) {
        GridLevel l;
        l.rows.assign(rows, nodes);
        l.spacing = 40;
        l.lineSpacing = 26;
        l.helpIndex = helpIndex;
        if (moveBudget > 0) l.levelType = LevelType::MovesBased, l.maxMoves = moveBudget;
        if (minutes > 0) l.levelType = LevelType::TimeBased, l.timeMinutes = minutes;
        l.entrance = {rows, nodes - 1};
        std::vector<std::vector<bool>> taken(rows, std::vector<bool>(nodes, false));
        for (int s = 0, guard = 0; s < seats && guard < 1000; ++guard) {
            GridLevel::Seat seat;
            seat.width = 1 + pick(maxWidth);
            seat.at = {pick(rows - seat.width + 1), pick(nodes)};
            seat.color = palette[pick(colors)];
            bool free = true;
            for (int w = 0; w < seat.width; ++w) free = free && !taken[seat.at.i + w][seat.at.j];
            // The door's own node stays floor, so the line can always step in.
            if (seat.at.j == nodes - 1 && seat.at.i + seat.width - 1 == rows - 1) free = false;
            if (!free) continue;
            for (int w = 0; w < seat.width; ++w) taken[seat.at.i + w][seat.at.j] = true;
            l.seats.push_back(seat);
            ++s;
        }
        // Exactly the colours asked for, each on some seat.
        std::vector<ObjectColor> used;
        for (auto& s : l.seats)
            if (std::find(used.begin(), used.end(), s.color) == used.end()) used.push_back(s.color);
        if (static_cast<int>(used.size()) != colors) continue;
        for (auto& s : l.seats)
            for (int w = 0; w < s.width; ++w) l.passengers.push_back(s.color);
        std::shuffle(l.passengers.begin(), l.passengers.end(), rng);
        // The line snakes down the vehicle's door side and back up to the door.
        const float x = static_cast<float>(rows), top = static_cast<float>(nodes - 1);
        l.path = {{x + 2.6f, top}, {x + 2.6f, -2}, {x + 1.5f, -2}, {x + 1.5f, top}};
        if (!CheckGridLevel(l).empty()) continue;
        GridSim start = GridSim::FromLevel(l);
        if (start.won()) continue;
        auto plan = PlanGrid(start, {300, 200000});
        if (!plan) continue;
        const int n = static_cast<int>(plan->size());
        if (n < minMoves || n > maxMoves || (moveBudget > 0 && n > moveBudget)) continue;
        // A short line found by the search is an upper bound: the level must not be easier.
        auto wide = PlanGrid(start, {2000, 600000});
        if (wide && static_cast<int>(wide->size()) < minMoves) continue;
        std::fprintf(stderr, "try %d: %d moves, %d passengers\n", t, n,
                     static_cast<int>(l.passengers.size()));
        // The par where the exact search proves it, and the band when given: the file is then
        // ready for levelcheck.
        auto j = nlohmann::json::parse(SerializeGridLevel(l));
        auto proof = ProveGrid(start);
        if (proof.verdict == jam::game::search::Verdict::Proven && !proof.line.empty())
            j["par"] = static_cast<int>(proof.line.size());
        else
            std::fprintf(stderr,
                         "the par is not proven within the search's limits: add it by hand\n");
        if (band.size() == 2) j["band"] = band;
        const std::string text = j.dump(4);
        // The game's own reading of what is written.
        if (auto back = ParseGridLevel(text); !back.level) {
            std::cerr << "gridgen: the game would refuse the level: " << back.error << "\n";
            return 1;
        }
        std::cout << text << "\n";
        return 0;
    }
    std::fprintf(stderr, "no level found in %d tries\n", tries);
    return 1;
}
