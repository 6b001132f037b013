/*
 * Builds small UI trees for tests by stacking components on one object: a button is made from an
 * image, and an image from a rect. Canvases and rects come from the game's UI kit, so they are
 * laid out by the same code as the real screens.
 */
#include "harness/UiFixture.h"

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/UiKit.h"

namespace UiKit = jam::shell::UiKit;

namespace jam::test {

// The game's own UI kit builds the same plain canvases and rects.
Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    return UiKit::MakeCanvas(name, sortingOrder);
}

RectTransform* MakeRect(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor) {
    return UiKit::Node(parent, name, pos, size, anchor);
}

Image* MakeImage(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor) {
    // The image sits on the rect's own object, so its RectTransform gives the image its place and
    // size.
    return MakeRect(parent, name, pos, size, anchor)->object().AddComponent<Image>();
}

Button* MakeButton(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor) {
    // The button shares its object with the image; there is no separate child for the graphic.
    return MakeImage(parent, name, pos, size, anchor)->object().AddComponent<Button>();
}

}  // namespace jam::test
