#pragma once
#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/ui/Graphic.h"

namespace jam {

class Canvas;

// Places a UI object in its parent's rect, in canvas units (origin bottom-left, y up). The
// anchors are shares of the parent rect; the pivot is a share of this rect and the point that
// anchoredPosition moves from the anchors' reference point and that scale and turns go about.
// Layout is worked out when asked, from the nearest RectTransform above (or the canvas); the
// object's Transform gives only localScale (x, y) and the turn about z, for drawing and hits.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    // Lays this rect out in the screen's safe area, clear of the notch and the gesture bar and
    // less bands of reservedTopDp and reservedBottomDp points (banners), instead of in the
    // parent's rect. For a node directly under a canvas, or under full-screen nodes.
    bool fitSafeArea = false;
    float reservedTopDp = 0, reservedBottomDp = 0;

    // Lower-left and upper-right corners relative to the anchors' corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Fills the parent rect: anchors at the corners, no offsets.
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect in canvas units, before this object's scale and turn.
    Rect rect() const;
    // Screen box around the rect as drawn (pixels, x and y the top-left corner).
    Rect GetScreenRect() const;
    Vec2 ScreenCenter() const;
    // Whether the rect as drawn (scaled and turned) covers the screen point; masks not counted.
    bool ContainsScreenPoint(Vec2 screen) const;
    // The layout point under a screen point; false when the rect has no area on screen.
    bool ScreenToLayoutPoint(Vec2 screen, Vec2& out) const;

    // The root canvas this object is drawn by (null: none; then one canvas unit is a pixel).
    Canvas* canvas() const;
    // This object's rect and map, given its parent's.
    Rect LayoutIn(const Rect& parentRect) const;
    Affine2 LocalMatrix(const Rect& layout) const;
    UiNode Node() const;

private:
    void Resolve(Rect& r, Affine2& m) const;
};

}  // namespace jam
