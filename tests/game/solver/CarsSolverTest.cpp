#include <random>
#include <set>
#include <string>

#include "game/cars/CarsFixture.h"
#include "game/cars/CarsRules.h"
#include "game/cars/CarsSim.h"

using jam::game::board::ObjectColor;

namespace jam::test {
namespace {

using game::cars::CarsSim;
using game::cars::ProveCars;
using game::search::Verdict;

class CarsSolverTest : public CarsTest {
protected:
    static CarsLevel Queue(CarsLevel l, std::vector<CarsLevel::Vehicle> vehicles, int waiting) {
        l.kind = CarsLevel::Kind::Queue;
        l.vehicles = std::move(vehicles);
        l.waitingSlots = waiting;
        return l;
    }
};

// Whether any order of moves wins, by trying every board the plain rules reach.
bool AnyLineWins(const CarsSim& start) {
    std::vector<CarsSim> todo{start};
    std::set<std::string> seen{start.Key()};
    while (!todo.empty()) {
        CarsSim s = todo.back();
        todo.pop_back();
        if (s.won()) return true;
        for (auto& m : s.Moves()) {
            CarsSim n = s;
            if (n.Apply(m) && !n.failed && seen.insert(n.Key()).second) todo.push_back(n);
        }
    }
    return false;
}

bool CarsLineWins(CarsSim s, const std::vector<CarsSim::Move>& line) {
    for (auto& m : line)
        if (!s.Apply(m) || s.failed) return false;
    return s.won();
}

TEST_F(CarsSolverTest, ABoardWonInExactlyNMovesReportsParNAndABlockedOneNoWin) {
    constexpr auto Red = ObjectColor::Red, Blue = ObjectColor::Blue;
    // Three cars in a column facing north, the top one free: three moves, in one order.
    CarsLevel column =
        Lot(1, 6, {C(0, 0, Heading::North), C(0, 2, Heading::North), C(0, 4, Heading::North)});
    column.roads[0].entries = {column.roads[0].entries[0]};  // only the road above
    // Two cars nose to nose in one row with walls at both ends: neither can ever leave.
    CarsLevel jammed = Lot(4, 1, {C(0, 0, Heading::East), C(3, 0, Heading::West)});
    jammed.roads[0].entries = {jammed.roads[0].entries[0]};  // the road above only
    // The blue cars stand in front of the red ones and the red vehicle comes first; two
    // waiting slots cannot take two blues (the second fills the last slot), one more can.
    CarsLevel twoLanes = Lot(2, 4,
                             {C(0, 0, Heading::North, 2, Red), C(0, 2, Heading::North, 2, Blue),
                              C(1, 0, Heading::North, 2, Red), C(1, 2, Heading::North, 2, Blue)});
    twoLanes.roads[0].entries = {twoLanes.roads[0].entries[0]};
    struct Case {
        const char* name;
        CarsLevel level;
        int par;  // -1: no win
    } cases[] = {
        {"column", column, 3},
        {"jammed", jammed, -1},
        {"queue, no room", Queue(twoLanes, {{Red, 2}, {Blue, 2}}, 2), -1},
        {"queue, room", Queue(twoLanes, {{Red, 2}, {Blue, 2}}, 3), 4},
    };
    for (auto& c : cases) {
        ASSERT_EQ(game::cars::CheckCarsLevel(c.level), "") << c.name;
        CarsSim start = CarsSim::FromLevel(c.level);
        auto p = ProveCars(start);
        if (c.par < 0) {
            EXPECT_FALSE(AnyLineWins(start)) << c.name;
            EXPECT_EQ(p.verdict, Verdict::NoWin) << c.name;
            EXPECT_STREQ(game::search::VerdictName(p.verdict), "no win exists");
            EXPECT_TRUE(p.line.empty()) << c.name;
            EXPECT_FALSE(game::cars::PlanCars(start)) << c.name;
            continue;
        }
        ASSERT_EQ(p.verdict, Verdict::Proven) << c.name;
        EXPECT_EQ(static_cast<int>(p.line.size()), c.par) << c.name;
        EXPECT_EQ(p.lowerBound, c.par) << c.name;
        EXPECT_TRUE(CarsLineWins(start, p.line)) << c.name;
        auto plan = game::cars::PlanCars(start);
        ASSERT_TRUE(plan) << c.name;
        EXPECT_TRUE(CarsLineWins(start, *plan)) << c.name;
    }
}

// Small lots filled at random, car-only and queue, against every board the plain rules reach:
// the core's verdict must be a win exactly when some line wins, and its line must win there.
TEST_F(CarsSolverTest, AgreesWithTheSimOnRandomLots) {
    std::mt19937 rng(1224);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    constexpr ObjectColor kColours[] = {ObjectColor::Red, ObjectColor::Blue, ObjectColor::Green};
    int compared = 0, won = 0, lost = 0;
    for (int deal = 0; deal < 1200 && compared < 300; ++deal) {
        const int columns = 3 + pick(2), rows = 3 + pick(2);
        std::vector<CarsLevel::Car> cars;
        std::vector<int> taken(columns * rows, 0);
        for (int tries = 0; tries < 40 && cars.size() < 7; ++tries) {
            CarsLevel::Car car =
                C(pick(columns), pick(rows), static_cast<Heading>(pick(4)), 2, kColours[pick(3)]);
            bool fits = true;
            for (auto cell : car.Cells())
                fits = fits && cell.x >= 0 && cell.z >= 0 && cell.x < columns && cell.z < rows &&
                       !taken[cell.z * columns + cell.x];
            if (!fits) continue;
            for (auto cell : car.Cells()) taken[cell.z * columns + cell.x] = 1;
            cars.push_back(car);
        }
        CarsLevel l = Lot(columns, rows, cars);
        // Some sides without a road.
        for (int side = 3; side >= 1; --side)
            if (pick(3) == 0) l.roads[0].entries.erase(l.roads[0].entries.begin() + side);
        if (pick(2)) {
            // One vehicle per car, colours in a random order: the waiting area decides.
            std::vector<CarsLevel::Vehicle> vehicles;
            for (auto& car : l.cars) vehicles.push_back({car.color, 1});
            for (size_t i = vehicles.size(); i > 1; --i)
                std::swap(vehicles[i - 1], vehicles[pick(static_cast<int>(i))]);
            l = Queue(l, vehicles, 1 + pick(3));
        }
        if (!game::cars::CheckCarsLevel(l).empty()) continue;
        ++compared;
        CarsSim start = CarsSim::FromLevel(l);
        const bool wins = AnyLineWins(start);
        auto p = ProveCars(start);
        EXPECT_EQ(p.verdict, wins ? Verdict::Proven : Verdict::NoWin) << "deal " << deal;
        if (wins) {
            ++won;
            EXPECT_EQ(p.line.size(), l.cars.size()) << "deal " << deal;
            EXPECT_TRUE(CarsLineWins(start, p.line)) << "deal " << deal;
        } else {
            ++lost;
        }
    }
    EXPECT_GE(compared, 300);
    EXPECT_GT(won, 40);
    EXPECT_GT(lost, 20);
}

}  // namespace
}  // namespace jam::test
