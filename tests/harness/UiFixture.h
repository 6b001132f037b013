#pragma once
#include <string>

#include "platform/math/Vec.h"

namespace jam {
class Object;
class Canvas;
class RectTransform;
class Image;
class Button;
}  // namespace jam

namespace jam::test {

// Small builders for UI trees in tests. Positions and sizes are canvas units; the anchor is
// also the pivot unless the caller changes it.
Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
RectTransform* MakeRect(Object* parent, const std::string& name, Vec2 pos, Vec2 size,
                        Vec2 anchor = {0.5f, 0.5f});
Image* MakeImage(Object* parent, const std::string& name, Vec2 pos, Vec2 size,
                 Vec2 anchor = {0.5f, 0.5f});
Button* MakeButton(Object* parent, const std::string& name, Vec2 pos, Vec2 size,
                   Vec2 anchor = {0.5f, 0.5f});

}  // namespace jam::test
