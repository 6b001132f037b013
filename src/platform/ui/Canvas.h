#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Graphic.h"

namespace jam {

// A screen-space overlay that draws its object tree, parents before children and children in
// order, as the Renderer's drawer at kDrawOrderBase + sortingOrder. Its units are those of the
// reference resolution, scaled to the screen by matching its width or height: matchWidthOrHeight
// 0 keeps the reference width, 1 the height, between them a logarithmic blend. The canvas spans
// the whole screen, so it is referenceResolution wide or high only when the aspect matches.
// With screenMatchMode Expand the scale instead keeps the whole reference resolution on screen,
// so the canvas is at least that wide and that high (a taller phone adds height, a tablet
// width). A canvas inside another canvas draws as part of the outer one.
class Canvas : public Component {
public:
    static constexpr int kDrawOrderBase = 1000;
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    float scaleFactor() const;  // screen pixels per canvas unit
    Vec2 size() const;          // the screen in canvas units
    Rect rect() const { return {0, 0, size().x, size().y}; }
    // The screen's safe area (Renderer::SafeArea) in canvas units, less bands of topDp and
    // bottomDp points kept clear at its top and bottom.
    Rect SafeRect(float topDp = 0, float bottomDp = 0) const;
    bool isRootCanvas() const;

    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;

    void Draw(DrawList& list) const;
    // Every active object of the tree in drawing order with its node as drawn (alpha, groups,
    // the clip of the masks above it), for tools that look at a screen.
    void Visit(const std::function<void(const Object&, const UiNode&)>& fn) const;
    // The topmost raycast-target graphic under the screen point, skipping what canvas groups
    // let through and what masks cut off; null when there is none.
    Graphic* RaycastGraphic(Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    UiNode RootNode() const;
    int drawer_ = 0;
    mutable bool warned_ = false;
};

}  // namespace jam
