/*
 * Turns anchors, pivot, position and size into a layout rect plus a draw matrix. Resolve is the
 * core: it climbs to the nearest RectTransform or canvas above, recurses from there, then applies
 * LayoutIn and LocalMatrix to what comes back. Nothing is cached, so rect and Node walk the
 * ancestors on each call and see field edits at once. The screen-space queries go through Node.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace jam {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
const Vec2 kOne{1, 1};
}  // namespace

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition - Mul(sizeDelta, pivot);
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + Mul(sizeDelta, kOne - pivot);
}

// Moves the lower-left corner and keeps the upper-right one in place. With pivot 0.5, size 100 and
// position 0, the offsets are -50 and 50; setting -30 gives off 20, size 80 and position 10, so
// the upper offset is still 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 off = v - offsetMin();
    sizeDelta -= off;
    anchoredPosition += Mul(off, kOne - pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 off = v - offsetMax();
    sizeDelta += off;
    anchoredPosition += Mul(off, pivot);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

Rect RectTransform::LayoutIn(const Rect& parentRect) const {
    Rect p = parentRect;
    if (fitSafeArea)
        if (Canvas* c = canvas()) p = c->SafeRect(reservedTopDp, reservedBottomDp);
    Vec2 lo{p.x + p.w * anchorMin.x, p.y + p.h * anchorMin.y};
    Vec2 hi{p.x + p.w * anchorMax.x, p.y + p.h * anchorMax.y};
    // sizeDelta is added to the anchors' span: it is the whole size when the anchors coincide, and
    // a difference when they stretch.
    Vec2 size = hi - lo + sizeDelta;
    Vec2 pivotAt = lo + Mul(hi - lo, pivot) + anchoredPosition;
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Affine2 RectTransform::LocalMatrix(const Rect& r) const {
    const Transform& t = transform();
    bool turned = !(t.localRotation == Quat::Identity());
    if (!turned && t.localScale.x == 1 && t.localScale.y == 1) return {};
    float degrees = turned ? t.localRotation.EulerAngles().z : 0.f;
    Vec2 pivotAt{r.x + r.w * pivot.x, r.y + r.h * pivot.y};
    return Affine2::About(pivotAt, degrees, {t.localScale.x, t.localScale.y});
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Object* o = &object(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;  // the outermost: nested canvases draw within their root
}

void RectTransform::Resolve(Rect& r, Affine2& m) const {
    // Ends the recursion: a root canvas supplies the rect itself, and this object's anchors, scale
    // and turn are ignored.
    if (auto* own = GetComponent<Canvas>(); own && own->isRootCanvas()) {
        r = own->rect();
        m = {};
        return;
    }
    // Objects without a RectTransform pass their parent's rect through.
    const Object* p = object().parent();
    while (p && !p->GetComponent<RectTransform>() && !p->GetComponent<Canvas>()) p = p->parent();
    Rect pr;
    Affine2 pm;
    // Tested before the canvas, so a nested canvas that also has a RectTransform is laid out by
    // its anchors.
    if (p && p->GetComponent<RectTransform>()) {
        p->GetComponent<RectTransform>()->Resolve(pr, pm);
    } else if (p) {
        pr = p->GetComponent<Canvas>()->rect();
    } else {
        const Renderer& rd = GetRenderer();
        pr = {0, 0, static_cast<float>(rd.screenWidth), static_cast<float>(rd.screenHeight)};
    }
    r = LayoutIn(pr);
    Affine2 local = LocalMatrix(r);
    // Scale and turn gather only in m; r stays unscaled, because children are laid out in it
    // before any matrix applies.
    m = local.IsIdentity() ? pm : pm * local;
}

Rect RectTransform::rect() const {
    Rect r;
    Affine2 m;
    Resolve(r, m);
    return r;
}

UiNode RectTransform::Node() const {
    UiNode n;
    Resolve(n.rect, n.m);
    if (Canvas* c = canvas()) {
        n.canvas = c;
        n.scale = c->scaleFactor();
    }
    n.screenHeight = static_cast<float>(GetRenderer().screenHeight);
    return n;
}

Rect RectTransform::GetScreenRect() const {
    UiNode n = Node();
    return n.ScreenBounds(n.rect);
}

Vec2 RectTransform::ScreenCenter() const {
    UiNode n = Node();
    return n.ToScreen(n.m.Apply(n.rect.Center()));
}

bool RectTransform::ScreenToLayoutPoint(Vec2 screen, Vec2& out) const {
    return Node().ScreenToLayout(screen, out);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    UiNode n = Node();
    Vec2 p;
    // The point is brought back to layout units, so a plain test against the unturned rect also
    // works for turned objects.
    return n.ScreenToLayout(screen, p) && n.rect.Contains(p);
}

// The pivot point stays put while the size changes around it. With a span of 400 and sizeDelta -20
// the rect is 380 wide; asking for 300 stores 300 - 400 = -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect self = rect();
    // The anchors' span in the parent, recovered from this rect and sizeDelta.
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - (self.w - sizeDelta.x);
    else
        sizeDelta.y = size - (self.h - sizeDelta.y);
}

}  // namespace jam
