#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"

namespace jam {

// The triangles of a draw list's shapes, for any renderer that draws coloured, textured
// triangles (SDL's geometry on the desktop, WebGL in the browser), so every backend draws the
// same outlines, rings and shading. Coordinates are in the output's pixels: the list's own
// size times (sx, sy).
namespace mesh {

constexpr float kPi = 3.14159265358979f;

struct Rgba8 {
    uint8_t r, g, b, a;
};

inline Rgba8 ToRgba8(Color c) {
    return {Color::To8(c.r), Color::To8(c.g), Color::To8(c.b), Color::To8(c.a)};
}

// Places local box coordinates (origin at the box centre) on the output: rotation about the
// centre, then the list-to-output scale.
struct Placement {
    Vec2 center;
    float cs = 1, sn = 0;
    float sx = 1, sy = 1;
    Vec2 operator()(Vec2 p) const {
        float x = p.x * cs - p.y * sn + center.x;
        float y = p.x * sn + p.y * cs + center.y;
        return {x * sx, y * sy};
    }
};

inline Placement MakePlacement(Vec2 center, float degrees, float sx, float sy) {
    float rad = degrees * kPi / 180.f;
    return {center, std::cos(rad), std::sin(rad), sx, sy};
}

// Outline of a rounded rectangle around the origin, clockwise on screen. The point count
// depends only on `segments`, so an inset copy pairs point for point.
inline void RoundedRectPoints(float hw, float hh, float r, int segments, std::vector<Vec2>& out) {
    out.clear();
    r = std::clamp(r, 0.f, std::min(hw, hh));
    if (segments <= 0) {
        out = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        return;
    }
    const Vec2 centres[4] = {
        {hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
    for (int c = 0; c < 4; ++c) {
        float start = -90.f + 90.f * c;
        for (int i = 0; i <= segments; ++i) {
            float a = (start + 90.f * i / segments) * kPi / 180.f;
            out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    }
}

inline void EllipsePoints(float rx, float ry, int n, std::vector<Vec2>& out) {
    out.clear();
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        out.push_back({rx * std::cos(a), ry * std::sin(a)});
    }
}

inline bool Shaded(const DrawCmd& c) {
    return c.gradient || c.shine;
}

// Where a picture lands: the shown share (fillAmount) of the source from the left, and the
// output rectangle it fills (before the rotation about the box centre, `pivot` from dst's
// corner). Empty when nothing is drawn.
struct ImageQuad {
    bool draw = false;
    int srcW = 0;          // source pixels shown, from the left
    float x, y, w, h;      // output rectangle
    float pivotX, pivotY;  // the box centre, from the rectangle's top-left corner
};

inline ImageQuad PlaceImage(const DrawCmd& c, int pictureWidth, float sx, float sy) {
    ImageQuad q{};
    float f = std::clamp(c.fillAmount, 0.f, 1.f);
    if (f <= 0 || c.size.x <= 0 || c.size.y <= 0 || pictureWidth <= 0) return q;
    q.draw = true;
    q.srcW = std::clamp(static_cast<int>(std::lround(pictureWidth * f)), 1, pictureWidth);
    float hw = c.size.x / 2, hh = c.size.y / 2;
    q.x = (c.center.x - hw) * sx;
    q.y = (c.center.y - hh) * sy;
    q.w = c.size.x * f * sx;
    q.h = c.size.y * sy;
    q.pivotX = hw * sx;
    q.pivotY = hh * sy;
    return q;
}

// Where a text run of tw x th output pixels lands in its box: placed at its own size, so glyphs
// are not resampled; (cx, cy) is the rounded box centre it turns about.
struct TextQuad {
    float x, y, w, h;
    float cx, cy;
};

inline TextQuad PlaceText(const DrawCmd& c, float sx, float sy, float tw, float th) {
    float bw = c.size.x * sx;
    float x0 = c.align <= 0 ? -bw / 2 : c.align == 1 ? -tw / 2 : bw / 2 - tw;
    float cx = std::round(c.center.x * sx), cy = std::round(c.center.y * sy);
    float y0 = c.top ? -c.size.y * sy / 2 : -th / 2;
    return {std::round(cx + x0), std::round(cy + y0), tw, th, cx, cy};
}

// A NUL inside a text would cut it short in a font engine: the command up to it (in `copy`
// when it had one).
inline const DrawCmd& UpToNul(const DrawCmd& c, DrawCmd& copy) {
    if (c.text.find('\0') == std::string::npos) return c;
    copy = c;
    copy.text.resize(c.text.find('\0'));
    return copy;
}

// The text size a command asks for on this output, and its wrap width (0: no wrapping).
inline int TextPixels(const DrawCmd& c, float sy) {
    return std::clamp(static_cast<int>(std::lround(c.fontSize * sy)), 1, 512);
}
inline int TextWrapWidth(const DrawCmd& c, float sx) {
    return c.wrap ? std::max(1, static_cast<int>(c.size.x * sx)) : 0;
}

// The textures a presenter keeps, of its own kind Tex: one per picture (made again when the
// picture's version changes; a freed picture's address that comes back for a new one is told
// apart by the weak owner) and one per text run (text, size, boldness, wrap width and, when
// wrapped, alignment). One not drawn for kKeepFrames frames is released.
template <class Tex>
class PresenterTextures {
public:
    static constexpr uint64_t kKeepFrames = 30;
    struct Text {
        Tex tex{};
        int w = 0, h = 0;
        int inkX = 0, inkY = 0, inkW = 0, inkH = 0;  // the glyphs' own pixels in the texture
        uint64_t lastUsed = 0;
    };

    // The frame being drawn: textures used in it are kept.
    void NextFrame() { ++frame_; }

    // The picture's texture, made by make(picture) when missing (drop(tex) releases a stale
    // one first). A malformed picture is logged once and gives Tex{}.
    template <class Make, class Drop>
    Tex ForPicture(const std::shared_ptr<Picture>& pic, Make make, Drop drop) {
        auto it = pictures_.find(pic.get());
        if (it != pictures_.end() &&
            (it->second.version != pic->version || it->second.owner.lock() != pic)) {
            if (it->second.tex) drop(it->second.tex);
            pictures_.erase(it);
            it = pictures_.end();
        }
        if (it == pictures_.end()) {
            PictureEntry e;
            e.owner = pic;
            e.version = pic->version;
            size_t need =
                static_cast<size_t>(std::max(pic->width, 0)) * std::max(pic->height, 0) * 4;
            if (pic->width <= 0 || pic->height <= 0 || pic->rgba.size() < need)
                Log::Warning("picture '" + pic->name + "' is not drawn: " +
                             std::to_string(pic->width) + " x " + std::to_string(pic->height) +
                             " with " + std::to_string(pic->rgba.size()) + " bytes of pixels");
            else
                e.tex = make(*pic);
            it = pictures_.emplace(pic.get(), std::move(e)).first;
        }
        it->second.lastUsed = frame_;
        return it->second.tex;
    }

    // The text run's texture, made by make(align, text) when missing (align 0..2).
    template <class Make>
    const Text& ForText(const DrawCmd& c, int px, int wrapWidth, Make make) {
        int align = std::clamp(c.align, 0, 2);
        Key key{c.text, px, c.bold, wrapWidth, wrapWidth > 0 ? align : 0};
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            Text t;
            make(align, t);
            it = texts_.emplace(std::move(key), t).first;
        }
        it->second.lastUsed = frame_;
        return it->second;
    }

    template <class Drop>
    void Evict(Drop drop) {
        for (auto it = pictures_.begin(); it != pictures_.end();) {
            if (frame_ - it->second.lastUsed > kKeepFrames || it->second.owner.expired()) {
                if (it->second.tex) drop(it->second.tex);
                it = pictures_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (frame_ - it->second.lastUsed > kKeepFrames) {
                if (it->second.tex) drop(it->second.tex);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Every texture dropped.
    template <class Drop>
    void Clear(Drop drop) {
        for (auto& [k, p] : pictures_)
            if (p.tex) drop(p.tex);
        for (auto& [k, t] : texts_)
            if (t.tex) drop(t.tex);
        pictures_.clear();
        texts_.clear();
    }

    size_t pictures() const { return pictures_.size(); }
    size_t texts() const { return texts_.size(); }

private:
    struct PictureEntry {
        std::weak_ptr<Picture> owner;
        uint64_t version = 0;
        Tex tex{};  // Tex{}: the picture is malformed (logged once)
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, bool, int, int>;
    std::unordered_map<const Picture*, PictureEntry> pictures_;
    std::map<Key, Text> texts_;
    uint64_t frame_ = 0;
};

// Builds the triangles of one shape at a time into `verts` and `indices` and hands them to the
// renderer through Derived::SubmitShape(bool additive) (a band of light is added, not blended).
// Vertex is the renderer's own aggregate {{x, y}, {r, g, b, a}, {u, v}}.
template <class Vertex, class Derived>
class ShapeMesher {
public:
    float sx = 1, sy = 1;  // list-to-output scale of the frame being drawn
    std::vector<Vertex> verts;
    std::vector<int> indices;

    void DrawRect(const DrawCmd& c) {
        float hw = c.size.x / 2, hh = c.size.y / 2;
        if (hw <= 0 || hh <= 0) return;
        Placement at = MakePlacement(c.center, c.rotation, sx, sy);
        float r = std::clamp(c.cornerRadius, 0.f, std::min(hw, hh));
        int seg = ArcSegments(r);
        RoundedRectPoints(hw, hh, r, seg, outer_);
        float t = c.thickness;
        if (t <= 0 || t >= std::min(hw, hh)) {
            if (Shaded(c))
                FillShaded(c, hw, hh, at);
            else
                FillPolygon(outer_, at, ToRgba8(c.color));
            return;
        }
        RoundedRectPoints(hw - t, hh - t, std::max(r - t, 0.f), seg, inner_);
        // An inner corner of radius 0 still needs the same point count as the outer arc.
        if (inner_.size() != outer_.size()) {
            inner_.clear();
            Vec2 corners[4] = {
                {hw - t, -hh + t}, {hw - t, hh - t}, {-hw + t, hh - t}, {-hw + t, -hh + t}};
            for (auto& k : corners)
                for (int i = 0; i <= seg; ++i) inner_.push_back(k);
        }
        FillRing(outer_, inner_, at, ToRgba8(c.color));
    }

    void DrawEllipse(const DrawCmd& c) {
        float rx = c.size.x / 2, ry = c.size.y / 2;
        if (rx <= 0 || ry <= 0) return;
        Placement at = MakePlacement(c.center, c.rotation, sx, sy);
        float perimeter = 2 * kPi * std::max(rx * sx, ry * sy);
        int n = std::clamp(static_cast<int>(perimeter / 4), 16, 128);
        EllipsePoints(rx, ry, n, outer_);
        float t = c.thickness;
        if (t <= 0 || t >= std::min(rx, ry)) {
            if (Shaded(c))
                FillShaded(c, rx, ry, at);
            else
                FillPolygon(outer_, at, ToRgba8(c.color));
            return;
        }
        EllipsePoints(rx - t, ry - t, n, inner_);
        FillRing(outer_, inner_, at, ToRgba8(c.color));
    }

    void DrawLine(const DrawCmd& c) {
        Vec2 d = c.to - c.from;
        float len = d.Length();
        if (len <= 0) return;
        float half = std::max(c.thickness, 1.f) / 2;
        Vec2 n = Vec2{-d.y, d.x} * (half / len);
        Placement at = MakePlacement({0, 0}, 0, sx, sy);
        Rgba8 col = ToRgba8(c.color);
        verts.clear();
        verts.push_back(V(at(c.from + n), col));
        verts.push_back(V(at(c.to + n), col));
        verts.push_back(V(at(c.to - n), col));
        verts.push_back(V(at(c.from - n), col));
        indices = {0, 1, 2, 0, 2, 3};
        Self().SubmitShape(false);
    }

    // Every command of the list in order, each in its clip: Derived's SetClip(command),
    // DrawImage(command) and DrawText(command), and the mesher's shapes.
    void DrawCommands(const DrawList& list) {
        for (const DrawCmd& c : list.cmds) {
            if (c.color.a <= 0) continue;
            Self().SetClip(c);
            switch (c.kind) {
                case DrawCmd::Kind::Rect:
                    DrawRect(c);
                    break;
                case DrawCmd::Kind::Ellipse:
                    DrawEllipse(c);
                    break;
                case DrawCmd::Kind::Line:
                    DrawLine(c);
                    break;
                case DrawCmd::Kind::Image:
                    Self().DrawImage(c);
                    break;
                case DrawCmd::Kind::Text:
                    Self().DrawText(c);
                    break;
            }
        }
    }

    // The size a text is drawn at: as asked (px), or for a fitted one the largest that fits
    // its box, not below its minimum; fits(px, boxW, boxH) tells. Found once per text and box.
    template <class Fits>
    int FittedPixels(const DrawCmd& c, int px, int wrapWidth, Fits fits) {
        if (!c.fit) return px;
        const int boxW = std::max(1, static_cast<int>(c.size.x * sx));
        const int boxH = std::max(1, static_cast<int>(c.size.y * sy));
        int lo = std::clamp(static_cast<int>(std::lround(c.minFontSize * sy)), 1, px);
        FitKey key{c.text, px, c.bold, wrapWidth > 0 ? wrapWidth : -boxW, boxH, lo};
        if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
        if (fitted_.size() >= kMaxFitted) fitted_.clear();
        int best = px;
        if (!fits(px, boxW, boxH)) {
            best = lo;
            int hi = px - 1;
            while (lo <= hi) {  // the largest size in [lo, hi] that fits
                int mid = (lo + hi) / 2;
                if (fits(mid, boxW, boxH)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
        }
        fitted_[key] = best;
        return best;
    }

    // The integer output rectangle (x, y, w, h) of a command's clip.
    void ClipPixels(const DrawCmd& c, int (&r)[4]) const {
        r[0] = static_cast<int>(std::floor(c.clip.x * sx));
        r[1] = static_cast<int>(std::floor(c.clip.y * sy));
        r[2] = static_cast<int>(std::ceil(std::max(c.clip.w, 0.f) * sx));
        r[3] = static_cast<int>(std::ceil(std::max(c.clip.h, 0.f) * sy));
    }

    // A texture over a grid of cells, each vertex shaded: a picture or a text with a gradient or
    // a band of light. place(a, b) gives the output point of the grid point (a, b in 0..1), with
    // texture coordinates u0..u1 across and 0..1 down. The caller submits it with its texture.
    template <class Place>
    void ShadedTextureGrid(float u1, const DrawCmd& c, Place place) {
        const int n = c.shine ? 16 : 4;
        verts.clear();
        indices.clear();
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                float a = static_cast<float>(i) / n, b = static_cast<float>(j) / n;
                Vec2 p = place(a, b);
                verts.push_back(V(p, ToRgba8(c.ShadeAt(a, b)), a * u1, b));
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                int k = j * (n + 1) + i;
                indices.insert(indices.end(), {k, k + 1, k + n + 2, k, k + n + 2, k + n + 1});
            }
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }

    static Vertex V(Vec2 p, Rgba8 c, float u = 0, float v = 0) {
        return Vertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {u, v}};
    }

    static int ArcSegments(float r) {
        return r < 0.5f ? 0 : std::clamp(static_cast<int>(r / 3), 3, 16);
    }

    // While a shaded command (a gradient or a band of light) is drawn, the colour of each vertex
    // comes from the command at that point of its box (half sizes shadeHw_, shadeHh_).
    Rgba8 ColourAt(Vec2 local, Rgba8 flat) const {
        if (!shade_) return flat;
        float u = std::clamp((local.x + shadeHw_) / (2 * shadeHw_), 0.f, 1.f);
        float v = std::clamp((local.y + shadeHh_) / (2 * shadeHh_), 0.f, 1.f);
        return ToRgba8(shade_->ShadeAt(u, v));
    }

    // A shaded shape drawn as rings from its centre out, so a band of light across it is sampled
    // inside it as well as on its edge.
    void FillShadedPolygon(const std::vector<Vec2>& outline, const Placement& at, Rgba8 color) {
        const bool band = shade_ && shade_->shine;
        const int rings = band ? 12 : 1;
        // A band needs points along the straight sides too, not only at the corners.
        const std::vector<Vec2>* ptsp = &outline;
        if (band) {
            dense_.clear();
            float step = std::max(shadeHw_, shadeHh_) / 10;
            for (size_t i = 0; i < outline.size(); ++i) {
                Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
                int parts = std::max(1, static_cast<int>(std::ceil((b - a).Length() / step)));
                for (int k = 0; k < parts; ++k)
                    dense_.push_back(a + (b - a) * (static_cast<float>(k) / parts));
            }
            ptsp = &dense_;
        }
        const std::vector<Vec2>& pts = *ptsp;
        verts.clear();
        indices.clear();
        int n = static_cast<int>(pts.size());
        verts.push_back(V(at({0, 0}), ColourAt({0, 0}, color)));
        for (int r = 1; r <= rings; ++r) {
            float k = static_cast<float>(r) / rings;
            for (auto& p : pts) verts.push_back(V(at(p * k), ColourAt(p * k, color)));
        }
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            indices.insert(indices.end(), {0, 1 + i, 1 + j});
            for (int r = 1; r < rings; ++r) {
                int a0 = 1 + (r - 1) * n + i, a1 = 1 + (r - 1) * n + j;
                int b0 = 1 + r * n + i, b1 = 1 + r * n + j;
                indices.insert(indices.end(), {a0, b0, b1, a0, b1, a1});
            }
        }
        Self().SubmitShape(band);
    }

    void FillPolygon(const std::vector<Vec2>& pts, const Placement& at, Rgba8 color) {
        verts.clear();
        indices.clear();
        verts.push_back(V(at({0, 0}), color));
        for (auto& p : pts) verts.push_back(V(at(p), color));
        int n = static_cast<int>(pts.size());
        for (int i = 0; i < n; ++i) {
            indices.push_back(0);
            indices.push_back(1 + i);
            indices.push_back(1 + (i + 1) % n);
        }
        Self().SubmitShape(false);
    }

    void FillRing(const std::vector<Vec2>& out, const std::vector<Vec2>& in, const Placement& at,
                  Rgba8 color) {
        verts.clear();
        indices.clear();
        int n = static_cast<int>(out.size());
        for (int i = 0; i < n; ++i) {
            verts.push_back(V(at(out[i]), color));
            verts.push_back(V(at(in[i]), color));
        }
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * j, i1 = 2 * j + 1;
            indices.insert(indices.end(), {o0, o1, i0, i0, o1, i1});
        }
        Self().SubmitShape(false);
    }

    // The filled outline in outer_, shaded by the command; a band of light is added.
    void FillShaded(const DrawCmd& c, float hw, float hh, const Placement& at) {
        shade_ = &c;
        shadeHw_ = hw;
        shadeHh_ = hh;
        FillShadedPolygon(outer_, at, ToRgba8(c.color));
        shade_ = nullptr;
    }

    const DrawCmd* shade_ = nullptr;
    float shadeHw_ = 1, shadeHh_ = 1;
    std::vector<Vec2> outer_, inner_, dense_;
    // The size a fitted text was drawn at: text, size asked, bold, wrap width (one line: minus
    // the box width), box height, smallest size. Forgotten as a whole when it grows large.
    using FitKey = std::tuple<std::string, int, bool, int, int, int>;
    static constexpr size_t kMaxFitted = 4096;
    std::map<FitKey, int> fitted_;
};

}  // namespace mesh

}  // namespace jam
