// Soak sessions that once drove two car bodies into each other, kept as data in
// tests/game/cars/replays as the soak recorded them: replayed through the real scenes from the
// start their own lines name, with every press where the session made it, no two car bodies
// overlap on any frame and no road car runs over a wall.
#include <ostream>
#include <string>

#include "game/cars/CarBodies.h"
#include "harness/GameTest.h"

namespace jam::test {
namespace {

struct Replay {
    const char* name;
    const char* file;
    double seconds;  // game time the script takes
};
void PrintTo(const Replay& r, std::ostream* os) {
    *os << r.file;
}

class CarsReplaysTest : public GameTest, public ::testing::WithParamInterface<Replay> {};

TEST_P(CarsReplaysTest, NoTwoCarBodiesEverOverlap) {
    const Replay& r = GetParam();
    std::string fault;
    EXPECT_TRUE(PlayScript(std::string("tests/game/cars/replays/") + r.file, r.seconds + 5, [&] {
        if (auto o = game::cars::OverlappingCarBodies(); !o.empty())
            fault = o[0].Words();
        else if (auto w = game::cars::RoadCarsOverObstacles(); !w.empty())
            fault = w[0].Words();
        return fault.empty();
    }));
    EXPECT_EQ(fault, "");
}

// Template 7, two sessions: with the bot playing, a second finger backs a car out of the
// bottom row onto the road just as a car on the road comes by (the car swinging onto the road
// used to cut in over it, its swing sweeping back over the road it joins).
INSTANTIATE_TEST_SUITE_P(
    Soak, CarsReplaysTest,
    ::testing::Values(Replay{"TurningOntoTheRoadIntoARoadCar",
                             "turning-onto-the-road-into-a-road-car.script", 37},
                      Replay{"TurningOntoTheRoadBesideARoadCar",
                             "turning-onto-the-road-beside-a-road-car.script", 97}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace jam::test
