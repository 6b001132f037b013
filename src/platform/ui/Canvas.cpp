#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"
#include "platform/ui/UiShadow.h"

namespace jam {

namespace {

// What a node adds to its parent's context; found in one pass over its components.
struct NodeParts {
    RectTransform* rt = nullptr;
    bool mask = false;
};

NodeParts Enter(const Object& o, bool isRoot, const UiNode& parent, UiNode& n) {
    NodeParts parts;
    n = parent;
    for (auto& c : o.components()) {
        Component* comp = c.get();
        if (auto* rt = dynamic_cast<RectTransform*>(comp)) {
            if (!parts.rt) parts.rt = rt;
        } else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            if (!g->enabled()) continue;
            n.alpha *= g->alpha;
            n.interactable = n.interactable && g->interactable;
            n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
        } else if (dynamic_cast<RectMask2D*>(comp)) {
            parts.mask = parts.mask || comp->enabled();
        }
    }
    if (parts.rt && !isRoot) {
        n.rect = parts.rt->LayoutIn(parent.rect);
        Affine2 local = parts.rt->LocalMatrix(n.rect);
        if (!local.IsIdentity()) n.m = parent.m * local;
    }
    return parts;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Screen boxes use x, y as the top-left corner.
bool ScreenBoxContains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// The shadow and outline copies of the commands a graphic just added (from first on), put
// behind them.
void AddShadows(const Object& o, const UiNode& n, DrawList& list, size_t first) {
    if (first == list.cmds.size()) return;
    std::vector<DrawCmd> copies;
    for (auto& c : o.components()) {
        auto* s = dynamic_cast<UiShadow*>(c.get());
        if (!s || !s->enabled()) continue;
        Vec2 d = s->effectDistance * n.scale;
        std::vector<Vec2> offsets = {{d.x, -d.y}};
        if (s->IsOutline()) offsets = {{d.x, -d.y}, {-d.x, -d.y}, {d.x, d.y}, {-d.x, d.y}};
        for (Vec2 off : offsets)
            for (size_t i = first; i < list.cmds.size(); ++i) {
                DrawCmd copy = list.cmds[i];
                copy.center = copy.center + off;
                copy.from = copy.from + off;
                copy.to = copy.to + off;
                float alpha = s->useGraphicAlpha ? copy.color.a : n.alpha;
                copy.color = s->effectColor;
                copy.color.a *= alpha;
                copies.push_back(std::move(copy));
            }
    }
    if (!copies.empty())
        list.cmds.insert(list.cmds.begin() + static_cast<std::ptrdiff_t>(first),
                         std::make_move_iterator(copies.begin()),
                         std::make_move_iterator(copies.end()));
}

void DrawNode(const Object& o, bool isRoot, const UiNode& parent, DrawList& list) {
    if (!o.activeSelf() || o.IsDestroyQueued()) return;
    UiNode n;
    NodeParts parts = Enter(o, isRoot, parent, n);
    if (n.alpha > 0) {
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->shown()) {
                size_t first = list.cmds.size();
                g->Emit(list, n);
                AddShadows(o, n, list, first);
            }
    }
    if (o.childCount() == 0) return;
    if (parts.mask) {
        Rect box = n.ScreenBounds(n.rect);
        n.clip = n.clipped ? Intersect(n.clip, box) : box;
        n.clipped = true;
    }
    for (int i = 0; i < o.childCount(); ++i) DrawNode(*o.GetChild(i), false, n, list);
}

Graphic* PickNode(const Object& o, bool isRoot, const UiNode& parent, Vec2 screen) {
    if (!o.activeSelf() || o.IsDestroyQueued()) return nullptr;
    UiNode n;
    NodeParts parts = Enter(o, isRoot, parent, n);
    if (!n.blocksRaycasts) return nullptr;  // nothing below can block either
    // Later children draw on top, and children on top of their parent.
    bool childrenReachable = !parts.mask || ScreenBoxContains(n.ScreenBounds(n.rect), screen);
    if (childrenReachable)
        for (int i = o.childCount(); i-- > 0;)
            if (Graphic* g = PickNode(*o.GetChild(i), false, n, screen)) return g;
    Vec2 local;
    bool haveLocal = false, triedLocal = false;
    auto& comps = o.components();
    for (size_t i = comps.size(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(comps[i].get());
        if (!g || !g->enabled() || !g->raycastTarget) continue;
        if (!triedLocal) {
            haveLocal = n.ScreenToLayout(screen, local);
            triedLocal = true;
        }
        if (haveLocal && g->Raycast(local, n)) return g;
    }
    return nullptr;
}

}  // namespace

float Canvas::scaleFactor() const {
    const Renderer& r = GetRenderer();
    Vec2 ref = referenceResolution;
    if (!(ref.x > 0 && ref.y > 0)) {
        if (!warned_)
            Log::Warning("Canvas: reference resolution must be positive; using 1080 x 1920");
        warned_ = true;
        ref = {1080, 1920};
    }
    if (r.screenWidth <= 0 || r.screenHeight <= 0) return 1;
    float lw = std::log2(static_cast<float>(r.screenWidth) / ref.x);
    float lh = std::log2(static_cast<float>(r.screenHeight) / ref.y);
    return std::exp2(Mathf::Lerp(lw, lh, matchWidthOrHeight));
}

Vec2 Canvas::size() const {
    const Renderer& r = GetRenderer();
    float s = scaleFactor();
    return {static_cast<float>(r.screenWidth) / s, static_cast<float>(r.screenHeight) / s};
}

bool Canvas::isRootCanvas() const {
    for (const Object* p = object().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    float s = scaleFactor();
    return {p.x * s, static_cast<float>(GetRenderer().screenHeight) - p.y * s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    float s = scaleFactor();
    return {p.x / s, (static_cast<float>(GetRenderer().screenHeight) - p.y) / s};
}

UiNode Canvas::RootNode() const {
    UiNode root;
    root.canvas = this;
    root.scale = scaleFactor();
    root.screenHeight = static_cast<float>(GetRenderer().screenHeight);
    root.rect = rect();
    // Objects above the canvas may still carry groups.
    if (const Object* p = object().parent()) {
        root.alpha = CanvasGroup::AlphaAt(*p);
        root.interactable = CanvasGroup::InteractableAt(*p);
        root.blocksRaycasts = CanvasGroup::BlocksRaycastsAt(*p);
    }
    return root;
}

void Canvas::Draw(DrawList& list) const {
    if (!isRootCanvas()) return;
    DrawNode(object(), true, RootNode(), list);
}

Graphic* Canvas::RaycastGraphic(Vec2 screen) const {
    if (!isRootCanvas() || !object().activeInHierarchy()) return nullptr;
    return PickNode(object(), true, RootNode(), screen);
}

void Canvas::OnEnable() {
    Engine::Current().Service<UiService>().Add(this);
    drawer_ = GetRenderer().AddDrawer([this] { return kDrawOrderBase + sortingOrder; },
                                      [this](DrawList& l) { Draw(l); });
}

void Canvas::OnDisable() {
    GetRenderer().RemoveDrawer(drawer_);
    drawer_ = 0;
    if (auto* ui = Engine::Current().FindService<UiService>()) ui->Remove(this);
}

}  // namespace jam
