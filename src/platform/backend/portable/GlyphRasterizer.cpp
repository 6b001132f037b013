/*
 * Turns UTF-8 text into a block of white pixels whose alpha is the glyphs' coverage. The text is
 * decoded into code points that remember their bytes, Layout splits these into lines, and Render
 * copies glyph bitmaps along each line. Measure and Lines stop after the same layout, which is why
 * they agree with what Render draws. Even measuring fills the caches in Impl, and no lock guards
 * them, so calls on one object must not overlap between threads.
 */
#include "platform/backend/portable/GlyphRasterizer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace jam {

namespace {

constexpr uint32_t kReplacement = 0xfffd;
// Glyph pictures kept at most; past it the cache starts again (text that changes size every
// frame would otherwise keep every size it passed through).
constexpr size_t kMaxGlyphs = 4096;

struct Codepoint {
    uint32_t cp;
    size_t begin, end;  // bytes of the text
};

// UTF-8 to code points; a byte that starts no valid sequence becomes U+FFFD on its own.
std::vector<Codepoint> DecodeUtf8(std::string_view s) {
    std::vector<Codepoint> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
        // byte such as 0xA9 matches no pattern and gets 0. The pair C3 A9 starts as 3 and becomes
        // 3 << 6 | 0x29, which is U+00E9.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        uint32_t cp = len == 1 ? b : len == 2 ? b & 0x1f : len == 3 ? b & 0x0f : b & 0x07;
        // The length is checked against the text before the loop reads ahead, so a sequence cut
        // off by the end is refused without reading past it.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c >> 6) == 2;
            cp = cp << 6 | (c & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, which is below the 0x80 a two-byte form must reach, so they
        // are refused.
        if (ok && (cp < kMin[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) ok = false;
        if (!ok) {
            out.push_back({kReplacement, i, i + 1});
            // Only one byte is skipped, so no valid text after a broken sequence is lost: E2 82
            // followed by 'A' gives two U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back({cp, i, i + static_cast<size_t>(len)});
        i += static_cast<size_t>(len);
    }
    return out;
}

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

}  // namespace

struct GlyphRasterizer::Impl {
    // The font info points into these bytes and does not copy them, so they must stay unchanged
    // for as long as info is used.
    std::string bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units

    struct Glyph {
        int x0 = 0, y0 = 0, w = 0, h = 0;  // bitmap box from the pen on the baseline
        std::vector<uint8_t> coverage;
    };
    std::unordered_map<uint64_t, Glyph> glyphs;  // by size and glyph index
    std::unordered_map<uint32_t, int> indices;   // glyph index by code point

    float Scale(int px) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(px));
    }

    int Index(uint32_t cp) {
        auto it = indices.find(cp);
        if (it != indices.end()) return it->second;
        int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // A character the font lacks is drawn as its U+FFFD glyph, and if that is lacking too, as
        // glyph 0, the font's own missing-glyph shape. The outcome is remembered under the
        // original code point.
        if (g == 0 && cp != kReplacement) g = stbtt_FindGlyphIndex(&info, kReplacement);
        indices.emplace(cp, g);
        return g;
    }

    // The returned reference is good only until a later call empties the full cache, so finish
    // with one glyph before asking for the next.
    const Glyph& GlyphAt(int index, int px) {
        // The size fills the high 32 bits and the glyph index the low 32, so no two pairs share a
        // key.
        const uint64_t key = static_cast<uint64_t>(px) << 32 | static_cast<uint32_t>(index);
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return it->second;
        if (glyphs.size() >= kMaxGlyphs) glyphs.clear();
        Glyph g;
        const float s = Scale(px);
        int x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, s, s, &g.x0, &g.y0, &x1, &y1);
        // A space has an empty box; it is still cached, with no coverage, and drawing it does
        // nothing.
        g.w = std::max(0, x1 - g.x0);
        g.h = std::max(0, y1 - g.y0);
        if (g.w > 0 && g.h > 0) {
            g.coverage.assign(static_cast<size_t>(g.w) * g.h, 0);
            stbtt_MakeGlyphBitmap(&info, g.coverage.data(), g.w, g.h, g.w, s, s, index);
        }
        return glyphs.emplace(key, std::move(g)).first->second;
    }

