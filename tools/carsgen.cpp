// Writes spline-car level files (kind "cars") and queue level files (kind "queue"): packs a
// lot with cars, lays the road, and keeps only boards the solver can win. On queue levels the
// vehicles follow one winning order of the cars, with some colours swapped along it so the
// waiting area is needed.
//
//   carsgen --kind cars --columns 5 --rows 6 --cars 10 --layout three --seed 3 --out FILE
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <utility>

#include "game/cars/CarsLevel.h"
#include "game/cars/CarsRules.h"
#include "game/cars/CarsSim.h"

using jam::game::board::ObjectColor;
using jam::game::flow::LevelType;

using namespace jam::game::cars;

namespace {

const ObjectColor kPalette[] = {ObjectColor::Red,    ObjectColor::Blue,     ObjectColor::Green,
                                ObjectColor::Yellow, ObjectColor::Orange,   ObjectColor::Violet,
                                ObjectColor::Pink,   ObjectColor::Turquoise};

struct Params {
    std::string kind = "cars";
    int columns = 5, rows = 6, cars = 10, cones = 0, checkpoints = 1, helpIndex = -1;
    std::string layout = "loop";  // loop: road on every side; three: no road below or left
    int seats = 3, waiting = 4, colours = 4;
    int swaps = 0;  // colour swaps along the winning order (queue)
    std::vector<int> extra;
    std::string type = "Standard";
    float minutes = 3;
    float longShare = 0.35f;  // share of cars three cells long
};

CarsLevel::Road MakeRoad(const Params& p, CarsLevel& l) {
    const int C = p.columns, R = p.rows;
    const float up = p.kind == "queue" ? 1.5f : 3.f;
    CarsLevel::Road r;
    r.speed = 75;
    auto add = [&](int x, int z) { r.waypoints.push_back({float(x), float(z)}); };
    if (p.layout == "three") {
        // Up the right side, along the top to the left, and out at the top-left corner.
        for (int z = -1; z <= R; ++z) add(C, z);
        for (int x = C - 1; x >= -1; --x) add(x, R);
        r.entries = {{{C, -1}, {C, R - 1}}, {{-1, R}, {C, R}}};
    } else {
        for (int x = -1; x <= C; ++x) add(x, R);
        for (int z = R - 1; z >= -1; --z) add(C, z);
        for (int x = C - 1; x >= -1; --x) add(x, -1);
        for (int z = 0; z <= R; ++z) add(-1, z);
        r.entries = {{{-1, R}, {C, R}},
                     {{C, -1}, {C, R - 1}},
                     {{-1, -1}, {C - 1, -1}},
                     {{-1, 0}, {-1, R - 1}}};
    }
    r.waypoints.push_back({-1, R + up});
    l.exit = {-1, R + up};
    return r;
}

bool Place(const Params& p, std::mt19937& rng, CarsLevel& l) {
    std::vector<int> grid(static_cast<size_t>(p.columns) * p.rows, 0);
    auto free = [&](CarsLevel::Cell c) { return l.InLot(c) && grid[c.z * p.columns + c.x] == 0; };
    std::uniform_int_distribution<int> cx(0, p.columns - 1), cz(0, p.rows - 1), hd(0, 3);
    std::uniform_real_distribution<float> u(0, 1);
    for (int tries = 0; static_cast<int>(l.cars.size()) < p.cars && tries < 20000; ++tries) {
        CarsLevel::Car car;
        car.at = {cx(rng), cz(rng)};
        car.heading = static_cast<CarsLevel::Heading>(hd(rng));
        car.length = u(rng) < p.longShare ? 3 : 2;
        auto cells = car.Cells();
        if (!std::all_of(cells.begin(), cells.end(), free)) continue;
        for (auto c : cells) grid[c.z * p.columns + c.x] = 1;
        l.cars.push_back(car);
    }
    for (int tries = 0; static_cast<int>(l.obstacles.size()) < p.cones && tries < 2000; ++tries) {
        CarsLevel::Cell c{cx(rng), cz(rng)};
        if (!free(c)) continue;
        grid[c.z * p.columns + c.x] = 2;
        l.obstacles.push_back(c);
    }
    return static_cast<int>(l.cars.size()) == p.cars;
}

// One winning order of the cars, picking among the free ones at random.
std::vector<int> RandomOrder(const CarsLevel& l, std::mt19937& rng) {
    CarsLevel plain = l;
    plain.kind = CarsLevel::Kind::Cars;
    CarsSim s = CarsSim::FromLevel(plain);
    std::vector<int> order;
    while (!s.won()) {
        auto moves = s.Moves();
        if (moves.empty()) return {};
        auto m = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
        s.Apply(m);
        order.push_back(m.car);
    }
    return order;
}

bool Colour(const Params& p, std::mt19937& rng, CarsLevel& l, const std::vector<int>& order) {
    const int colours = p.colours;
    std::vector<ObjectColor> seq;
    ObjectColor last = ObjectColor::Black;
    for (size_t i = 0; i < order.size();) {
        int seats = std::min<int>(p.seats, static_cast<int>(order.size() - i));
        ObjectColor c;
        do c = kPalette[std::uniform_int_distribution<int>(0, colours - 1)(rng)];
        while (c == last);
        last = c;
        l.vehicles.push_back({c, seats});
        for (int k = 0; k < seats; ++k) seq.push_back(c);
        i += seats;
    }
    // Swap colours a few places apart along the order: the player must hold some cars back or
    // park them in the waiting area.
    for (int s = 0; s < p.swaps; ++s) {
        size_t a = std::uniform_int_distribution<size_t>(0, seq.size() - 1)(rng);
        size_t b = std::min(seq.size() - 1, a + std::uniform_int_distribution<size_t>(1, 4)(rng));
        std::swap(seq[a], seq[b]);
    }
    for (size_t i = 0; i < order.size(); ++i) l.cars[order[i]].color = seq[i];
    return true;
}

}  // namespace

