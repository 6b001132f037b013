#include "game/cars/CarsFixture.h"
#include "game/cars/CarsRules.h"
#include "game/cars/CarsSim.h"

using jam::game::board::ObjectColor;

namespace jam::test {
namespace {

using game::cars::CarsSim;
using game::cars::PlanCars;

class CarsSimTest : public CarsTest {};

TEST_F(CarsSimTest, ACarIsFreeWhenItsLaneReachesARoadBeforeACarAConeOrAWall) {
    // Column 0: a car facing north under a cone. Column 2: a car facing north under another
    // car. Row 3: a car facing east with open road. The left side is a wall.
    CarsLevel l = Lot(4, 4,
                      {C(0, 0, Heading::North), C(2, 0, Heading::North), C(2, 2, Heading::East),
                       C(0, 3, Heading::East)});
    l.obstacles = {{0, 2}};
    l.roads[0].entries.pop_back();  // no road left of the lot
    CarsSim s = CarsSim::FromLevel(l);
    EXPECT_FALSE(s.Free(0, true));  // the cone
    EXPECT_TRUE(s.Free(0, false));  // the bottom road
    EXPECT_FALSE(s.Free(1, true));  // car 2 stands in its lane
    EXPECT_TRUE(s.Free(2, true));
    EXPECT_FALSE(s.Free(3, false));  // the wall on the left
    EXPECT_TRUE(s.Free(3, true));
    ASSERT_TRUE(s.Apply({2, true}));
    EXPECT_TRUE(s.Free(1, true));      // its lane is clear now
    EXPECT_FALSE(s.Apply({2, true}));  // gone already
    auto plan = PlanCars(s);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->size(), 3u);
}

TEST_F(CarsSimTest, OnAQueueLevelCarsBoardTheirVehicleOrWaitAndAFullWaitingAreaLoses) {
    CarsLevel l = Lot(4, 2,
                      {C(0, 0, Heading::North, 2, ObjectColor::Blue),
                       C(1, 0, Heading::North, 2, ObjectColor::Red),
                       C(2, 0, Heading::North, 2, ObjectColor::Blue),
                       C(3, 0, Heading::North, 2, ObjectColor::Red)});
    l.kind = CarsLevel::Kind::Queue;
    l.vehicles = {{ObjectColor::Red, 2}, {ObjectColor::Blue, 2}};
    l.waitingSlots = 2;
    CarsSim s = CarsSim::FromLevel(l);
    s.Apply({0, true});  // blue waits
    EXPECT_EQ(s.waiting.size(), 1u);
    s.Apply({1, true});  // red boards
    EXPECT_EQ(s.seatsTaken, 1);
    s.Apply({3, true});  // the red vehicle leaves; the blue one takes the waiting car
    EXPECT_EQ(s.vehicle, 1);
    EXPECT_EQ(s.seatsTaken, 1);
    EXPECT_TRUE(s.waiting.empty());
    s.Apply({2, true});
    EXPECT_TRUE(s.won());

    CarsSim t = CarsSim::FromLevel(l);
    t.Apply({0, true});
    t.Apply({2, true});  // the second blue fills the two waiting slots
    EXPECT_TRUE(t.failed);
    EXPECT_TRUE(t.Moves().empty());
    // The plan sends the reds first.
    auto plan = PlanCars(CarsSim::FromLevel(l));
    ASSERT_TRUE(plan);
    EXPECT_EQ(l.cars[(*plan)[0].car].color, ObjectColor::Red);
}

}  // namespace
}  // namespace jam::test
