#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Picture.h"
#include "platform/math/Color.h"

namespace jam {

// A picture drawn in code. paint gives the colour at (x, y) in [-1, 1]², y up (alpha 0 leaves
// the spot empty); each pixel averages samples × samples points of it, colours weighted by their
// alpha, so shapes get smooth edges.
std::shared_ptr<Picture> PaintPicture(const std::string& name, int width, int height,
                                      const std::function<Color(float x, float y)>& paint,
                                      int samples = 3);

}  // namespace jam