// The file as the game reads it back: empty when the game takes it, else its fault.
std::string ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "it cannot be read back";
    std::stringstream text;
    text << in.rdbuf();
    auto r = ParseCarsLevel(text.str());
    return r.level ? std::string() : r.error;
}

int main(int argc, char** argv) {
    CLI::App cli{"Writes a spline-car or queue level file that the solver can win"};
    Params p;
    unsigned seed = 1;
    std::string out;
    using L = CarsLevelLimits;
    cli.add_option("--kind", p.kind, "cars or queue")->check(CLI::IsMember({"cars", "queue"}));
    cli.add_option("--columns", p.columns)->check(CLI::Range(L::kMinLot, L::kMaxLot));
    cli.add_option("--rows", p.rows)->check(CLI::Range(L::kMinLot, L::kMaxLot));
    cli.add_option("--cars", p.cars)->check(CLI::Range(1, L::kMaxCars));
    cli.add_option("--cones", p.cones)->check(CLI::NonNegativeNumber);
    cli.add_option("--checkpoints", p.checkpoints)->check(CLI::Range(0, L::kMaxCheckPoints));
    cli.add_option("--layout", p.layout, "loop or three")->check(CLI::IsMember({"loop", "three"}));
    cli.add_option("--seats", p.seats, "seats per vehicle (queue)")
        ->check(CLI::Range(1, L::kMaxSeats));
    cli.add_option("--waiting", p.waiting, "waiting slots (queue)")
        ->check(CLI::Range(1, L::kMaxWaitingSlots));
    cli.add_option("--extra", p.extra, "sizes of the extra waiting slot groups (queue)")
        ->check(CLI::Range(1, 4));
    cli.add_option("--colours", p.colours)->check(CLI::Range(2, 8));
    cli.add_option("--swaps", p.swaps)->check(CLI::NonNegativeNumber);
    cli.add_option("--type", p.type, "Standard or TimeBased")
        ->check(CLI::IsMember({"Standard", "TimeBased"}));
    cli.add_option("--minutes", p.minutes)->check(CLI::Range(0.1f, 60.f));
    cli.add_option("--help-index", p.helpIndex)->check(CLI::Range(-1, 99));
    cli.add_option("--long-share", p.longShare)->check(CLI::Range(0.f, 1.f));
    cli.add_option("--seed", seed);
    std::vector<int> band;
    cli.add_option("--band", band, "the casual players' win-rate band, two percentages: 70 90")
        ->expected(2)
        ->check(CLI::Range(0, 100));
    cli.add_option("--out", out)->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "carsgen: " << e.what() << "\n";
        return 1;
    }
    // What the flags cannot say one at a time.
    std::string bad;
    if (band.size() == 2 && band[0] > band[1])
        bad = "--band's low end is above its high end";
    else if (static_cast<int>(p.extra.size()) > L::kMaxExtraGroups)
        bad = "--extra names at most " + std::to_string(L::kMaxExtraGroups) + " groups";
    else if (p.cars * 2 + p.cones > p.columns * p.rows)
        bad = "--cars " + std::to_string(p.cars) + " (two cells each) and --cones " +
              std::to_string(p.cones) + " do not fit a " + std::to_string(p.columns) + " x " +
              std::to_string(p.rows) + " lot";
    else if (cli.count("--minutes") && p.type != "TimeBased")
        bad = "--minutes sets a countdown: it needs --type TimeBased";
    else if (p.kind == "cars" &&
             (cli.count("--seats") || cli.count("--waiting") || cli.count("--extra") ||
              cli.count("--colours") || cli.count("--swaps")))
        bad =
            "--seats, --waiting, --extra, --colours and --swaps are for queue levels "
            "(--kind queue)";
    if (!bad.empty()) {
        std::cerr << "carsgen: " << bad << "\n";
        return 1;
    }
    std::mt19937 rng(seed);
    for (int attempt = 0; attempt < 5000; ++attempt) {
        CarsLevel l;
        l.kind = p.kind == "queue" ? CarsLevel::Kind::Queue : CarsLevel::Kind::Cars;
        l.levelType = p.type == "TimeBased" ? LevelType::TimeBased : LevelType::Standard;
        l.timeMinutes = p.minutes;
        l.helpIndex = p.helpIndex;
        l.columns = p.columns;
        l.rows = p.rows;
        l.waitingSlots = p.waiting;
        l.extraSlotGroups = p.extra;
        l.roads = {MakeRoad(p, l)};
        for (int c = 0; c < p.checkpoints; ++c)
            l.checkpoints.push_back({0, 0.55f + 0.4f * (c + 1) / (p.checkpoints + 1)});
        if (!Place(p, rng, l)) continue;
        auto order = RandomOrder(l, rng);
        if (order.empty()) continue;
        if (l.kind == CarsLevel::Kind::Queue) {
            if (!Colour(p, rng, l, order)) continue;
        } else {
            // Car-only levels are a colourful jam; the colour plays no part.
            for (auto& car : l.cars)
                car.color = kPalette[std::uniform_int_distribution<int>(0, 7)(rng)];
        }
        if (std::string fault = CheckCarsLevel(l); !fault.empty()) {
            std::cerr << "generated an unsound level: " << fault << "\n";
            return 1;
        }
        auto plan = ProveCars(CarsSim::FromLevel(l));
        if (!plan.won()) continue;
        {
            // The proven par (every win takes every car off), and the band when given: the
            // file is then ready for levelcheck.
            auto j = nlohmann::json::parse(SerializeCarsLevel(l));
            j["par"] = static_cast<int>(plan.line.size());
            if (band.size() == 2) j["band"] = band;
            std::ofstream file(out);
            file << j.dump(4) << "\n";
            if (!file) {
                std::cerr << "carsgen: cannot write " << out << "\n";
                return 1;
            }
        }
        // The game's own reading of what was written.
        if (std::string fault = ReadBack(out); !fault.empty()) {
            std::cerr << "carsgen: the game refuses the written file " << out << ": " << fault
                      << "\n";
            std::remove(out.c_str());
            return 1;
        }
        std::cout << out << ": " << l.cars.size() << " cars, " << l.vehicles.size()
                  << " vehicles, attempt " << attempt + 1 << ", plan " << plan.line.size()
                  << " moves\n";
        return 0;
    }
    std::cerr << "no winnable level found; try fewer cars or another seed\n";
    return 1;
}
