#pragma once
#include <string>
#include <vector>

namespace jam::game::cars {

// Two spline cars whose bodies (their volumes) overlap on the board: a car driving through
// another, two cars stacked on one point, a car left across its neighbours.
struct CarBodyOverlap {
    std::string first, second;            // the cars' object names
    std::string firstDoing, secondDoing;  // CarController::Doing()
    // "Car_1 (turning onto its road) and Car_3 (parked) overlap"
    std::string Words() const;
};

// Every overlapping pair among the spline cars of the running engine's scenes that are active
// (a seated car in a hidden vehicle is not); empty when no two bodies overlap. Bodies that only
// touch do not overlap, and a car jumping over others is above them. Cheap enough to ask every
// frame (a few hundred box tests on the largest level). With a tolerance, a pair counts only
// when the bodies still overlap with each shrunk by that share of its size (0.1: a brush of
// less than a tenth of a car is let be).
std::vector<CarBodyOverlap> OverlappingCarBodies(float tolerance = 0);

// A car on its road (turning onto it, driving along it) whose body lies over a wall or a cone:
// the road does not keep clear of them there. Words(): "Car_2 (on its road) runs over Wall".
struct CarOverObstacle {
    std::string car, doing, obstacle;
    std::string Words() const;
};
std::vector<CarOverObstacle> RoadCarsOverObstacles();

}  // namespace jam::game::cars
