#pragma once
#include "platform/math/Vec.h"

namespace jam::game::board {

// Places the main camera for a level: its local position and its orthographic size, scaled by
// the screen's aspect correction when the level or the flow asks for it, so the board shows
// the same width on tall screens.
void PlaceLevelCamera(jam::Vec3 localPosition, float orthographicSize, bool scaleWithScreenWidth);

}  // namespace jam::game::board
