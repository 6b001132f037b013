#pragma once
#include <string>
#include <vector>

#include "game/board/SlotStat.h"
#include "platform/math/Color.h"

namespace jam::game::cars {

// The spline-car board's pictures, drawn in code and registered by name: a car of every colour
// seen from above (front at the top), happy and angry faces, a cone, a wall block, the hint
// ring and the checkpoint's figure.
namespace CarsPictures {

Color BodyColor(game::board::ObjectColor c);
std::string CarPicture(game::board::ObjectColor c);
const std::vector<std::string>& HappyEmotes();
const std::vector<std::string>& AngryEmotes();
inline const char* kCone = "Cars/Cone";
inline const char* kWall = "Cars/Wall";
inline const char* kHintRing = "Cars/HintRing";
inline const char* kFigure = "Cars/Figure";
// A chevron pointing up the picture: the way a road runs.
inline const char* kArrow = "Cars/Arrow";
void RegisterAll();

}  // namespace CarsPictures

}  // namespace jam::game::cars
