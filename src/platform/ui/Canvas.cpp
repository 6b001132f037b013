/*
 * Turns the object tree under a root canvas into draw commands and finds the graphic under a
 * screen point. Drawing, visiting and picking each recurse from the node RootNode builds, and at
 * every object Enter derives that object's UiNode from its parent's, so layout, turns, alpha and
 * group flags flow downwards only. Drawing appends each graphic's commands to the shared DrawList,
 * then the effect helpers insert theirs around that freshly added range, which they find by index.
 * Layout is in canvas units with y up while commands are in screen pixels with y down, hence the
 * repeated sign changes. OnEnable registers the drawer that starts this path and OnDisable takes
 * it away.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEffects.h"
#include "platform/ui/UiService.h"
#include "platform/ui/UiShadow.h"

namespace jam {

namespace {

// What a node adds to its parent's context; found in one pass over its components.
struct NodeParts {
    RectTransform* rt = nullptr;
    bool mask = false;
};

// Starts n as a copy of the parent's node and folds in this object's components, whatever their
// order. The clip is left as inherited: the callers narrow it by the returned mask flag, after
// handling the object itself.
NodeParts Enter(const Object& o, bool isRoot, const UiNode& parent, UiNode& n) {
    NodeParts parts;
    n = parent;
    for (auto& c : o.components()) {
        Component* comp = c.get();
        if (auto* rt = Object::Cast<RectTransform>(comp)) {
            // With several RectTransforms the first one counts.
            if (!parts.rt) parts.rt = rt;
        } else if (auto* g = Object::Cast<CanvasGroup>(comp)) {
            // A disabled group is skipped entirely, so it neither fades nor gates.
            if (!g->enabled()) continue;
            n.alpha *= g->alpha;
            n.interactable = n.interactable && g->interactable;
            n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
        } else if (Object::Cast<RectMask2D>(comp)) {
            parts.mask = parts.mask || comp->enabled();
        }
    }
    // The root keeps the full-screen rect from RootNode, so a RectTransform on the canvas object
    // has no effect here. An object without one inherits its parent's rect.
    if (parts.rt && !isRoot) {
        n.rect = parts.rt->LayoutIn(parent.rect);
        Affine2 local = parts.rt->LocalMatrix(n.rect);
        // The local map applies first, then everything above it. Swapping the factors would turn
        // children about the wrong point.
        if (!local.IsIdentity()) n.m = parent.m * local;
    }
    return parts;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Boxes that don't overlap give zero width or height, never a negative size, so a further
    // intersection stays empty.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Screen boxes use x, y as the top-left corner.
bool ScreenBoxContains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// The shadow and outline copies of the commands a graphic just added (from first on), put
// behind them.
void AddShadows(const Object& o, const UiNode& n, DrawList& list, size_t first) {
    // A graphic that emitted nothing has nothing to shadow.
    if (first == list.cmds.size()) return;
    // Copies are gathered apart so that the loop reads only the graphic's own commands; with
    // several shadow components, one doesn't shadow another's copies.
    std::vector<DrawCmd> copies;
    for (auto& c : o.components()) {
        auto* s = Object::Cast<UiShadow>(c.get());
        if (!s || !s->enabled()) continue;
        Vec2 d = s->effectDistance * n.scale;
        // The distance is y up and commands are y down. A distance of (2, -2) at scale 1.5 gives d
        // = (3, -3) and an offset of (3, 3): right and down on screen.
        std::vector<Vec2> offsets = {{d.x, -d.y}};
        if (s->IsOutline()) offsets = {{d.x, -d.y}, {-d.x, -d.y}, {d.x, d.y}, {-d.x, d.y}};
        for (Vec2 off : offsets)
            for (size_t i = first; i < list.cmds.size(); ++i) {
                DrawCmd copy = list.cmds[i];
                copy.gradient = false;
                copy.center = copy.center + off;
                copy.from = copy.from + off;
                copy.to = copy.to + off;
                // Either the command's own alpha or just the node's group alpha scales the effect
                // colour.
                float alpha = s->useGraphicAlpha ? copy.color.a : n.alpha;
                copy.color = s->effectColor;
                copy.color.a *= alpha;
                copies.push_back(std::move(copy));
            }
    }
    // Inserting at first draws the copies before the graphic's commands, which end up last in the
    // list. AddEffects relies on that to find them again.
    if (!copies.empty())
        list.cmds.insert(list.cmds.begin() + static_cast<std::ptrdiff_t>(first),
                         std::make_move_iterator(copies.begin()),
                         std::make_move_iterator(copies.end()));
}

// The screen box around a command (its rotation included).
Rect CmdBounds(const DrawCmd& c) {
    constexpr float kPi = 3.14159265358979f;
    float rad = c.rotation * kPi / 180.f;
    // Absolute values make the box right for a turn in any quadrant. A 100 x 40 command turned 90
    // degrees gives w = 40 and h = 100.
    float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    float w = c.size.x * cs + c.size.y * sn, h = c.size.x * sn + c.size.y * cs;
    return {c.center.x - w / 2, c.center.y - h / 2, w, h};
}

// A soft shadow of the commands a graphic just added (from first on): outside, layers behind
// them that together fall off over the blur; inset, rims inside plain shapes.
void AddSoftShadow(const UiSoftShadow& s, const UiNode& n, DrawList& list, size_t first) {
    float px = n.scale * n.m.Scale().y;  // screen pixels per canvas unit here
    float blur = std::max(s.size, 0.f) * px;
    // The part of the blur width that every layer covers; only the rest falls off. Spread 0 fades
    // from the edge, spread 1 puts all layers at the full width.
    float solid = blur * std::clamp(s.spread, 0.f, 1.f);
    Vec2 d = s.Offset() * px;
    Vec2 off{d.x, -d.y};
    auto shadowColour = [&](const DrawCmd& caster, int layers) {
        Color c = s.color;
        if (!s.ignoreCasterColor)
            c = Color(c.r * caster.color.r, c.g * caster.color.g, c.b * caster.color.b, c.a);
        c.a *= s.useCasterAlpha ? caster.color.a : n.alpha;
        // Every layer adds its share; where all of them overlap the shadow has its full alpha.
        c.a = 1 - std::pow(1 - std::clamp(c.a, 0.f, 0.999f), 1.f / static_cast<float>(layers));
        return c;
    };
    // Collected apart because caster refers into list.cmds, and inserting during the loop would
    // leave it dangling.
    std::vector<DrawCmd> behind, over;
    for (size_t i = first; i < list.cmds.size(); ++i) {
        const DrawCmd& caster = list.cmds[i];
        bool shape = caster.kind == DrawCmd::Kind::Rect || caster.kind == DrawCmd::Kind::Ellipse;
        if (s.inset) {
            // Pictures, texts and outlined shapes get no inset shadow.
            if (!shape || caster.thickness > 0) continue;
            // Rims growing inward, moved by the offset and cut to the shape's box.
            constexpr int kLayers = 6;
            Rect box = CmdBounds(caster);
            for (int k = 1; k <= kLayers; ++k) {
                DrawCmd rim = caster;
                rim.gradient = false;
                // Enlarging the rim by the whole offset keeps its outer edge outside the shape
                // after the move. With an offset of (3, 4), grow is 7, so even the side moved
                // inward by 4 stays 3 outside. The thickness adds grow back to reach the intended
                // depth.
                float grow = std::fabs(off.x) + std::fabs(off.y);
                rim.center = rim.center + off;
                rim.size = rim.size + Vec2{2 * grow, 2 * grow};
                if (rim.kind == DrawCmd::Kind::Rect) rim.cornerRadius += grow;
                rim.thickness = grow + solid + (blur - solid) * k / kLayers + 1;
                rim.color = shadowColour(caster, kLayers);
                // The clip hides the part of the rim outside the shape, and is cut by the caster's
                // own clip so that a mask above still holds.
                Rect clip = box;
                if (caster.clipped) {
                    float x0 = std::max(box.x, caster.clip.x), y0 = std::max(box.y, caster.clip.y);
                    float x1 = std::min(box.x + box.w, caster.clip.x + caster.clip.w);
                    float y1 = std::min(box.y + box.h, caster.clip.y + caster.clip.h);
                    clip = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                }
                rim.clipped = true;
                rim.clip = clip;
                over.push_back(std::move(rim));
            }
            continue;
        }
        if (shape) {
            // Layers growing outward: a plain shape grows exactly.
            constexpr int kLayers = 8;
            for (int k = 0; k < kLayers; ++k) {
                DrawCmd layer = caster;
                layer.gradient = false;
                // With blur 16 and spread 0.5, solid is 8 and the layers grow by 9, 10, up to 16
                // pixels. All overlap near the shape and only the last reaches the full blur.
                float grow = solid + (blur - solid) * (k + 1) / kLayers;
                layer.center = layer.center + off;
                // The size grows by grow on each side, so an outline needs twice that to spread
                // inward as well as outward.
                if (layer.thickness > 0) layer.thickness += 2 * grow;
                layer.size = layer.size + Vec2{2 * grow, 2 * grow};
                if (layer.kind == DrawCmd::Kind::Rect) layer.cornerRadius += grow;
                layer.color = shadowColour(caster, kLayers);
                behind.push_back(std::move(layer));
            }
        } else {
            // Pictures and texts: copies on rings around the offset point blur them.
            const float rings[3] = {solid + (blur - solid) / 3, solid + (blur - solid) * 2 / 3,
                                    blur};
            // One centre copy plus eight on each of three rings, 25 in all. The count sets each
            // copy's share of alpha, so it must match the loops below. With no spread and blur 9
            // the radii are 3, 6 and 9.
            constexpr int kLayers = 1 + 3 * 8;
            DrawCmd centre = caster;
            centre.gradient = false;
            centre.center = centre.center + off;
            centre.color = shadowColour(caster, kLayers);
            behind.push_back(centre);
            for (float r : rings)
                for (int a = 0; a < 8; ++a) {
                    float rad = 3.14159265358979f * a / 4;
                    DrawCmd copy = centre;
                    copy.center = copy.center + Vec2{std::cos(rad) * r, std::sin(rad) * r};
                    behind.push_back(std::move(copy));
                }
        }
    }
    if (!over.empty())
        list.cmds.insert(list.cmds.end(), std::make_move_iterator(over.begin()),
                         std::make_move_iterator(over.end()));
    if (!behind.empty())
        list.cmds.insert(list.cmds.begin() + static_cast<std::ptrdiff_t>(first),
                         std::make_move_iterator(behind.begin()),
                         std::make_move_iterator(behind.end()));
}

// The effects on a graphic's object applied to the commands it just added (from first on), in
// their order: outline, shadow, soft shadow, gradient, shine.
void AddEffects(const Object& o, const UiNode& n, DrawList& list, size_t first) {
    // Must run right after the graphic emitted, while its commands are still the tail of the list.
    if (first == list.cmds.size()) return;
    const UiSoftShadow* soft = nullptr;
    const UiGradient* gradient = nullptr;
    const UiShiny* shiny = nullptr;
    bool shadows = false;
    for (auto& c : o.components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (dynamic_cast<UiShadow*>(comp))
            shadows = true;
        else if (auto* s = dynamic_cast<UiSoftShadow*>(comp))
            soft = s;
        else if (auto* g = dynamic_cast<UiGradient*>(comp))
            gradient = g;
        else if (auto* h = dynamic_cast<UiShiny*>(comp))
            shiny = h;
    }
    // The graphic's own commands stay last of what the shadows put before them.
    size_t own = list.cmds.size() - first;
    if (shadows) AddShadows(o, n, list, first);
    // Counting back from the end finds the graphic's commands again. If two commands began at 10
    // and one plain shadow put two copies there, the size is 14 and at becomes 12. Starting the
    // soft shadow there keeps it from shadowing those copies.
    size_t at = list.cmds.size() - own;
    if (soft) {
        size_t before = list.cmds.size();
        AddSoftShadow(*soft, n, list, at);
        // Layers behind move the graphic's commands on; rims over it come after them.
        size_t added = list.cmds.size() - before;
        // Inset rims are appended after the graphic, so its start doesn't move.
        if (!soft->inset) at += added;
    }
    if (gradient) {
        Color corners[4];
        gradient->Corners(corners);
        // Only the graphic's own commands take the gradient; shadow copies keep their flat colour.
        for (size_t i = at; i < at + own; ++i) {
            list.cmds[i].gradient = true;
            std::copy(corners, corners + 4, list.cmds[i].corners);
        }
    }
    if (shiny) {
        double now = shiny->updateMode == 1 ? Time::unscaledTime() : Time::time();
        float band = shiny->BandAt(now);
        if (band >= -shiny->width / 2) {
            std::vector<DrawCmd> bands;
            for (size_t i = at; i < at + own; ++i) {
                DrawCmd b = list.cmds[i];
                if (b.kind == DrawCmd::Kind::Line) continue;
                // The copy may have just been given the gradient, which would replace the plain
                // white of the band.
                b.gradient = false;
                b.shine = true;
                b.shineAt = band;
                b.shineWidth = shiny->width;
                b.shineSoftness = shiny->softness;
                b.shineAngle = shiny->rotation;
                b.color = Color(1, 1, 1, std::clamp(shiny->brightness, 0.f, 1.f) * n.alpha);
                bands.push_back(std::move(b));
            }
            // The bands go straight over the graphic, and under any inset rims that follow it.
            list.cmds.insert(list.cmds.begin() + static_cast<std::ptrdiff_t>(at + own),
                             std::make_move_iterator(bands.begin()),
                             std::make_move_iterator(bands.end()));
        }
    }
}

void DrawNode(const Object& o, bool isRoot, const UiNode& parent, DrawList& list) {
    // An inactive object, or one waiting to be destroyed, hides its whole subtree.
    if (!o.activeSelf() || o.IsDestroyQueued()) return;
    UiNode n;
    NodeParts parts = Enter(o, isRoot, parent, n);
    if (n.alpha > 0) {
        for (auto& c : o.components())
            if (auto* g = Object::Cast<Graphic>(c.get()); g && g->enabled() && g->shown()) {
                size_t first = list.cmds.size();
                g->Emit(list, n);
                AddEffects(o, n, list, first);
                // Runs after the effects, so shadow and shine commands also carry the graphic they
                // belong to.
                for (size_t i = first; i < list.cmds.size(); ++i) list.cmds[i].source = g;
            }
    }
    if (o.childCount() == 0) return;
    // Applied after the object's own graphics, so a mask cuts its children but not itself. Nested
    // masks narrow the clip further.
    if (parts.mask) {
        Rect box = n.ScreenBounds(n.rect);
        n.clip = n.clipped ? Intersect(n.clip, box) : box;
        n.clipped = true;
    }
    for (int i = 0; i < o.childCount(); ++i) DrawNode(*o.GetChild(i), false, n, list);
}

void VisitNode(const Object& o, bool isRoot, const UiNode& parent,
               const std::function<void(const Object&, const UiNode&)>& fn) {
    if (!o.activeSelf() || o.IsDestroyQueued()) return;
    UiNode n;
    NodeParts parts = Enter(o, isRoot, parent, n);
    // Called before this object's own mask is applied, and also for objects whose alpha is 0,
    // which drawing leaves out.
    fn(o, n);
    if (parts.mask) {
        Rect box = n.ScreenBounds(n.rect);
        n.clip = n.clipped ? Intersect(n.clip, box) : box;
        n.clipped = true;
    }
    for (int i = 0; i < o.childCount(); ++i) VisitNode(*o.GetChild(i), false, n, fn);
}

// Walks in the reverse of drawing order, so the first hit is the topmost. Alpha isn't looked at: a
// fully faded graphic is still offered the point.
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
        auto* g = Object::Cast<Graphic>(comps[i].get());
        if (!g || !g->enabled() || !g->raycastTarget) continue;
        // The conversion is the same for every graphic of the object, so it is done once, and only
        // if one can be hit.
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
    // Written as a negation so that NaN is rejected too. The fallback is local: the public field
    // keeps its value.
    if (!(ref.x > 0 && ref.y > 0)) {
        if (!warned_)
            Log::Warning("Canvas: reference resolution must be positive; using 1080 x 1920");
        warned_ = true;
        ref = {1080, 1920};
    }
    // Without a screen size the logarithms and the callers' divisions by the scale would break
    // down.
    if (r.screenWidth <= 0 || r.screenHeight <= 0) return 1;
    float sw = static_cast<float>(r.screenWidth) / ref.x;
    float sh = static_cast<float>(r.screenHeight) / ref.y;
    // The smaller ratio fits both sides. A 1080 x 2400 screen with a 1080 x 1920 reference gives
    // min(1, 1.25) = 1, so the canvas is 1080 x 2400.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(sw, sh);
    // Blending logarithms treats halving and doubling alike: ratios 0.5 and 2 at match 0.5 give 1,
    // where a plain average would give 1.25.
    return std::exp2(Mathf::Lerp(std::log2(sw), std::log2(sh), matchWidthOrHeight));
}

Rect Canvas::SafeRect(float topDp, float bottomDp) const {
    const Renderer& r = GetRenderer();
    float s = scaleFactor();
    Rect safe = r.SafeArea();  // pixels, y down
    float dp = r.PixelsPerDp();
    float top = safe.y + std::max(topDp, 0.f) * dp;
    float bottom = safe.y + safe.h - std::max(bottomDp, 0.f) * dp;
    // Bands that together exceed the safe height meet midway, giving a rect of zero height instead
    // of a negative one.
    if (bottom < top) bottom = top = (top + bottom) / 2;
    float height = static_cast<float>(r.screenHeight);
    // The lower edge becomes y once flipped. With screen height 2400, bottom 2350, top 100 and
    // scale 1, y is 50 and the height 2250.
    return {safe.x / s, (height - bottom) / s, safe.w / s, (bottom - top) / s};
}

Vec2 Canvas::size() const {
    const Renderer& r = GetRenderer();
    float s = scaleFactor();
    return {static_cast<float>(r.screenWidth) / s, static_cast<float>(r.screenHeight) / s};
}

// Looks through every ancestor, not just the parent, so plain objects may stand between two
// canvases.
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
    // The outer canvas reaches this object in its own walk, so drawing here as well would show it
    // twice.
    if (!isRootCanvas()) return;
    DrawNode(object(), true, RootNode(), list);
}

void Canvas::Visit(const std::function<void(const Object&, const UiNode&)>& fn) const {
    if (!isRootCanvas()) return;
    VisitNode(object(), true, RootNode(), fn);
}

Graphic* Canvas::RaycastGraphic(Vec2 screen) const {
    // PickNode checks activeSelf from the canvas down, so an inactive ancestor above has to be
    // caught here.
    if (!isRootCanvas() || !object().activeInHierarchy()) return nullptr;
    return PickNode(object(), true, RootNode(), screen);
}

void Canvas::OnEnable() {
    Engine::Current().Service<UiService>().Add(this);
    // The order is passed as a function that reads sortingOrder when called, not as a fixed
    // number. Both functions hold this, so the drawer must be removed before the canvas goes away.
    drawer_ = GetRenderer().AddDrawer([this] { return kDrawOrderBase + sortingOrder; },
                                      [this](DrawList& l) { Draw(l); });
}

void Canvas::OnDisable() {
    GetRenderer().RemoveDrawer(drawer_);
    drawer_ = 0;
    // The service is looked up without assuming that it exists, unlike in OnEnable.
    if (auto* ui = Engine::Current().FindService<UiService>()) ui->Remove(this);
}

}  // namespace jam
