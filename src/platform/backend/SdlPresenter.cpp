/*
 * Turns a DrawList into SDL render calls, with textures for pictures and text kept between frames.
 * Draw sets the output scale, clears, then runs the commands through the shared mesher base, whose
 * scale and vertex buffers the methods here use. Text goes from fitted size to a rendered surface
 * to a cached texture, and Measure follows the same placement path as DrawText so that both agree.
 * The second half finds the font files: a Fonts value holds a shared lookup that runs on first
 * use, so constructing a presenter does not touch fontconfig.
 */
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
#include <vector>

#include "platform/backend/ShapeMesher.h"
#include "platform/core/Log.h"

namespace jam {

namespace {

SDL_Color ToSdl(Color c) {
    return {Color::To8(c.r), Color::To8(c.g), Color::To8(c.b), Color::To8(c.a)};
}

}  // namespace

// The struct passes itself to the mesher as a template argument, so the base can reach the methods
// here without virtual calls. verts, indices, sx and sy are used below but live in that base.
struct SdlPresenter::Impl : mesh::ShapeMesher<SDL_Vertex, SdlPresenter::Impl> {
    SDL_Renderer* renderer;
    Fonts fonts;
    // Gates text drawing and also TTF_Quit, so a failed TTF_Init is not paired with a quit.
    bool ttfReady = false;
    // Makes Submit send one triangle per call.
    bool software = false;
    mesh::PresenterTextures<SDL_Texture*> textures;
    // True while SetClip has a clip rectangle in force on the renderer, so a run of unclipped
    // commands does not reset it each time.
    bool clipOn = false;

    // Keyed by pixel size and boldness. A null value records a font that failed to open, so later
    // texts do not try the file again at that size.
    std::map<std::pair<int, bool>, TTF_Font*> fontCache;
    // Paths already reported. One bad path fails at every size it is asked for, but is logged
    // once.
    std::set<std::string> missingFonts;

    Impl(SDL_Renderer* r, Fonts f) : renderer(r), fonts(std::move(f)) {
        SDL_RendererInfo info{};
        // If the query fails, software stays false and whole meshes are submitted in one call.
        if (SDL_GetRendererInfo(renderer, &info) == 0)
            software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // SDL_ttf counts its starts, so this one does not clash with another user's, such as the
        // text metrics. On failure the presenter still draws shapes and pictures.
        if (TTF_Init() == 0)
            ttfReady = true;
        else
            Log::Error(std::string("text is not drawn: font engine failed to start: ") +
                       TTF_GetError());
    }

    // The textures belong to the renderer, so this must run before the renderer is destroyed.
    // Fonts are closed before TTF_Quit because they need the font engine to be running.
    ~Impl() {
        textures.Clear(&SDL_DestroyTexture);
        for (auto& [k, f] : fontCache)
            if (f) TTF_CloseFont(f);
        if (ttfReady) TTF_Quit();
    }

