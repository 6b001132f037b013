#include "platform/backend/SdlPresenter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

namespace jam {

namespace {

// Textures not drawn for this many frames are released.
constexpr uint64_t kKeepFrames = 30;
constexpr float kPi = 3.14159265358979f;

SDL_Color ToSdl(Color c) {
    return {Color::To8(c.r), Color::To8(c.g), Color::To8(c.b), Color::To8(c.a)};
}

// Places local box coordinates (origin at the box centre) on the output: rotation about the
// centre, then the list-to-output scale.
struct Placement {
    Vec2 center;
    float cs = 1, sn = 0;
    float sx = 1, sy = 1;
    SDL_FPoint operator()(Vec2 p) const {
        float x = p.x * cs - p.y * sn + center.x;
        float y = p.x * sn + p.y * cs + center.y;
        return {x * sx, y * sy};
    }
};

Placement MakePlacement(Vec2 center, float degrees, float sx, float sy) {
    float rad = degrees * kPi / 180.f;
    return {center, std::cos(rad), std::sin(rad), sx, sy};
}

// Outline of a rounded rectangle or an ellipse around the origin, clockwise on screen. The
// point count depends only on `segments`, so an inset copy pairs point for point.
void RoundedRectPoints(float hw, float hh, float r, int segments, std::vector<Vec2>& out) {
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

void EllipsePoints(float rx, float ry, int n, std::vector<Vec2>& out) {
    out.clear();
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        out.push_back({rx * std::cos(a), ry * std::sin(a)});
    }
}

}  // namespace

struct SdlPresenter::Impl {
    SDL_Renderer* renderer;
    Fonts fonts;
    bool ttfReady = false;
    bool software = false;
    uint64_t frame = 0;
    float sx = 1, sy = 1;

    struct PictureTex {
        std::weak_ptr<Picture> owner;
        uint64_t version = 0;
        SDL_Texture* tex = nullptr;  // null: the picture is malformed (logged once)
        uint64_t lastUsed = 0;
    };
    std::unordered_map<const Picture*, PictureTex> pictures;

    struct TextTex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        SDL_Rect ink{0, 0, 0, 0};  // the glyphs' own pixels within the texture
        uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, int, int>;  // text, size, bold, wrap, align
    std::map<TextKey, TextTex> texts;
    // The size a fitted text was drawn at: text, size asked, bold, wrap width (one line: minus
    // the box width), box height, smallest size. Forgotten as a whole when it grows large.
    using FitKey = std::tuple<std::string, int, bool, int, int, int>;
    std::map<FitKey, int> fitted;
    static constexpr size_t kMaxFitted = 4096;

    std::map<std::pair<int, bool>, TTF_Font*> fontCache;
    std::set<std::string> missingFonts;

    std::vector<Vec2> outer, inner, dense;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;