    // The pen's advance from glyph a to glyph b (b < 0: none follows), in pixels.
    float Advance(int a, int b, float scale) const {
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, a, &adv, &lsb);
        // Kerning is in font units like the advance, so the two are added before scaling: 1000 and
        // -50 at a scale of 0.02 advance the pen by 19 pixels.
        int kern = b >= 0 ? stbtt_GetGlyphKernAdvance(&info, a, b) : 0;
        return static_cast<float>(adv + kern) * scale;
    }

    struct Line {
        size_t first = 0, last = 0;  // code points [first, last) drawn
        float width = 0;
    };

    // The last code point is measured without kerning, so a line's width does not depend on what
    // the next line starts with.
    float Width(const std::vector<Codepoint>& cps, size_t first, size_t last, float scale) {
        float w = 0;
        for (size_t i = first; i < last; ++i)
            w += Advance(Index(cps[i].cp), i + 1 < last ? Index(cps[i + 1].cp) : -1, scale);
        return w;
    }

    std::vector<Line> Layout(const std::vector<Codepoint>& cps, int px, int wrapWidth) {
        std::vector<Line> lines;
        const float scale = Scale(px);
        size_t start = 0;
        // The test is <= so that an empty text still gives one empty line, and "a\n" gives "a" and
        // an empty line. Callers rely on at least one line when they compute lines.size() - 1.
        while (start <= cps.size()) {
            size_t end = start;
            while (end < cps.size() && cps[end].cp != '\n') ++end;
            // One paragraph [start, end): greedy lines, breaking after the last space that
            // fits, or between letters when a word alone is wider than the line.
            size_t lineStart = start;
            // Each pass adds one line. A line that overflows holds at least one code point,
            // because the overflow test needs i > lineStart; without that, a letter wider than
            // wrapWidth would loop forever.
            while (true) {
                if (wrapWidth <= 0) {
                    lines.push_back({lineStart, end, Width(cps, lineStart, end, scale)});
                    break;
                }
                float w = 0;
                size_t i = lineStart, breakAt = 0;
                bool haveBreak = false, overflow = false;
                for (; i < end; ++i) {
                    const int g = Index(cps[i].cp);
                    // The fit is tested without kerning, as this code point may turn out to be the
                    // last on its line; w itself grows by the kerned advance.
                    const float adv = Advance(g, -1, scale);
                    if (!IsSpace(cps[i].cp) && w + adv > static_cast<float>(wrapWidth) &&
                        i > lineStart) {
                        overflow = true;
                        break;
                    }
                    // The break is put at the first space of a run, so the spaces do not count in
                    // the line's width. With every advance 10 and a wrap width of 55, "aa bb cc"
                    // notes breaks at 2 and then 5, overflows at 6, and gives "aa bb", 50 wide,
                    // and "cc".
                    if (IsSpace(cps[i].cp) && i > lineStart && !IsSpace(cps[i - 1].cp)) {
                        breakAt = i;
                        haveBreak = true;
                    }
                    w += i + 1 < end ? Advance(g, Index(cps[i + 1].cp), scale) : adv;
                }
                if (!overflow) {
                    lines.push_back({lineStart, end, Width(cps, lineStart, end, scale)});
                    break;
                }
                size_t lineEnd = haveBreak ? breakAt : i;
                lines.push_back({lineStart, lineEnd, Width(cps, lineStart, lineEnd, scale)});
                lineStart = lineEnd;
                while (lineStart < end && IsSpace(cps[lineStart].cp)) ++lineStart;
                if (lineStart >= end) break;
            }
            start = end + 1;
        }
        return lines;
    }

    int LineHeight(int px) const {
        // The descent is normally negative, so subtracting it adds the part below the baseline:
        // 1500 and -500 at a scale of 1/64 make 31.25, rounded up to 32.
        return static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * Scale(px)));
    }
    int LineSkip(int px) const {
        return static_cast<int>(
            std::ceil(static_cast<float>(ascent - descent + lineGap) * Scale(px)));
    }
};

GlyphRasterizer::GlyphRasterizer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlyphRasterizer::~GlyphRasterizer() = default;

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::FromBytes(std::string bytes, std::string* why) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    // Taken only after the string has moved into impl, since moving a short string can change
    // where its characters lie. Impl itself stays put on the heap when its pointer is handed on.
    const auto* data = reinterpret_cast<const unsigned char*>(impl->bytes.data());
    // A TrueType or OpenType header: a version tag and a table count, then the table records.
    if (impl->bytes.size() < 12) {
        if (why) *why = "not a font file (too short)";
        return nullptr;
    }
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, data, offset)) {
        if (why) *why = "not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // Every line height computed later is thus at least 1 pixel.
    if (impl->ascent - impl->descent <= 0) {
        if (why) *why = "the font has no line height";
        return nullptr;
    }
    return std::unique_ptr<GlyphRasterizer>(new GlyphRasterizer(std::move(impl)));
}

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::FromFile(const std::string& path,
                                                           std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (why) *why = "cannot open '" + path + "'";
        return nullptr;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return FromBytes(s.str(), why);
}

