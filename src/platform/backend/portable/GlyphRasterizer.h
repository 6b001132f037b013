#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jam {

// Text drawn from a TrueType font file with no font engine of the system: UTF-8 runs laid out
// in lines (a line break at '\n' and, given a wrap width, between words, a word wider than the
// line broken between its letters), each line aligned left, centred or right, and drawn white
// with the glyphs' coverage in alpha, ready to be tinted. Sizes are in pixels of the font's em,
// lines are the font's line spacing apart. Any backend can draw with it: it knows nothing of
// SDL or of a GPU.
class GlyphRasterizer {
public:
    struct Run {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;  // width x height, rows top to bottom
    };

    // Null, with the reason in *why, when the bytes are not a font it can read.
    static std::unique_ptr<GlyphRasterizer> FromBytes(std::string bytes, std::string* why);
    static std::unique_ptr<GlyphRasterizer> FromFile(const std::string& path, std::string* why);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // Lays the text out at `px` pixels (1..512) and draws it. wrapWidth > 0 breaks lines to fit
    // it; align 0 left, 1 centre, 2 right places each line in the run, which is as wide as its
    // widest line. False, leaving out empty, for a text with nothing to draw.
    bool Render(std::string_view utf8, int px, int wrapWidth, int align, Run& out);

    // The size Render would draw the text at, without drawing it.
    struct Size {
        int width = 0, height = 0;
    };
    Size Measure(std::string_view utf8, int px, int wrapWidth);
    // The lines Render would draw, as byte ranges of the text (for tests and for measuring).
    std::vector<std::string_view> Lines(std::string_view utf8, int px, int wrapWidth);
    // The height of one line and the distance from one line to the next, in pixels.
    int LineHeight(int px) const;
    int LineSkip(int px) const;
    // Glyph pictures kept for reuse (sizes and letters drawn before).
    size_t cachedGlyphs() const;

private:
    struct Impl;
    explicit GlyphRasterizer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace jam
