/*
 * Draws one frame of the engine and looks for layout faults in its texts, controls and board
 * pieces. LookAtFrame collects the draw list once, presents variants of it (the world alone, the
 * frame without text, the full frame) and combines the differences between those pictures with the
 * boxes of the objects and with test taps. The full frame has to be presented last, because text
 * positions are asked from the presenter afterwards, and controls are judged before texts, which
 * are tested against the live ones. What lies behind a dialogue or an overlay is counted but not
 * judged. Thumbnail and WriteContactSheet turn pictures into a single PNG with the failures boxed
 * in red.
 */
#include "platform/backend/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/backend/SoftwareScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiService.h"

namespace jam {

namespace {

using Kind = LayoutFinding::Kind;

// Screen boxes here have x, y at the top-left corner.
Rect Meet(const Rect& a, const Rect& b) {
    // Boxes that do not touch give a size of 0, never a negative one: 0 to 10 and 20 to 30 give x
    // 20 and w 0. Callers can multiply w by h without a check.
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
Rect Union(const Rect& a, const Rect& b) {
    // An empty box adds nothing, so a union can be built up from an empty Rect without its corner
    // stretching the result.
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
bool Empty(const Rect& r) {
    // Half a pixel or less in either direction counts as nothing, so slivers from rounding do not
    // become findings.
    return r.w <= 0.5f || r.h <= 0.5f;
}
// How far `inner` reaches past `outer`, the largest of its four sides (0: inside).
float Overrun(const Rect& inner, const Rect& outer) {
    // For example, an inner box from 10 to 50 in an outer one from 0 to 45 gives 5. The 0 in the
    // list keeps the result from going negative when there is room on each side.
    return std::max({outer.x - inner.x, outer.y - inner.y, inner.x + inner.w - (outer.x + outer.w),
                     inner.y + inner.h - (outer.y + outer.h), 0.f});
}
// The upright box round a rotated command: 100 x 20 turned by 90 degrees gives 20 x 100. The
// absolute values make it hold for any angle, and the result goes from centre to corner form.
Rect CmdBox(const DrawCmd& c) {
    float rad = c.rotation * 3.14159265f / 180.f;
    float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    float w = c.size.x * cs + c.size.y * sn, h = c.size.x * sn + c.size.y * cs;
    return {c.center.x - w / 2, c.center.y - h / 2, w, h};
}

// Names from the root down, joined with '/'; a null object gives an empty path.
std::string PathOf(const Object* o) {
    std::string path;
    for (; o; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
    return path;
}

std::string Quoted(const std::string& text) {
    // Longer texts keep 37 bytes and three dots, 40 in all. Line breaks become spaces so that a
    // finding stays on one line.
    std::string t = text.size() > 40 ? text.substr(0, 37) + "..." : text;
    for (char& ch : t)
        if (ch == '\n') ch = ' ';
    return "\"" + t + "\"";
}

// Takes doubles only, so counts are printed with %.0f too. Values the format does not use are
// ignored, and the result is cut at 159 characters.
std::string Format(const char* fmt, double a, double b = 0, double c = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

// The sum of two pixels' channel differences (0 to 765).
int ChannelDiff(const uint8_t* a, const uint8_t* b) {
    // Alpha is not compared.
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The pixels of a picture an area covers: columns x0 to x1 and rows y0 to y1, ends excluded.
struct PixelSpan {
    int x0, y0, x1, y1;
};
PixelSpan PixelsOf(const Picture& p, const Rect& area) {
    // Rounds outwards, so a pixel that is partly covered counts: x 10.2 with width 5 gives columns
    // 10 to 16, end excluded. An area off the picture gives a start at or past the end, and loops
    // over it do not run.
    return {std::max(0, static_cast<int>(std::floor(area.x))),
            std::max(0, static_cast<int>(std::floor(area.y))),
            std::min(p.width, static_cast<int>(std::ceil(area.x + area.w))),
            std::min(p.height, static_cast<int>(std::ceil(area.y + area.h)))};
}

// The contrast of a text as the player sees it: at the pixels the text changes most (its
// letters' cores, where it changes them at least 85 % as much as anywhere), the drawn colour
// against what is there without any text; the share `low` of those pixels may fall below the
// result. Returns 0 when the text changes nothing.
float TextContrast(const Picture& with, const Picture& without, const Rect& area, float low) {
    const auto [x0, y0, x1, y1] = PixelsOf(with, area);
    // First pass: the largest change anywhere in the area, which sets the scale for the second
    // pass.
    int most = 0;
    const auto diff = ChannelDiff;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) most = std::max(most, diff(with.At(x, y), without.At(x, y)));
    // A change below 12 of 765 counts as no text at all.
    if (most < 12) return 0;
    // The test diff * 20 >= most * 17 is the 85 % in whole numbers: with a most of 400, pixels
    // from 340 up count. Fainter ones are the soft edges of letters and would pull the ratio down.
    std::vector<float> ratios;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (diff(with.At(x, y), without.At(x, y)) * 20 >= most * 17)
                ratios.push_back(ContrastRatio(with.At(x, y), without.At(x, y)));
    if (ratios.empty()) return 0;
    // With 11 ratios and a low of 0.2, k is 2: the third smallest is returned and two may lie
    // below it. nth_element puts that one in place without sorting the rest.
    size_t k = static_cast<size_t>(low * static_cast<float>(ratios.size() - 1));
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(k), ratios.end());
    return ratios[k];
}

// An object with the node its canvas gave for it in this frame. The pointer is not owned and is
// used only within one look.
struct Seen {
    const Object* object;
    UiNode node;
};

// A board piece: a world collider the pointer's ray reaches whose object takes a press or a drop.
struct BoardPiece {
    const Object* object;
    // The highest role among the object's active components.
    Component::PointerRole role;
    Rect box;  // on screen
};

std::vector<BoardPiece> PiecesInView() {
    std::vector<BoardPiece> pieces;
    const Camera* cam = Camera::main.get();
    // Without an active main camera there is no way to place the board on the screen, so no pieces
    // are reported.
    if (!cam || !cam->isActiveAndEnabled()) return pieces;
    for (Collider* c : Object::FindComponents<Collider>()) {
        if (!c->enabled() || !c->object().activeInHierarchy()) continue;
        // A collider on a layer the pointer's ray does not test can take no press or drop.
        if (!LayerMask::Contains(PhysicsWorld::kPointerMask, c->EffectiveLayer())) continue;
        auto role = Component::PointerRole::None;
        // Depends on the order of the PointerRole enum: None has to be the lowest, and the larger
        // role wins when components differ.
        for (auto& comp : c->object().components())
            if (comp->isActiveAndEnabled()) role = std::max(role, comp->pointerRole());
        if (role == Component::PointerRole::None) continue;
        // The camera looks straight down: the volume's footprint is what shows.
        const Shape shape = c->WorldShape();
        // The low corner in the world need not be the top-left one on screen, hence the minimum
        // and the absolute difference below.
        const Vec2 a = cam->WorldToScreenPoint(shape.lo), b = cam->WorldToScreenPoint(shape.hi);
        Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                 std::fabs(b.y - a.y)};
        // An object takes presses wherever any of its volumes is (its body and a tap area
        // round it): one piece, the box round them all.
        auto same = std::find_if(pieces.begin(), pieces.end(),
                                 [&](const BoardPiece& p) { return p.object == &c->object(); });
        // The role needs no merging, as it comes from the object's components and is the same for
        // each of its colliders.
        if (same == pieces.end()) {
            pieces.push_back({&c->object(), role, box});
            continue;
        }
        const float x0 = std::min(same->box.x, box.x), y0 = std::min(same->box.y, box.y);
        same->box = {x0, y0, std::max(same->box.x + same->box.w, box.x + box.w) - x0,
                     std::max(same->box.y + same->box.h, box.y + box.h) - y0};
    }
    return pieces;
}

// Where the canvases and banners draw over `box`: the pixels they change plainly (by more than
// a faint tint), outside `skip`; their bounding box, and their share of the box.
Rect DrawnOver(const Picture& full, const Picture& world, const Rect& box,
               const std::vector<Rect>& skip, float& share) {
    const auto [x0, y0, x1, y1] = PixelsOf(full, box);
    int changed = 0, all = 0;
    // Starts inside out, so the first changed pixel sets all four sides.
    int cx0 = x1, cy0 = y1, cx1 = x0, cy1 = y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // A pixel belongs to a skipped box when its centre does.
            const Vec2 p{x + 0.5f, y + 0.5f};
            if (std::any_of(skip.begin(), skip.end(), [&](const Rect& r) { return r.Contains(p); }))
                continue;
            // Skipped pixels are left out of the total as well, so the share is of what remains of
            // the box.
            ++all;
            if (ChannelDiff(full.At(x, y), world.At(x, y)) < 60) continue;
            ++changed;
            cx0 = std::min(cx0, x);
            cy0 = std::min(cy0, y);
            // The end is excluded, so a single changed pixel gives a width of 1.
            cx1 = std::max(cx1, x + 1);
            cy1 = std::max(cy1, y + 1);
        }
    // When the skipped boxes take up everything there is nothing to divide by, and the share is 0.
    share = all ? static_cast<float>(changed) / static_cast<float>(all) : 0.f;
    if (!changed) return {};
    return {static_cast<float>(cx0), static_cast<float>(cy0), static_cast<float>(cx1 - cx0),
            static_cast<float>(cy1 - cy0)};
}

}  // namespace

// There is no default case, so a compiler can warn when a new Kind has no text here; until then it
// would show as \"?\".
const char* KindName(LayoutFinding::Kind k) {
    switch (k) {
        case Kind::TextOutOfBox:
            return "text out of its box";
        case Kind::TextOffScreen:
            return "text off screen";
        case Kind::TextUnderBanner:
            return "text under a banner";
        case Kind::TextOverControl:
            return "text over a control";
        case Kind::Contrast:
            return "low contrast";
        case Kind::OutsideSafeArea:
            return "control outside the safe area";
        case Kind::UnderBanner:
            return "control under a banner band";
        case Kind::Covered:
            return "control covered";
        case Kind::TooSmall:
            return "control too small";
        case Kind::PieceOutsideSafeArea:
            return "board piece outside the safe area";
        case Kind::PieceUnderBanner:
            return "board piece under a banner band";
        case Kind::PieceUnderUi:
            return "board piece under the UI";
        case Kind::PieceCovered:
            return "board piece covered";
        case Kind::PieceTooSmall:
            return "board piece too small";
    }
    return "?";
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black and white: (1 + 0.05) / (0 +
// 0.05). The order of the two pixels does not matter, and alpha is ignored.
float ContrastRatio(const uint8_t* a, const uint8_t* b) {
    // Each channel made linear once: a grey's luminance is its channels' linear value.
    static const auto linear = [] {
        // Built on the first call and kept, since this runs for many pixels of each text.
        std::array<float, 256> t{};
        for (int v = 0; v < 256; ++v) {
            float c = static_cast<float>(v) / 255.f;
            t[static_cast<size_t>(v)] = Color(c, c, c).RelativeLuminance();
        }
        return t;
    }();
    auto lum = [&](const uint8_t* p) {
        // The weights add up to 1, so a grey gets exactly its table value, up to rounding.
        return 0.2126f * linear[p[0]] + 0.7152f * linear[p[1]] + 0.0722f * linear[p[2]];
    };
    float la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// With `contrastOnly` only the contrast of texts is judged: no pieces or controls are gathered and
// the box checks are skipped. The modals are still needed, to leave out texts behind a dialogue.
LayoutLook LookAtFrame(SoftwareScreen& screen, const LayoutRules& rules, bool contrastOnly) {
    LayoutLook look;
    Renderer& renderer = GetRenderer();
    UiService& ui = Engine::Current().Service<UiService>();
    const DrawList full = renderer.Collect();
    const Rect screenBox{0, 0, static_cast<float>(full.width), static_cast<float>(full.height)};
    const float screenArea = screenBox.w * screenBox.h;
    const Rect safe = renderer.SafeArea();
    const float dp = renderer.PixelsPerDp();
    // An inch is 160 dp or 72 points, so at 3 pixels per dp a point is 3 * 160 / 72, about 6.7
    // pixels.
    const float pointPixels = dp * 160.f / 72.f;
    auto add = [&](Kind k, std::string what, std::string detail, Rect box) {
        look.findings.push_back({k, std::move(what), std::move(detail), box});
    };

    // Where each graphic starts drawing.
    std::map<const void*, size_t> firstCmd;
    // emplace leaves an entry that is already there, so each source keeps the index of its first
    // command.
    for (size_t i = 0; i < full.cmds.size(); ++i)
        if (full.cmds[i].source) firstCmd.emplace(full.cmds[i].source, i);
    constexpr size_t kNever = static_cast<size_t>(-1);
    size_t firstCanvasCmd = kNever;  // the world draws before every canvas
    // Stays kNever when no command has a source; the whole list then counts as the world.
    for (const auto& [source, index] : firstCmd) firstCanvasCmd = std::min(firstCanvasCmd, index);
    // kNever means that the graphic drew nothing in this frame, though it may still take taps.
    auto drawnAt = [&](const void* g) {
        auto it = firstCmd.find(g);
        return it == firstCmd.end() ? kNever : it->second;
    };

    // Every canvas's objects as drawn.
    std::vector<Seen> seen;
    for (Canvas* c : Object::FindComponents<Canvas>()) {
        if (!c->enabled() || !c->object().activeInHierarchy() || !c->isRootCanvas()) continue;
        c->Visit([&](const Object& o, const UiNode& n) { seen.push_back({&o, n}); });
    }

    // Full-screen layers that take taps (a dialogue's dim): what is drawn before one of them is
    // behind a dialogue. One that draws nothing counts as over everything.
    std::vector<size_t> modals;
    for (const Seen& s : seen) {
        if (!s.node.blocksRaycasts) continue;
        for (auto& comp : s.object->components()) {
            auto* g = Object::Cast<Graphic>(comp.get());
            if (!g || !g->enabled() || !g->raycastTarget) continue;
            Rect b = Meet(s.node.ScreenBounds(s.node.rect), screenBox);
            // A layer counts as full screen from 90 % of the screen's area, measured after cutting
            // off what sticks out. On 1080 x 1920 that is 1,866,240 pixels.
            if (b.w * b.h >= 0.9f * screenArea) modals.push_back(drawnAt(g));
        }
    }
    auto behindModal = [&](size_t index) {
        if (rules.overlayUp) return true;  // the canvases are all under the overlay
        // Something is behind a layer that starts drawing after it: with a dim at command 40,
        // command 12 is behind and 41 is not. For a layer that draws nothing, whatever was drawn
        // is behind it.
        for (size_t m : modals)
            if (m != kNever ? m > index : index != kNever) return true;
        return false;
    };

    // The world draws first: with a dialogue's dim anywhere, the board is behind it.
    std::vector<BoardPiece> pieces;
    if (!contrastOnly) pieces = PiecesInView();
    // Index 0 stands for the world as a whole. The pieces are dropped before the world is
    // rendered, which saves that pass.
    if (!pieces.empty() && behindModal(0)) {
        look.behindModal += static_cast<int>(pieces.size());
        pieces.clear();
    }
    Picture worldOnly;  // the frame without the canvases and what draws after them
    if (!pieces.empty()) {
        DrawList world = full;
        // With no canvas commands firstCanvasCmd is kNever, and the minimum keeps the full list.
        world.cmds.resize(std::min(world.cmds.size(), firstCanvasCmd));
        screen.Present(world);
        worldOnly = screen.Snapshot();
    }
    DrawList bare = full;
    // Takes out the texts of the world and of banners too, so this picture shows what lies behind
    // any text of the frame.
    bare.cmds.erase(std::remove_if(bare.cmds.begin(), bare.cmds.end(),
                                   [](const DrawCmd& c) { return c.kind == DrawCmd::Kind::Text; }),
                    bare.cmds.end());
    screen.Present(bare);
    const Picture without = screen.Snapshot();
    screen.Present(full);  // last, so text placements below are those of the full frame
    look.picture = screen.Snapshot();
    SdlPresenter* presenter = screen.presenter();
    // Text cannot be placed without a presenter, so the look ends with its picture but without
    // findings.
    if (!presenter) return look;

    struct Control {
        std::string name;
        // Null for a target from the rules that belongs to no object.
        const Object* object;
        Rect box;  // its touch area as it shows (clipped)
        // Set when part of its area is cut off by a clip; its size as shown is then not its own,
        // and it is spared the size check.
        bool clipped;
        size_t drawnAt;     // its first graphic's first command
        bool live = false;  // part of the screen looked at (not behind a dialogue)
    };
    std::vector<Control> controls;
    // Under an overlay no control is gathered, so texts are not tested against any either.
    if (!contrastOnly && !rules.overlayUp) {
        for (const Seen& s : seen) {
            auto* sel = s.object->GetComponent<Selectable>();
            if (!sel || !sel->enabled() || !sel->IsInteractable()) continue;
            // A control faded below 5 % is treated as not there.
            if (!s.node.interactable || !s.node.blocksRaycasts || s.node.alpha < 0.05f) continue;
            Rect area;
            bool clipped = false;
            size_t first = kNever;
            for (const Seen& d : seen) {
                // The touch area is gathered from the control's own graphics and those of its
                // children, since a label or icon below it can take the tap for it.
                if (d.object != s.object && !d.object->IsChildOf(s.object)) continue;
                if (!d.node.blocksRaycasts) continue;
                for (auto& comp : d.object->components()) {
                    auto* g = Object::Cast<Graphic>(comp.get());
                    if (!g || !g->enabled() || !g->raycastTarget) continue;
                    // Leaves out graphics that hand their taps to another object, such as a button
                    // nested inside this one.
                    if (UiService::ReceiverFor(*g) != s.object) continue;
                    first = std::min(first, drawnAt(g));
                    Rect b = d.node.ScreenBounds(d.node.rect);
                    if (d.node.clipped) {
                        Rect cut = Meet(b, d.node.clip);
                        // Half a pixel of difference is put down to rounding and does not count as
                        // clipped.
                        clipped = clipped || cut.w < b.w - 0.5f || cut.h < b.h - 0.5f;
                        b = cut;
                    }
                    if (!Empty(b)) area = Union(area, b);
                }
            }
            // Nothing of it shows, for instance when it is scrolled out of its clip.
            if (Empty(area)) continue;
            controls.push_back({PathOf(s.object), s.object, area, clipped, first});
        }
        // These have no object to compare a tap with, so they skip the dialogue and tap tests
        // below but go through the same position and size checks.
        for (const auto& t : rules.otherTargets)
            controls.push_back({t.name, nullptr, t.box, false, kNever});
    }

    // Controls: a grid of taps over each tells what takes them.
    for (Control& c : controls) {
        if (c.object) {
            if (behindModal(c.drawnAt)) {  // the screen's own controls under a dialogue
                ++look.behindModal;
                continue;
            }
            int own = 0;
            std::map<const Object*, int> others;
            // Taps fall on the centres of a 5 x 5 grid: across a width of 100 at 10, 30, 50, 70
            // and 90, so the edges themselves are not tested.
            constexpr int kGrid = 5;
            for (int i = 0; i < kGrid; ++i)
                for (int j = 0; j < kGrid; ++j) {
                    Vec2 p{c.box.x + c.box.w * (i + 0.5f) / kGrid,
                           c.box.y + c.box.h * (j + 0.5f) / kGrid};
                    Graphic* g = ui.RaycastGraphic(p);
                    Object* taker = g ? UiService::ReceiverFor(*g) : nullptr;
                    // The receiver is compared, not the graphic hit, so a tap on the control's own
                    // label counts as its own. A tap that nothing takes counts for neither side.
                    if (taker == c.object)
                        ++own;
                    else if (taker)
                        ++others[taker];
                }
            if (!others.empty()) {
                // One tap taken by something else is enough for a finding; the object that takes
                // the most is named.
                auto most = std::max_element(others.begin(), others.end(),
                                             [](auto& a, auto& b) { return a.second < b.second; });
                add(Kind::Covered, c.name,
                    Format("%.0f of 25 taps go to ", most->second) + PathOf(most->first), c.box);
            } else if (own == 0) {
                continue;  // nothing of it takes a tap where it shows: not a control here
            }
        }
        ++look.controls;
        // Only now is it known to be part of the screen looked at. The text checks below skip
        // controls without this mark.
        c.live = true;
        // Up to one pixel past the edge is tolerated.
        float out = Overrun(c.box, safe);
        if (out > 1)
            add(Kind::OutsideSafeArea, c.name,
                Format("reaches %.0f px (%.0f dp) past the safe area", out, out / dp), c.box);
        for (const Rect& band : rules.bannerBands) {
            Rect m = Meet(c.box, band);
            if (!Empty(m))
                add(Kind::UnderBanner, c.name,
                    Format("%.0f x %.0f px of it under a banner", m.w, m.h), c.box);
        }
        for (const Rect& band : rules.bannersShown) {
            Rect m = Meet(c.box, band);
            if (!Empty(m))
                add(Kind::UnderBanner, c.name,
                    Format("%.0f x %.0f px of it under a shown banner", m.w, m.h), c.box);
        }
        // Half a pixel of slack for rounding: a least size of 48 dp at 3 pixels per dp asks for
        // 143.5 pixels, not 144.
        const float least = rules.minTargetDp * dp - 0.5f;
        if (!c.clipped && (c.box.w < least || c.box.h < least))
            add(Kind::TooSmall, c.name,
                Format("%.0f x %.0f dp, below %.0f each way", c.box.w / dp, c.box.h / dp,
                       rules.minTargetDp),
                c.box);
    }

    // Board pieces: where they show, what takes the taps over them, what is drawn over them.
    Camera* cam = Camera::main.get();
    // Holds a value only once look.smallPieces is above 0.
    float smallestSide = 0;
    std::vector<Rect> bannerPixels;  // with their frames' anti-aliased edges
    // Three pixels wider on each side, so the soft rim of a banner is not taken for UI drawn over
    // a piece.
    for (const Rect& b : rules.bannersShown)
        bannerPixels.push_back({b.x - 3, b.y - 3, b.w + 6, b.h + 6});
    for (const BoardPiece& piece : pieces) {
        ++look.pieces;
        const std::string name = PathOf(piece.object);
        // A piece that only takes drops is tested neither against other pieces nor for its size.
        const bool press = piece.role == Component::PointerRole::Press;
        const Rect& box = piece.box;
        float out = Overrun(box, safe);
        if (out > 1)
            add(Kind::PieceOutsideSafeArea, name,
                Format("reaches %.0f px (%.0f dp) past the safe area", out, out / dp), box);
        // Once, for the largest part under a banner's band or a banner.
        Rect under;
        for (const auto* bands : {&rules.bannerBands, &rules.bannersShown})
            for (const Rect& band : *bands)
                if (Rect m = Meet(box, band); m.w * m.h > under.w * under.h) under = m;
        if (!Empty(under))
            add(Kind::PieceUnderBanner, name,
                Format("%.0f x %.0f px of it under a banner", under.w, under.h), box);
        // 25 taps over the part on screen: a control or, for a piece that takes presses,
        // another piece nearer the camera may take them.
        const Rect shown = Meet(box, screenBox);
        // Counted by path, so different objects with the same path add up to one entry.
        std::map<std::string, int> others;
        constexpr int kGrid = 5;
        // A piece that is wholly off the screen gets no taps.
        for (int i = 0; i < kGrid && !Empty(shown); ++i)
            for (int j = 0; j < kGrid; ++j) {
                const Vec2 p{shown.x + shown.w * (i + 0.5f) / kGrid,
                             shown.y + shown.h * (j + 0.5f) / kGrid};
                // The UI is asked first, and a point it takes is not tried against the board.
                if (Graphic* g = ui.RaycastGraphic(p)) {
                    Object* taker = UiService::ReceiverFor(*g);
                    // A graphic without a receiver is counted too, under its own path, because the
                    // UI ray stops at it.
                    ++others[PathOf(taker ? taker : &g->object())];
                    continue;
                }
                if (!press || !cam) continue;
                auto hit = Physics::PointerRaycast(cam->ScreenPointToRay(p));
                // A hit on a child of the piece still counts as the piece.
                if (hit && hit->object != piece.object && !hit->object->IsChildOf(piece.object))
                    ++others[PathOf(hit->object)];
            }
        if (!others.empty()) {
            auto most = std::max_element(others.begin(), others.end(),
                                         [](auto& a, auto& b) { return a.second < b.second; });
            add(Kind::PieceCovered, name,
                Format("%.0f of 25 taps go to ", most->second) + most->first, box);
        }
        // Drawn over it: banners are found above; any other picture the canvases draw over it.
        float share = 0;
        const Rect over = DrawnOver(look.picture, worldOnly, shown, bannerPixels, share);
        // Up to 1 % of changed pixels is let pass: 100 pixels of a 100 x 100 box.
        if (share > 0.01f) {
            // The pixels do not say who drew them, so the graphic whose box overlaps the changed
            // area most is named. On a tie the >= picks the one visited last, and without a match
            // the finding names nobody.
            const Object* top = nullptr;
            float most = 0;
            for (const Seen& s : seen)
                for (auto& comp : s.object->components()) {
                    auto* g = Object::Cast<Graphic>(comp.get());
                    if (!g || !g->enabled() || drawnAt(g) == kNever) continue;
                    Rect m = Meet(s.node.ScreenBounds(s.node.rect), over);
                    if (m.w * m.h >= most && !Empty(m)) {
                        most = m.w * m.h;
                        top = s.object;
                    }
                }
            add(Kind::PieceUnderUi, name,
                Format("%.0f %% of it drawn over", 100.0 * share) +
                    (top ? " by " + PathOf(top) : std::string()),
                over);
        }
        // Two limits: below `least` a piece is a finding, between `least` and `aim` it is only
        // counted and the smallest is remembered. With 48 and 24 dp, a piece of 30 dp is counted
        // and one of 20 is reported.
        const float aim = rules.minTargetDp * dp - 0.5f, least = rules.minPieceDp * dp - 0.5f;
        const float side = std::min(box.w, box.h);
        if (!press || side >= aim) continue;
        const std::string size = Format("%.0f x %.0f dp", box.w / dp, box.h / dp);
        if (side < least) {
            add(Kind::PieceTooSmall, name, size + Format(", below %.0f each way", rules.minPieceDp),
                box);
        } else if (++look.smallPieces == 1 || side < smallestSide) {
            smallestSide = side;
            look.smallestPiece = name + ": " + size;
        }
    }

    // Texts.
    for (size_t i = 0; i < full.cmds.size(); ++i) {
        const DrawCmd& cmd = full.cmds[i];
        if (cmd.kind != DrawCmd::Kind::Text || cmd.color.a < 0.05f) continue;
        // A text of blanks alone has no ink to judge.
        if (cmd.text.find_first_not_of(" \t\n") == std::string::npos) continue;
        // Asks where the glyphs landed in the frame presented last, which is why the full list had
        // to go last above.
        SdlPresenter::TextPlacement at = presenter->PlaceText(cmd);
        if (!at.drawn) continue;
        // Only the ink that survives the clip is judged, so a line scrolled out of view is
        // skipped.
        Rect ink = cmd.clipped ? Meet(at.ink, cmd.clip) : at.ink;
        if (Empty(ink)) continue;
        // The source of a text is taken to be a Graphic. Texts of the world, of banners and of ads
        // come without one, and the checks below use that to tell them apart.
        const Graphic* owner = static_cast<const Graphic*>(cmd.source);
        const Object* ownerObject = owner ? &owner->object() : nullptr;
        std::string name =
            ownerObject ? PathOf(ownerObject) + " " + Quoted(cmd.text) : Quoted(cmd.text);
        // A text that lies within a shown banner, give or take a pixel, is treated as the banner's
        // own.
        bool inBanner = false;
        for (const Rect& b : rules.bannersShown) inBanner = inBanner || Overrun(ink, b) < 1;
        // Under a full-screen ad lies everything but the ad's own texts: the world, the
        // canvases and the banners. Under a dialogue, what was drawn before its dim.
        const bool world = i < firstCanvasCmd;
        const bool behind = rules.overlayUp ? (owner || world || inBanner) : behindModal(i);
        if (behind) {
            ++look.behindModal;
            continue;
        }
        ++look.texts;
        bool hidden = false;
        for (const Rect& b : rules.bannersShown)
            if (owner && !Empty(Meet(ink, b))) {  // a banner's own text is not under it
                hidden = true;
                if (!contrastOnly) add(Kind::TextUnderBanner, name, "a banner covers it", ink);
            }
        if (!contrastOnly) {
            Rect box = CmdBox(cmd);
            // The ink was cut by the clip, so the box is cut the same way before the two are
            // compared.
            if (cmd.clipped) box = Meet(box, cmd.clip);
            // A text of no width (a world label at its anchor) has no box to keep to.
            float out = cmd.size.x < 1 ? 0.f : Overrun(ink, box);
            if (out > 1.5f)
                add(Kind::TextOutOfBox, name, Format("glyphs run %.0f px past its box", out), ink);
            float off = Overrun(ink, screenBox);
            if (off > 0.5f)
                add(Kind::TextOffScreen, name, Format("glyphs run %.0f px off the screen", off),
                    ink);
            for (const Control& c : controls) {
                if (!c.live || !owner) continue;  // a banner's or an ad's own text: not laid out
                if (c.object && ownerObject &&
                    (ownerObject == c.object || ownerObject->IsChildOf(c.object)))
                    continue;
                Rect m = Meet(ink, c.box);
                // Overlaps of up to 2 pixels in either direction are ignored.
                if (m.w > 2 && m.h > 2) add(Kind::TextOverControl, name, "runs over " + c.name, m);
            }
        }
        // The pixels there show the banner, so a contrast measured on them would not be that of
        // this text.
        if (hidden) continue;
        // The size as drawn, after any shrinking by the presenter, decides which limit applies: 40
        // pixels at 3 pixels per dp are 6 points.
        const float points = at.pixels / pointPixels;
        const float need = points >= rules.largeTextPoints ? rules.largeContrast : rules.contrast;
        // A fifth of the core pixels may fall below the result, so a small bright spot behind a
        // letter does not decide it. A text that changes nothing gets 0 and fails any limit above
        // that.
        const float ratio = TextContrast(look.picture, without, ink, 0.2f);
        if (ratio < need)
            add(Kind::Contrast, name,
                Format("%.2f:1 at %.0f pt, needs %.1f:1", ratio, points, need), ink);
    }
    return look;
}

// Scales by averaging the source pixels that fall on each target pixel. A picture or width without
// size gives an empty picture.
Picture Thumbnail(const Picture& full, int width) {
    Picture t;
    if (full.width <= 0 || full.height <= 0 || width <= 0) return t;
    t.width = width;
    // Keeps the proportions, but never less than one row for a very wide picture.
    t.height = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(full.height) * width / full.width)));
    t.rgba.resize(static_cast<size_t>(t.width) * t.height * 4);
    for (int y = 0; y < t.height; ++y) {
        // The source rows of target row y: from 1920 rows down to 480, row 2 averages rows 8 to
        // 11. The sy0 + 1 gives each target row at least one source row when the picture is
        // enlarged, so n is never 0 below.
        int sy0 = y * full.height / t.height,
            sy1 = std::max(sy0 + 1, (y + 1) * full.height / t.height);
        for (int x = 0; x < t.width; ++x) {
            int sx0 = x * full.width / t.width,
                sx1 = std::max(sx0 + 1, (x + 1) * full.width / t.width);
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (int yy = sy0; yy < sy1; ++yy)
                for (int xx = sx0; xx < sx1; ++xx, ++n) {
                    const uint8_t* p = full.At(xx, yy);
                    for (int k = 0; k < 4; ++k) sum[k] += p[k];
                }
            uint8_t* q = t.At(x, y);
            // The division rounds down; alpha is averaged like the colours.
            for (int k = 0; k < 4; ++k) q[k] = static_cast<uint8_t>(sum[k] / n);
        }
    }
    return t;
}

// Returns false when there are no entries, when the sheet cannot be set up or when the PNG cannot
// be saved.
bool WriteContactSheet(const std::string& path, const std::string& title,
                       const std::vector<SheetEntry>& entries, const std::string& assetsDir,
                       int columns) {
    if (entries.empty()) return false;
    // No more columns than entries, so the sheet has no empty columns, and at least one, because
    // the row count divides by it.
    columns = std::max(1, std::min(columns, static_cast<int>(entries.size())));
    int cellW = 0, cellH = 0;
    // Each cell is as large as the largest thumbnail, so pictures of different shapes still line
    // up.
    for (const auto& e : entries) {
        cellW = std::max(cellW, e.thumb.width);
        cellH = std::max(cellH, e.thumb.height);
    }
    const int pad = 16, caption = 44, head = 90;
    // Rounds up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    // One gap to the left of each column and one after the last: 3 cells of 270 give 16 + 3 * 286
    // = 874.
    const int W = pad + columns * (cellW + pad), H = head + rows * (cellH + caption + pad) + pad;
    SoftwareScreen sheet(W, H, SdlPresenter::DefaultFonts(assetsDir));
    if (!sheet.ok()) return false;
    DrawList list;
    list.width = W;
    list.height = H;
    list.clearColor = Color::Rgb(0xeceff1);
    const Color red = Color::Rgb(0xe00000);
    auto text = [&](Vec2 at, Vec2 size, const std::string& s, float px, Color c, int align) {
        DrawCmd t;
        t.kind = DrawCmd::Kind::Text;
        t.center = at;
        t.size = size;
        t.text = s;
        t.fontSize = px;
        // Long titles and names may shrink to fit their box, but not below size 10.
        t.fit = true;
        t.minFontSize = 10;
        t.align = align;
        t.color = c;
        list.Add(t);
    };
    text({W / 2.f, head / 2.f}, {W - 2.f * pad, head - 20.f}, title, 40, Color::Rgb(0x263238), 1);
    // Keeps the copies alive until the list has been presented at the end.
    std::vector<std::shared_ptr<Picture>> pictures;
    for (size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& e = entries[i];
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        float x = static_cast<float>(pad + col * (cellW + pad));
        float y = static_cast<float>(head + row * (cellH + caption + pad));
        // A copy, because the name is set on it and the entries are const.
        auto pic = std::make_shared<Picture>(e.thumb);
        pic->name = e.name;
        pictures.push_back(pic);
        DrawCmd img;
        img.kind = DrawCmd::Kind::Image;
        img.picture = pic;
        img.size = {static_cast<float>(e.thumb.width), static_cast<float>(e.thumb.height)};
        img.center = {x + img.size.x / 2, y + img.size.y / 2};
        list.Add(img);
        for (const Rect& f : e.failures) {
            DrawCmd box;
            box.kind = DrawCmd::Kind::Rect;
            // Failure boxes are in pixels of the full frame and `scale` brings them to the
            // thumbnail. At 0.25 a box 8 wide would be 2, so it is widened to 4 to stay visible.
            box.size = {std::max(4.f, f.w * e.scale), std::max(4.f, f.h * e.scale)};
            box.center = {x + (f.x + f.w / 2) * e.scale, y + (f.y + f.h / 2) * e.scale};
            box.thickness = 3;
            box.color = red;
            list.Add(box);
        }
        DrawCmd frame;
        frame.kind = DrawCmd::Kind::Rect;
        frame.center = img.center;
        // Three pixels outside the picture on each side. An entry with failures gets a thick red
        // frame and a red caption, so it stands out even when its boxes are tiny.
        frame.size = img.size + Vec2{6, 6};
        frame.thickness = e.failures.empty() ? 1 : 5;
        frame.color = e.failures.empty() ? Color::Rgb(0x90a4ae) : red;
        list.Add(frame);
        text({x + img.size.x / 2, y + e.thumb.height + caption / 2.f}, {img.size.x, caption - 8.f},
             e.name, 26, e.failures.empty() ? Color::Rgb(0x263238) : red, 1);
    }
    sheet.Present(list);
    return sheet.SavePng(path);
}

}  // namespace jam
