#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Affine2.h"

namespace jam {

class Canvas;
class RectTransform;

// Where a UI object sits while its canvas is drawn or hit-tested: its layout rect and the
// scale and turns of it and everything above it, in canvas units (origin bottom-left, y up),
// with what its canvas groups and masks make of it.
struct UiNode {
    const Canvas* canvas = nullptr;
    float scale = 1;            // screen pixels per canvas unit
    float screenHeight = 1920;  // pixels, to flip y
    Rect rect;
    Affine2 m;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels, x and y the top-left corner

    Vec2 ToScreen(Vec2 canvasPoint) const {
        return {canvasPoint.x * scale, screenHeight - canvasPoint.y * scale};
    }
    Vec2 ToCanvas(Vec2 screen) const {
        return {screen.x / scale, (screenHeight - screen.y) / scale};
    }
    // A command whose box is r (layout units of this node) as it shows on screen.
    DrawCmd Box(const Rect& r) const;
    // Screen box around r as it shows on screen.
    Rect ScreenBounds(const Rect& r) const;
    // The layout point of this node under a screen point; false when the node has no area.
    bool ScreenToLayout(Vec2 screen, Vec2& out) const;
};

// Something a canvas draws in its object's rect. A Graphic with raycastTarget is what the
// pointer hits; the press then goes to the nearest UiPointerHandler at or above it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Set by the control that owns the graphic: its colour state, multiplied in when drawn,
    // and whether it is shown at all (a toggle's mark). The designer's color stays as set.
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    void SetShown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }

    Color DrawColor(const UiNode& node) const;
    RectTransform* rectTransform() const;

    virtual void Emit(DrawList& list, const UiNode& node) const = 0;
    virtual bool Raycast(Vec2 layoutPoint, const UiNode& node) const {
        return node.rect.Contains(layoutPoint);
    }

private:
    Color tint_ = Color::White();
    bool shown_ = true;
};

}  // namespace jam