    Impl(SDL_Renderer* r, Fonts f) : renderer(r), fonts(std::move(f)) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0)
            software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (TTF_Init() == 0)
            ttfReady = true;
        else
            Log::Error(std::string("text is not drawn: font engine failed to start: ") +
                       TTF_GetError());
    }

    ~Impl() {
        for (auto& [k, p] : pictures)
            if (p.tex) SDL_DestroyTexture(p.tex);
        for (auto& [k, t] : texts)
            if (t.tex) SDL_DestroyTexture(t.tex);
        for (auto& [k, f] : fontCache)
            if (f) TTF_CloseFont(f);
        if (ttfReady) TTF_Quit();
    }

    void Submit(SDL_Texture* tex = nullptr) {
        if (verts.empty()) return;
        int nv = static_cast<int>(verts.size());
        if (!software) {
            SDL_RenderGeometry(renderer, tex, verts.data(), nv, indices.data(),
                               static_cast<int>(indices.size()));
            return;
        }
        // SDL's software path merges neighbouring triangles it takes for a rectangle and gets
        // some rotated ones wrong (a quarter of a 45-degree square goes missing); one triangle
        // per call keeps it exact.
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            SDL_RenderGeometry(renderer, tex, verts.data(), nv, indices.data() + i, 3);
    }

    // While a shaded command (a gradient or a band of light) is drawn, the colour of each vertex
    // comes from the command at that point of its box (half sizes shadeHw, shadeHh).
    const DrawCmd* shade = nullptr;
    float shadeHw = 1, shadeHh = 1;

    static bool Shaded(const DrawCmd& c) { return c.gradient || c.shine; }

    SDL_Color ColourAt(Vec2 local, SDL_Color flat) const {
        if (!shade) return flat;
        float u = std::clamp((local.x + shadeHw) / (2 * shadeHw), 0.f, 1.f);
        float v = std::clamp((local.y + shadeHh) / (2 * shadeHh), 0.f, 1.f);
        return ToSdl(shade->ShadeAt(u, v));
    }

    // A shaded shape drawn as rings from its centre out, so a band of light across it is sampled
    // inside it as well as on its edge.
    void FillShadedPolygon(const std::vector<Vec2>& outline, const Placement& at, SDL_Color color) {
        const bool band = shade && shade->shine;
        const int rings = band ? 12 : 1;
        // A band needs points along the straight sides too, not only at the corners.
        const std::vector<Vec2>* ptsp = &outline;
        if (band) {
            dense.clear();
            float step = std::max(shadeHw, shadeHh) / 10;
            for (size_t i = 0; i < outline.size(); ++i) {
                Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
                int parts = std::max(1, static_cast<int>(std::ceil((b - a).Length() / step)));
                for (int k = 0; k < parts; ++k)
                    dense.push_back(a + (b - a) * (static_cast<float>(k) / parts));
            }
            ptsp = &dense;
        }
        const std::vector<Vec2>& pts = *ptsp;
        verts.clear();
        indices.clear();
        int n = static_cast<int>(pts.size());
        verts.push_back({at({0, 0}), ColourAt({0, 0}, color), {0, 0}});
        for (int r = 1; r <= rings; ++r) {
            float k = static_cast<float>(r) / rings;
            for (auto& p : pts) verts.push_back({at(p * k), ColourAt(p * k, color), {0, 0}});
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
        Submit();
    }

    // A texture over a grid of cells, each vertex shaded: a picture or a text with a gradient or
    // a band of light. place(a, b) gives the output point of the grid point (a, b in 0..1), with
    // texture coordinates u0..u1 across and 0..1 down.
    template <class Place>
    void DrawShadedTexture(SDL_Texture* tex, float u1, const DrawCmd& c, Place place) {
        const int n = c.shine ? 16 : 4;
        verts.clear();
        indices.clear();
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                float a = static_cast<float>(i) / n, b = static_cast<float>(j) / n;
                verts.push_back({place(a, b), ToSdl(c.ShadeAt(a, b)), {a * u1, b}});
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                int k = j * (n + 1) + i;
                indices.insert(indices.end(), {k, k + 1, k + n + 2, k, k + n + 2, k + n + 1});
            }
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        if (c.shine) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
        Submit(tex);
        if (c.shine) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }

    void CopyRotated(SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst, SDL_FPoint pivot,
                     float degrees, Color color) {
        SDL_Color c = ToSdl(color);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyExF(renderer, tex, src, &dst, degrees, &pivot, SDL_FLIP_NONE);
    }

    void FillPolygon(const std::vector<Vec2>& pts, const Placement& at, SDL_Color color) {
        verts.clear();
        indices.clear();
        verts.push_back({at({0, 0}), color, {0, 0}});
        for (auto& p : pts) verts.push_back({at(p), color, {0, 0}});
        int n = static_cast<int>(pts.size());
        for (int i = 0; i < n; ++i) {
            indices.push_back(0);
            indices.push_back(1 + i);
            indices.push_back(1 + (i + 1) % n);
        }
        Submit();
    }

    void FillRing(const std::vector<Vec2>& out, const std::vector<Vec2>& in, const Placement& at,
                  SDL_Color color) {
        verts.clear();
        indices.clear();
        int n = static_cast<int>(out.size());
        for (int i = 0; i < n; ++i) {
            verts.push_back({at(out[i]), color, {0, 0}});
            verts.push_back({at(in[i]), color, {0, 0}});
        }
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * j, i1 = 2 * j + 1;
            indices.insert(indices.end(), {o0, o1, i0, i0, o1, i1});
        }
        Submit();
    }

    // The filled outline in `outer`, shaded by the command; a band of light is added.
    void FillShaded(const DrawCmd& c, float hw, float hh, const Placement& at) {
        shade = &c;
        shadeHw = hw;
        shadeHh = hh;
        if (c.shine) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
        FillShadedPolygon(outer, at, ToSdl(c.color));
        if (c.shine) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        shade = nullptr;
    }

    static int ArcSegments(float r) {
        return r < 0.5f ? 0 : std::clamp(static_cast<int>(r / 3), 3, 16);
    }

    void DrawRect(const DrawCmd& c) {
        float hw = c.size.x / 2, hh = c.size.y / 2;
        if (hw <= 0 || hh <= 0) return;
        Placement at = MakePlacement(c.center, c.rotation, sx, sy);
        float r = std::clamp(c.cornerRadius, 0.f, std::min(hw, hh));
        int seg = ArcSegments(r);
        RoundedRectPoints(hw, hh, r, seg, outer);
        float t = c.thickness;
        if (t <= 0 || t >= std::min(hw, hh)) {
            if (Shaded(c))
                FillShaded(c, hw, hh, at);
            else
                FillPolygon(outer, at, ToSdl(c.color));
            return;
        }
        RoundedRectPoints(hw - t, hh - t, std::max(r - t, 0.f), seg, inner);
        // An inner corner of radius 0 still needs the same point count as the outer arc.
        if (inner.size() != outer.size()) {
            inner.clear();
            Vec2 corners[4] = {
                {hw - t, -hh + t}, {hw - t, hh - t}, {-hw + t, hh - t}, {-hw + t, -hh + t}};
            for (auto& k : corners)
                for (int i = 0; i <= seg; ++i) inner.push_back(k);
        }
        FillRing(outer, inner, at, ToSdl(c.color));
    }

    void DrawEllipse(const DrawCmd& c) {
        float rx = c.size.x / 2, ry = c.size.y / 2;
        if (rx <= 0 || ry <= 0) return;
        Placement at = MakePlacement(c.center, c.rotation, sx, sy);
        float perimeter = 2 * kPi * std::max(rx * sx, ry * sy);
        int n = std::clamp(static_cast<int>(perimeter / 4), 16, 128);
        EllipsePoints(rx, ry, n, outer);
        float t = c.thickness;
        if (t <= 0 || t >= std::min(rx, ry)) {
            if (Shaded(c))
                FillShaded(c, rx, ry, at);
            else
                FillPolygon(outer, at, ToSdl(c.color));
            return;
        }
        EllipsePoints(rx - t, ry - t, n, inner);
        FillRing(outer, inner, at, ToSdl(c.color));
    }

    void DrawLine(const DrawCmd& c) {
        Vec2 d = c.to - c.from;
        float len = d.Length();
        if (len <= 0) return;
        float half = std::max(c.thickness, 1.f) / 2;
        Vec2 n = Vec2{-d.y, d.x} * (half / len);
        Placement at = MakePlacement({0, 0}, 0, sx, sy);
        SDL_Color col = ToSdl(c.color);
        verts.clear();
        verts.push_back({at(c.from + n), col, {0, 0}});
        verts.push_back({at(c.to + n), col, {0, 0}});
        verts.push_back({at(c.to - n), col, {0, 0}});
        verts.push_back({at(c.from - n), col, {0, 0}});
        indices = {0, 1, 2, 0, 2, 3};
        Submit();
    }

    SDL_Texture* PictureTexture(const std::shared_ptr<Picture>& pic) {
        auto it = pictures.find(pic.get());
        // A freed picture's address may come back for a new one: the weak owner tells them apart.
        if (it != pictures.end() &&
            (it->second.version != pic->version || it->second.owner.lock() != pic)) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            pictures.erase(it);
            it = pictures.end();
        }
        if (it == pictures.end()) {
            PictureTex e;
            e.owner = pic;
            e.version = pic->version;
            size_t need =
                static_cast<size_t>(std::max(pic->width, 0)) * std::max(pic->height, 0) * 4;
            if (pic->width <= 0 || pic->height <= 0 || pic->rgba.size() < need) {
                Log::Warning("picture '" + pic->name + "' is not drawn: " +
                             std::to_string(pic->width) + " x " + std::to_string(pic->height) +
                             " with " + std::to_string(pic->rgba.size()) + " bytes of pixels");
            } else {
                e.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, pic->width, pic->height);
                if (e.tex) {
                    SDL_UpdateTexture(e.tex, nullptr, pic->rgba.data(), pic->width * 4);
                    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
                } else {
                    Log::Warning("picture '" + pic->name + "' is not drawn: " + SDL_GetError());
                }
            }
            it = pictures.emplace(pic.get(), std::move(e)).first;
        }
        it->second.lastUsed = frame;
        return it->second.tex;
    }

    void DrawImage(const DrawCmd& c) {
        if (!c.picture) return;
        float f = std::clamp(c.fillAmount, 0.f, 1.f);
        if (f <= 0 || c.size.x <= 0 || c.size.y <= 0) return;
        SDL_Texture* tex = PictureTexture(c.picture);
        if (!tex) return;
        const Picture& pic = *c.picture;
        SDL_Rect src{0, 0, std::clamp(static_cast<int>(std::lround(pic.width * f)), 1, pic.width),
                     pic.height};
        float hw = c.size.x / 2, hh = c.size.y / 2;
        if (Shaded(c)) {
            Placement at = MakePlacement(c.center, c.rotation, sx, sy);
            float u1 = static_cast<float>(src.w) / static_cast<float>(pic.width);
            DrawShadedTexture(tex, u1, c, [&](float a, float b) {
                return at({-hw + 2 * hw * f * a, -hh + 2 * hh * b});
            });
            return;
        }
        SDL_FRect dst{(c.center.x - hw) * sx, (c.center.y - hh) * sy, c.size.x * f * sx,
                      c.size.y * sy};
        // The crop turns with the whole box, so the pivot is the box centre, not the crop's.
        CopyRotated(tex, &src, dst, {hw * sx, hh * sy}, c.rotation, c.color);
    }

    TTF_Font* Font(int px, bool bold) {
        auto key = std::make_pair(px, bold);
        auto it = fontCache.find(key);
        if (it != fontCache.end()) return it->second;
        const std::string& path = bold ? fonts.bold() : fonts.regular();
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        if (!f && missingFonts.insert(path).second)
            Log::Error("text is not drawn: cannot open font '" + path + "': " + TTF_GetError());
        fontCache[key] = f;
        return f;
    }

    // The box of the pixels with any alpha in a 32-bit surface of blended glyphs.
    static SDL_Rect InkOf(SDL_Surface* s) {
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        if (SDL_LockSurface(s) != 0) return {0, 0, s->w, s->h};
        const Uint32 amask = s->format->Amask;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if (row[x] & amask) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        }
        SDL_UnlockSurface(s);
        if (x1 < 0) return {0, 0, 0, 0};
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    SDL_Surface* RenderText(const DrawCmd& c, int px, int wrapWidth, int align) {
        TTF_Font* font = Font(px, c.bold);
        if (!font) return nullptr;
        SDL_Color white{255, 255, 255, 255};
        if (wrapWidth > 0) {
            TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                       : TTF_WRAPPED_ALIGN_RIGHT);
            return TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), white,
                                                  static_cast<Uint32>(wrapWidth));
        }
        return TTF_RenderUTF8_Blended(font, c.text.c_str(), white);
    }

    const TextTex* TextTexture(const DrawCmd& c, int px, int wrapWidth) {
        int align = std::clamp(c.align, 0, 2);
        TextKey key{c.text, px, c.bold, wrapWidth, wrapWidth > 0 ? align : 0};
        auto it = texts.find(key);
        if (it == texts.end()) {
            TextTex e;
            if (SDL_Surface* s = RenderText(c, px, wrapWidth, align)) {
                e.tex = SDL_CreateTextureFromSurface(renderer, s);
                e.w = s->w;
                e.h = s->h;
                e.ink = InkOf(s);
                SDL_FreeSurface(s);
                if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
            }
            it = texts.emplace(std::move(key), e).first;
        }
        it->second.lastUsed = frame;
        return &it->second;
    }

    // Whether the text at px pixels fits a box boxW x boxH: one line within both, wrapped lines
    // within its height.
    bool Fits(const DrawCmd& c, int px, int wrapWidth, int boxW, int boxH) {
        TTF_Font* font = Font(px, c.bold);
        if (!font) return true;
        if (wrapWidth == 0) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, c.text.c_str(), &w, &h) != 0) return true;
            // Bold letters stand out a little past their advance.
            return w + px / 12 <= boxW && h <= boxH;
        }
        return TextTexture(c, px, wrapWidth)->h <= boxH;
    }

    // The size a text is drawn at: as asked, or for a fitted one the largest that fits its box
    // (not below its minimum), found once per text and box.
    int DrawnPixels(const DrawCmd& c, int px, int wrapWidth) {
        if (!c.fit) return px;
        const int boxW = std::max(1, static_cast<int>(c.size.x * sx));
        const int boxH = std::max(1, static_cast<int>(c.size.y * sy));
        int lo = std::clamp(static_cast<int>(std::lround(c.minFontSize * sy)), 1, px);
        FitKey key{c.text, px, c.bold, wrapWidth > 0 ? wrapWidth : -boxW, boxH, lo};
        if (auto it = fitted.find(key); it != fitted.end()) return it->second;
        if (fitted.size() >= kMaxFitted) fitted.clear();
        int best = px;
        if (!Fits(c, px, wrapWidth, boxW, boxH)) {
            best = lo;
            int hi = px - 1;
            while (lo <= hi) {  // the largest size in [lo, hi] that fits
                int mid = (lo + hi) / 2;
                if (Fits(c, mid, wrapWidth, boxW, boxH)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
        }
        fitted[key] = best;
        return best;
    }

    // Where a text command's texture goes in output pixels, and the texture; null when nothing
    // is drawn.
    const TextTex* PlaceText(const DrawCmd& c, SDL_FRect& dst, int& px) {
        if (c.text.empty() || !ttfReady) return nullptr;
        // Rendered at output resolution so scaled screens keep sharp glyphs.
        px = std::clamp(static_cast<int>(std::lround(c.fontSize * sy)), 1, 512);
        int wrapWidth = c.wrap ? std::max(1, static_cast<int>(c.size.x * sx)) : 0;
        px = DrawnPixels(c, px, wrapWidth);
        const TextTex* t = TextTexture(c, px, wrapWidth);
        if (!t || !t->tex) return nullptr;
        // Placed in output pixels at the texture's own size, so glyphs are not resampled.
        float bw = c.size.x * sx;
        float tw = static_cast<float>(t->w), th = static_cast<float>(t->h);
        float x0 = c.align <= 0 ? -bw / 2 : c.align == 1 ? -tw / 2 : bw / 2 - tw;
        float cx = std::round(c.center.x * sx), cy = std::round(c.center.y * sy);
        float y0 = c.top ? -c.size.y * sy / 2 : -th / 2;
        dst = SDL_FRect{std::round(cx + x0), std::round(cy + y0), tw, th};
        return t;
    }

    // A NUL inside the text would cut it short in the font engine: up to it.
    static const DrawCmd& UpToNul(const DrawCmd& c, DrawCmd& copy) {
        if (c.text.find('\0') == std::string::npos) return c;
        copy = c;
        copy.text.resize(c.text.find('\0'));
        return copy;
    }

    void DrawText(const DrawCmd& cmd) {
        DrawCmd copy;
        const DrawCmd& c = UpToNul(cmd, copy);
        SDL_FRect dst;
        int px = 0;
        const TextTex* t = PlaceText(c, dst, px);
        if (!t) return;
        float cx = std::round(c.center.x * sx), cy = std::round(c.center.y * sy);
        float tw = dst.w, th = dst.h;
        if (Shaded(c)) {
            // Shaded over the drawn text itself, so a gradient spans its letters.
            Placement at = MakePlacement({cx, cy}, c.rotation, 1, 1);
            DrawShadedTexture(t->tex, 1, c, [&](float a, float b) {
                return at({dst.x - cx + tw * a, dst.y - cy + th * b});
            });
            return;
        }
        CopyRotated(t->tex, nullptr, dst, {cx - dst.x, cy - dst.y}, c.rotation, c.color);
    }

    SdlPresenter::TextPlacement Measure(const DrawCmd& cmd) {
        SdlPresenter::TextPlacement out;
        DrawCmd copy;
        const DrawCmd& c = UpToNul(cmd, copy);
        SDL_FRect dst;
        int px = 0;
        const TextTex* t = PlaceText(c, dst, px);
        if (!t || t->ink.w <= 0) return out;
        out.drawn = true;
        out.pixels = static_cast<float>(px);
        Rect ink{dst.x + t->ink.x, dst.y + t->ink.y, static_cast<float>(t->ink.w),
                 static_cast<float>(t->ink.h)};
        if (c.rotation != 0) {
            // The box around the turned glyphs, turned about the command's centre.
            float cx = std::round(c.center.x * sx), cy = std::round(c.center.y * sy);
            float rad = c.rotation * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (Vec2 p : {Vec2{ink.x, ink.y}, Vec2{ink.x + ink.w, ink.y},
                           Vec2{ink.x, ink.y + ink.h}, Vec2{ink.x + ink.w, ink.y + ink.h}}) {
                float dx = p.x - cx, dy = p.y - cy;
                float rx = cx + dx * cs - dy * sn, ry = cy + dx * sn + dy * cs;
                x0 = std::min(x0, rx), x1 = std::max(x1, rx), y0 = std::min(y0, ry),
                y1 = std::max(y1, ry);
            }
            ink = {x0, y0, x1 - x0, y1 - y0};
        }
        out.ink = ink;
        return out;
    }

    void Evict() {
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (frame - it->second.lastUsed > kKeepFrames || it->second.owner.expired()) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = pictures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > kKeepFrames) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    void SetClip(const DrawCmd& c, bool& clipOn) {
        if (!c.clipped) {
            if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
            clipOn = false;
            return;
        }
        SDL_Rect r{static_cast<int>(std::floor(c.clip.x * sx)),
                   static_cast<int>(std::floor(c.clip.y * sy)),
                   static_cast<int>(std::ceil(std::max(c.clip.w, 0.f) * sx)),
                   static_cast<int>(std::ceil(std::max(c.clip.h, 0.f) * sy))};
        SDL_RenderSetClipRect(renderer, &r);
        clipOn = true;
    }

    void Draw(const DrawList& list) {
        ++frame;
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        sx = list.width > 0 ? static_cast<float>(ow) / list.width : 1.f;
        sy = list.height > 0 ? static_cast<float>(oh) / list.height : 1.f;

        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_Color bg = ToSdl(list.clearColor);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

        bool clipOn = false;
        for (const DrawCmd& c : list.cmds) {
            if (c.color.a <= 0) continue;
            SetClip(c, clipOn);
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
                    DrawImage(c);
                    break;
                case DrawCmd::Kind::Text:
                    DrawText(c);
                    break;
            }
        }
        if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
        Evict();
    }
};