    // Draws the mesh held in verts and indices. Without a texture the vertex colours show
    // directly; an empty mesh costs no call.
    void Submit(SDL_Texture* tex = nullptr) {
        if (verts.empty()) return;
        int nv = static_cast<int>(verts.size());
        // Other renderers take the whole mesh at once. The software path walks the indices in
        // threes, so a quad with 6 indices becomes two calls, at offsets 0 and 3.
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

    // The mesher's shapes: untextured, a band of light added over what is there.
    void SubmitShape(bool additive) {
        // Untextured geometry blends by the renderer's draw mode, so that is what changes here. It
        // goes back to BLEND because the next shape relies on it.
        if (additive) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
        Submit();
        if (additive) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    // A texture with a gradient or a band of light (see ShadedTextureGrid).
    template <class Place>
    void DrawShadedTexture(SDL_Texture* tex, float u1, const DrawCmd& c, Place place) {
        // Fills the mesh; place maps grid coordinates to output pixels, and u1 is the right edge
        // of the used part of the texture.
        ShadedTextureGrid(u1, c, place);
        // CopyRotated leaves its last tint on the texture. Here the colour comes from the
        // vertices, so the tint goes back to neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        // Textured geometry blends by the texture's own mode. The texture is cached and may be
        // drawn again, so ADD is undone right after the submit.
        if (c.shine) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
        Submit(tex);
        if (c.shine) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }

    // The pivot is measured from dst's top-left corner, not from the screen's, and positive
    // degrees turn clockwise. A null src takes the whole texture. Colour and alpha are set on each
    // call because the texture keeps them from its last use.
    void CopyRotated(SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst, SDL_FPoint pivot,
                     float degrees, Color color) {
        SDL_Color c = ToSdl(color);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyExF(renderer, tex, src, &dst, degrees, &pivot, SDL_FLIP_NONE);
    }

    // Asks the cache for the picture's texture, giving it the functions to build and destroy one.
    // The result is null when SDL cannot create the texture, and DrawImage then skips the command.
    SDL_Texture* PictureTexture(const std::shared_ptr<Picture>& pic) {
        auto make = [this](const Picture& p) {
            // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which is
            // how p.rgba is read here.
            SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STATIC, p.width, p.height);
            if (tex) {
                // The row pitch is in bytes, four per pixel: a picture 100 wide has rows of 400.
                SDL_UpdateTexture(tex, nullptr, p.rgba.data(), p.width * 4);
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            } else {
                Log::Warning("picture '" + p.name + "' is not drawn: " + SDL_GetError());
            }
            return tex;
        };
        return textures.ForPicture(pic, make, &SDL_DestroyTexture);
    }

    void DrawImage(const DrawCmd& c) {
        if (!c.picture) return;
        // The fill amount cuts the picture from the right. Nothing is drawn at 0 or for a box
        // without area, which also keeps such sizes out of the placement below.
        float f = std::clamp(c.fillAmount, 0.f, 1.f);
        if (f <= 0 || c.size.x <= 0 || c.size.y <= 0) return;
        SDL_Texture* tex = PictureTexture(c.picture);
        if (!tex) return;
        const Picture& pic = *c.picture;
        const mesh::ImageQuad q = mesh::PlaceImage(c, pic.width, sx, sy);
        SDL_Rect src{0, 0, q.srcW, pic.height};
        if (mesh::Shaded(c)) {
            // The grid covers just the filled part of the box. With a width of 200 and a fill of
            // 0.25, hw is 100, so a = 0 lands at x = -100 and a = 1 at -50, relative to the centre
            // about which the box turns.
            float hw = c.size.x / 2, hh = c.size.y / 2;
            mesh::Placement at = mesh::MakePlacement(c.center, c.rotation, sx, sy);
            float u1 = static_cast<float>(src.w) / static_cast<float>(pic.width);
            DrawShadedTexture(tex, u1, c, [&](float a, float b) {
                return at({-hw + 2 * hw * f * a, -hh + 2 * hh * b});
            });
            return;
        }
        // The crop turns with the whole box, so the pivot is the box centre, not the crop's.
        CopyRotated(tex, &src, {q.x, q.y, q.w, q.h}, {q.pivotX, q.pivotY}, c.rotation, c.color);
    }

    // Opens each size and weight once and returns null if that failed. The cache owns the font, so
    // callers must not close it.
    TTF_Font* Font(int px, bool bold) {
        auto key = std::make_pair(px, bold);
        auto it = fontCache.find(key);
        if (it != fontCache.end()) return it->second;
        const std::string& path = bold ? fonts.bold() : fonts.regular();
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        // insert reports true the first time a path is added, which limits the log to one line per
        // file.
        if (!f && missingFonts.insert(path).second)
            Log::Error("text is not drawn: cannot open font '" + path + "': " + TTF_GetError());
        fontCache[key] = f;
        return f;
    }

    // The box of the pixels with any alpha in a 32-bit surface of blended glyphs.
    static SDL_Rect InkOf(SDL_Surface* s) {
        // The box starts inside out, so the first inked pixel sets all four edges, and x1 still at
        // -1 afterwards means there was no ink.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        // Pixels that cannot be read count as all ink, so the text is still reported as drawn.
        if (SDL_LockSurface(s) != 0) return {0, 0, s->w, s->h};
        const Uint32 amask = s->format->Amask;
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch in bytes, since a surface may pad its rows beyond width
            // times four.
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
        // Both edges are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    // Returns a surface the caller must free, or null without a font. The glyphs are white so that
    // the tint or vertex colour multiplied in later gives the final colour.
    SDL_Surface* RenderText(const DrawCmd& c, int px, int wrapWidth, int align) {
        TTF_Font* font = Font(px, c.bold);
        if (!font) return nullptr;
        SDL_Color white{255, 255, 255, 255};
        if (wrapWidth > 0) {
            // The alignment is a setting of the font, which other texts of this size share, so it
            // is set before each wrapped render.
            TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                       : TTF_WRAPPED_ALIGN_RIGHT);
            return TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), white,
                                                  static_cast<Uint32>(wrapWidth));
        }
        return TTF_RenderUTF8_Blended(font, c.text.c_str(), white);
    }

    using TextTex = mesh::PresenterTextures<SDL_Texture*>::Text;

