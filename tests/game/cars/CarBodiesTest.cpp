#include "game/cars/CarBodies.h"
#include "game/cars/CarsFixture.h"

namespace jam::test {
namespace {

using game::cars::OverlappingCarBodies;

// The check a soak or a level run asks every frame: bodies that overlap on the board are
// named with what each car is doing; neighbours in their bays, a car lifted above another and a
// hidden car are not.
TEST_F(CarsTest, OverlappingCarBodiesNamesEachPairOnce) {
    Open(Lot(4, 4, {C(0, 0, Heading::North), C(1, 0, Heading::North), C(2, 2, Heading::East)}));
    EXPECT_TRUE(OverlappingCarBodies().empty());
    Car(1)->transform().localPosition += Vec3{-4, 0, 0};
    auto found = OverlappingCarBodies();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Words(), "Car_0 (parked) and Car_1 (parked) overlap");
    Car(1)->transform().localPosition += Vec3{0, 13, 0};
    EXPECT_TRUE(OverlappingCarBodies().empty());
    Car(1)->transform().localPosition += Vec3{0, -13, 0};
    Car(1)->gameObject().SetActive(false);
    EXPECT_TRUE(OverlappingCarBodies().empty());
}

}  // namespace
}  // namespace jam::test