namespace {

// The file fontconfig gives for a pattern such as "DejaVu Sans:bold", if it is that family.
std::string LookUpFont(const char* pattern, const char* family) {
    if (!FcInit()) return {};
    std::string found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        FcChar8 *file = nullptr, *fam = nullptr;
        // fontconfig always answers something; only the asked family will do.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(fam)) == family)
            found = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return found;
}

}  // namespace

struct SdlPresenter::Fonts::Lookup {
    std::once_flag once;
    std::function<Fonts()> find;
    std::string regular, bold;
    void Resolve() {
        std::call_once(once, [this] {
            if (!find) return;
            Fonts found = find();
            find = nullptr;
            regular = found.regular();
            bold = found.bold();
        });
    }
};

SdlPresenter::Fonts::Fonts(std::string regular, std::string bold)
    : lookup_(std::make_shared<Lookup>()) {
    lookup_->regular = std::move(regular);
    lookup_->bold = std::move(bold);
}

SdlPresenter::Fonts SdlPresenter::Fonts::Later(std::function<Fonts()> find) {
    Fonts f;
    f.lookup_->find = std::move(find);
    return f;
}

const std::string& SdlPresenter::Fonts::regular() const {
    lookup_->Resolve();
    return lookup_->regular;
}

const std::string& SdlPresenter::Fonts::bold() const {
    lookup_->Resolve();
    return lookup_->bold;
}

