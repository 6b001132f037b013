#pragma once
#include "platform/core/Component.h"

namespace jam {

// Clips the drawing and the hit tests of this object's children to its rect (the screen box
// around it when turned). Scroll views put one on their viewport.
class RectMask2D : public Component {};

}  // namespace jam