// The views point into the caller's text and are valid only as long as it is.
std::vector<std::string_view> GlyphRasterizer::Lines(std::string_view utf8, int px, int wrapWidth) {
    px = std::clamp(px, 1, 512);
    const auto cps = DecodeUtf8(utf8);
    std::vector<std::string_view> out;
    for (const auto& l : impl_->Layout(cps, px, wrapWidth)) {
        // An empty line has no code points, so indexing cps with l.last - 1 could run out of
        // range.
        if (l.first >= l.last) {
            out.emplace_back();
            continue;
        }
        const size_t b = cps[l.first].begin, e = cps[l.last - 1].end;
        out.push_back(utf8.substr(b, e - b));
    }
    return out;
}

GlyphRasterizer::Size GlyphRasterizer::Measure(std::string_view utf8, int px, int wrapWidth) {
    px = std::clamp(px, 1, 512);
    const auto lines = impl_->Layout(DecodeUtf8(utf8), px, wrapWidth);
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    // The last line adds its height, not a skip: three lines with a skip of 24 and a height of 20
    // measure 68.
    return {static_cast<int>(std::ceil(widest)),
            static_cast<int>(lines.size() - 1) * impl_->LineSkip(px) + impl_->LineHeight(px)};
}

bool GlyphRasterizer::Render(std::string_view utf8, int px, int wrapWidth, int align, Run& out) {
    out = {};
    px = std::clamp(px, 1, 512);
    const auto cps = DecodeUtf8(utf8);
    const auto lines = impl_->Layout(cps, px, wrapWidth);
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    const int width = static_cast<int>(std::ceil(widest));
    const int skip = impl_->LineSkip(px);
    const int height = static_cast<int>(lines.size() - 1) * skip + impl_->LineHeight(px);
    // A text of nothing but line breaks has a height but no width, and ends here.
    if (width <= 0 || height <= 0) return false;
    out.width = width;
    out.height = height;
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * height, 0);
    const float scale = impl_->Scale(px);
    const int ascent = static_cast<int>(std::ceil(static_cast<float>(impl_->ascent) * scale));
    for (size_t n = 0; n < lines.size(); ++n) {
        const auto& l = lines[n];
        // In a run 100 wide, a line of 60 starts at 20 when centred and at 40 when aligned right.
        float pen = align == 1   ? (static_cast<float>(width) - l.width) / 2
                    : align == 2 ? static_cast<float>(width) - l.width
                                 : 0.f;
        const int baseline = static_cast<int>(n) * skip + ascent;
        for (size_t i = l.first; i < l.last; ++i) {
            const int index = impl_->Index(cps[i].cp);
            const auto& g = impl_->GlyphAt(index, px);
            // The pen keeps its fraction and is rounded only to place each glyph, so errors do not
            // add up: advances of 7.4 put glyphs at 0, 7 and 15.
            const int gx = static_cast<int>(std::lround(pen)) + g.x0, gy = baseline + g.y0;
            for (int y = 0; y < g.h; ++y) {
                const int oy = gy + y;
                // Ink may reach beyond a glyph's advance or the line's height; whatever falls
                // outside the run is cut off here and in the column test below.
                if (oy < 0 || oy >= height) continue;
                for (int x = 0; x < g.w; ++x) {
                    const int ox = gx + x;
                    if (ox < 0 || ox >= width) continue;
                    uint8_t& a = alpha[static_cast<size_t>(oy) * width + ox];
                    // Where neighbouring glyphs overlap the stronger coverage stays. Overwriting
                    // would let one glyph's empty corner erase the other, and adding could
                    // overflow the byte.
                    a = std::max(a, g.coverage[static_cast<size_t>(y) * g.w + x]);
                }
            }
            // The same steps as in Width, so the pen ends where the measured line does.
            pen += impl_->Advance(index, i + 1 < l.last ? impl_->Index(cps[i + 1].cp) : -1, scale);
        }
    }
    out.rgba.resize(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) {
        // The colour is white even where alpha is 0, so smooth scaling brings no dark fringe to
        // the edges.
        out.rgba[i * 4 + 0] = 255;
        out.rgba[i * 4 + 1] = 255;
        out.rgba[i * 4 + 2] = 255;
        out.rgba[i * 4 + 3] = alpha[i];
    }
    return true;
}

// Clamped as in Render, so the value matches the lines drawn for an out-of-range size.
int GlyphRasterizer::LineHeight(int px) const {
    return impl_->LineHeight(std::clamp(px, 1, 512));
}

int GlyphRasterizer::LineSkip(int px) const {
    return impl_->LineSkip(std::clamp(px, 1, 512));
}

size_t GlyphRasterizer::cachedGlyphs() const {
    return impl_->glyphs.size();
}

}  // namespace jam