SdlPresenter::Fonts SdlPresenter::DefaultFonts(const std::string& assetsDir) {
    return Fonts::Later([assetsDir] {
        // fontconfig's set-up and tear-down below are process-wide: one lookup at a time.
        static std::mutex m;
        std::lock_guard lock(m);
        namespace fs = std::filesystem;
        auto pick = [&](const char* file, const char* pattern) {
            std::error_code ec;
            if (!assetsDir.empty()) {
                fs::path own = fs::path(assetsDir) / "fonts" / file;
                if (fs::exists(own, ec)) return own.string();
            }
            std::string system = LookUpFont(pattern, "DejaVu Sans");
            if (!system.empty()) return system;
            return (fs::path("/usr/share/fonts/truetype/dejavu") / file).string();
        };
        Fonts fonts{pick("DejaVuSans.ttf", "DejaVu Sans"),
                    pick("DejaVuSans-Bold.ttf", "DejaVu Sans:bold")};
        // The fonts are opened by file from here on: fontconfig's state goes, or it stays
        // allocated to the end of the process (and the leak checker of the sanitizer build
        // reports it).
        FcFini();
        return fonts;
    });
}

SdlPresenter::SdlPresenter(SDL_Renderer* renderer, Fonts fonts)
    : impl_(std::make_unique<Impl>(renderer, std::move(fonts))) {}
SdlPresenter::~SdlPresenter() = default;

void SdlPresenter::Draw(const DrawList& list) {
    impl_->Draw(list);
}
SdlPresenter::TextPlacement SdlPresenter::PlaceText(const DrawCmd& c) {
    return impl_->Measure(c);
}
size_t SdlPresenter::cachedPictures() const {
    return impl_->pictures.size();
}
size_t SdlPresenter::cachedTexts() const {
    return impl_->texts.size();
}

}  // namespace jam