    // Finds or renders the text at this size and wrap width. The returned pointer is not null even
    // when rendering failed, so callers must check its tex before drawing.
    const TextTex* TextTexture(const DrawCmd& c, int px, int wrapWidth) {
        return &textures.ForText(c, px, wrapWidth, [&](int align, TextTex& e) {
            SDL_Surface* s = RenderText(c, px, wrapWidth, align);
            if (!s) return;
            e.tex = SDL_CreateTextureFromSurface(renderer, s);
            e.w = s->w;
            e.h = s->h;
            // The ink box is read from the surface, so this has to come before the surface is
            // freed.
            const SDL_Rect ink = InkOf(s);
            e.inkX = ink.x, e.inkY = ink.y, e.inkW = ink.w, e.inkH = ink.h;
            SDL_FreeSurface(s);
            if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        });
    }

    // Whether the text at px pixels fits a box boxW x boxH: one line within both, wrapped lines
    // within its height.
    bool Fits(const DrawCmd& c, int px, int wrapWidth, int boxW, int boxH) {
        TTF_Font* font = Font(px, c.bold);
        // Without a font no size would ever fit, so this ends the search at once; the text is then
        // skipped for want of a texture.
        if (!font) return true;
        if (wrapWidth == 0) {
            // A text that cannot be measured counts as fitting. The margin px / 12 is a whole
            // number: 3 pixels at size 40, none below 12.
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, c.text.c_str(), &w, &h) != 0) return true;
            // Bold letters stand out a little past their advance.
            return w + px / 12 <= boxW && h <= boxH;
        }
        // The wrapped height comes from a real rendering. It goes through the same cache that
        // PlaceText asks next, so work on the chosen size can be reused.
        return TextTexture(c, px, wrapWidth)->h <= boxH;
    }

    // Where a text command's texture goes in output pixels, and the texture; null when nothing
    // is drawn.
    const TextTex* PlaceText(const DrawCmd& c, SDL_FRect& dst, int& px) {
        if (c.text.empty() || !ttfReady) return nullptr;
        // Rendered at output resolution so scaled screens keep sharp glyphs.
        const int wrapWidth = mesh::TextWrapWidth(c, sx);
        // The size search calls back into Fits with candidate sizes. px is handed to the caller
        // because Measure reports it; it stays unset when the text is skipped above.
        px = FittedPixels(c, mesh::TextPixels(c, sy), wrapWidth,
                          [&](int p, int w, int h) { return Fits(c, p, wrapWidth, w, h); });
        const TextTex* t = TextTexture(c, px, wrapWidth);
        if (!t || !t->tex) return nullptr;
        // Placed in output pixels at the texture's own size, so glyphs are not resampled.
        const mesh::TextQuad q =
            mesh::PlaceText(c, sx, sy, static_cast<float>(t->w), static_cast<float>(t->h));
        dst = SDL_FRect{q.x, q.y, q.w, q.h};
        return t;
    }

    void DrawText(const DrawCmd& cmd) {
        // copy gives UpToNul somewhere to keep a shortened command, so it must live as long as c
        // is used.
        DrawCmd copy;
        const DrawCmd& c = mesh::UpToNul(cmd, copy);
        SDL_FRect dst;
        int px = 0;
        const TextTex* t = PlaceText(c, dst, px);
        if (!t) return;
        // The centre is rounded to a whole output pixel, and the pivot below is that point
        // measured from dst's corner.
        float cx = std::round(c.center.x * sx), cy = std::round(c.center.y * sy);
        float tw = dst.w, th = dst.h;
        if (mesh::Shaded(c)) {
            // Shaded over the drawn text itself, so a gradient spans its letters.
            mesh::Placement at = mesh::MakePlacement({cx, cy}, c.rotation, 1, 1);
            // dst is already in output pixels, so the placement above uses a scale of 1 and the
            // corners are given relative to the centre. A u1 of 1 uses the full width of the
            // texture.
            DrawShadedTexture(t->tex, 1, c, [&](float a, float b) {
                return at({dst.x - cx + tw * a, dst.y - cy + th * b});
            });
            return;
        }
        CopyRotated(t->tex, nullptr, dst, {cx - dst.x, cy - dst.y}, c.rotation, c.color);
    }

    // Runs the placement of DrawText without drawing, at the scale the last Draw left in sx and
    // sy.
    SdlPresenter::TextPlacement Measure(const DrawCmd& cmd) {
        SdlPresenter::TextPlacement out;
        DrawCmd copy;
        const DrawCmd& c = mesh::UpToNul(cmd, copy);
        SDL_FRect dst;
        int px = 0;
        const TextTex* t = PlaceText(c, dst, px);
        // A text of spaces has a texture but no ink, and is reported as not drawn.
        if (!t || t->inkW <= 0) return out;
        out.drawn = true;
        out.pixels = static_cast<float>(px);
        Rect ink{dst.x + static_cast<float>(t->inkX), dst.y + static_cast<float>(t->inkY),
                 static_cast<float>(t->inkW), static_cast<float>(t->inkH)};
        if (c.rotation != 0) {
            // The box around the turned glyphs, turned about the command's centre.
            float cx = std::round(c.center.x * sx), cy = std::round(c.center.y * sy);
            // With y pointing down, positive angles turn clockwise: at 90 degrees a corner 10
            // right of the centre moves to 10 below it.
            float rad = c.rotation * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
            // Starts inside out so the first turned corner replaces every edge; the result is the
            // upright box around all four corners.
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

    // Applies a command's clip before it is drawn. An unclipped command lifts the rectangle only
    // if an earlier one left it set.
    void SetClip(const DrawCmd& c) {
        if (!c.clipped) {
            if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
            clipOn = false;
            return;
        }
        int px[4];
        ClipPixels(c, px);
        SDL_Rect r{px[0], px[1], px[2], px[3]};
        SDL_RenderSetClipRect(renderer, &r);
        clipOn = true;
    }

    void Draw(const DrawList& list) {
        // Opens a new frame for the texture cache. Its partner Evict runs after the last command,
        // so no texture is dropped while the list is being drawn.
        textures.NextFrame();
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        // Scale from list pixels to output pixels, per axis: a list 1080 wide on a 540 wide output
        // gives 0.5. A list without a size draws unscaled instead of dividing by zero.
        sx = list.width > 0 ? static_cast<float>(ow) / list.width : 1.f;
        sy = list.height > 0 ? static_cast<float>(oh) / list.height : 1.f;

        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_Color bg = ToSdl(list.clearColor);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(renderer);
        // BLEND is the resting mode that SubmitShape expects and restores.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

        // Matches the clip lifted above. The state must agree with the renderer before the first
        // SetClip, or an old rectangle could stay in force.
        clipOn = false;
        DrawCommands(list);
        if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
        textures.Evict(&SDL_DestroyTexture);
    }
};

namespace {

// The file fontconfig gives for a pattern such as "DejaVu Sans:bold", if it is that family.
std::string LookUpFont(const char* pattern, const char* family) {
    // An empty result means not found for any reason, and the caller moves on to its fallback
    // path.
    if (!FcInit()) return {};
    std::string found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return {};
    // fontconfig expects both substitutions, the configured rules and then the defaults, before a
    // pattern is matched.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        // These will point into match, so the path is copied to found before match is destroyed.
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

// The state behind a Fonts value, shared by its copies, so a lookup made through one serves them
// all.
struct SdlPresenter::Fonts::Lookup {
    std::once_flag once;
    std::function<Fonts()> find;
    std::string regular, bold;
    // Runs the lookup at most once to completion; other threads asking meanwhile wait for it. If
    // find throws, the next call tries again.
    void Resolve() {
        std::call_once(once, [this] {
            // Paths given directly have no find function and stay as they are.
            if (!find) return;
            Fonts found = find();
            // Drops the function and whatever it captured once its answer is about to be stored.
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

// The function is put in place before the value is returned, so no other copy can resolve it too
// early.
SdlPresenter::Fonts SdlPresenter::Fonts::Later(std::function<Fonts()> find) {
    Fonts f;
    f.lookup_->find = std::move(find);
    return f;
}

// The reference points into the shared lookup and lasts as long as some copy of this Fonts does.
// The first call may block on the font search.
const std::string& SdlPresenter::Fonts::regular() const {
    lookup_->Resolve();
    return lookup_->regular;
}

const std::string& SdlPresenter::Fonts::bold() const {
    lookup_->Resolve();
    return lookup_->bold;
}

// assetsDir is captured by value because the search may run long after this call returns.
SdlPresenter::Fonts SdlPresenter::DefaultFonts(const std::string& assetsDir) {
    return Fonts::Later([assetsDir] {
        // fontconfig's set-up and tear-down below are process-wide: one lookup at a time.
        static std::mutex m;
        std::lock_guard lock(m);
        namespace fs = std::filesystem;
        // Tries the shipped file, then fontconfig, then a fixed path. That last path is not
        // checked here; if it is missing, the error appears when the font is opened. The
        // error_code form of exists keeps an unreadable folder from throwing.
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
// Defined here because the unique_ptr needs the complete Impl to delete it.
SdlPresenter::~SdlPresenter() = default;

void SdlPresenter::Draw(const DrawList& list) {
    impl_->Draw(list);
}
// Needs a Draw beforehand to set the scale. It may add to the text cache.
SdlPresenter::TextPlacement SdlPresenter::PlaceText(const DrawCmd& c) {
    return impl_->Measure(c);
}
size_t SdlPresenter::cachedPictures() const {
    return impl_->textures.pictures();
}
size_t SdlPresenter::cachedTexts() const {
    return impl_->textures.texts();
}

}  // namespace jam
