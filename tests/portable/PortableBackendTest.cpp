#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/SdlPictureDecoder.h"
#include "platform/backend/SoftwareScreen.h"
#include "platform/backend/portable/GlyphRasterizer.h"
#include "platform/backend/portable/StbPictureDecoder.h"
#include "platform/render/PictureDecoder.h"

// The backend pieces that need no SDL (the web build's text and pictures), checked against what
// the desktop's SDL libraries make of the same input.
namespace jam {
namespace {

struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool any() const { return x1 >= 0; }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
    void Add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

Ink InkOf(const GlyphRasterizer::Run& run) {
    Ink ink;
    for (int y = 0; y < run.height; ++y)
        for (int x = 0; x < run.width; ++x)
            if (run.rgba[(static_cast<size_t>(y) * run.width + x) * 4 + 3] > 100) ink.Add(x, y);
    return ink;
}

class GlyphRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts_ = SdlPresenter::DefaultFonts(JAM_SOURCE_DIR "/assets");
        std::string why;
        font_ = GlyphRasterizer::FromFile(fonts_.regular(), &why);
        ASSERT_TRUE(font_) << why;
    }
    SdlPresenter::Fonts fonts_;
    std::unique_ptr<GlyphRasterizer> font_;
};

// The web build's text takes the room the desktop's takes: the same ink size for the same text,
// size and wrap width, lines included. (A '\n' breaks the line here in any text; the desktop
// breaks at it only in wrapped text, and no text of the game has one.)
TEST_F(GlyphRasterizerTest, TextTakesTheRoomTheDesktopFontEngineGivesIt) {
    struct Case {
        const char* text;
        int px, wrap;
    };
    const Case cases[] = {
        {"LEVEL 12", 64, 0},
        {"Hello, world", 32, 0},
        {"Welcome to Jamboree! To keep the game free we show ads.", 40, 500},
        {"Congratulations You Have Recieved 100 Coins", 36, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        constexpr int kW = 1000, kH = 600;
        SoftwareScreen screen(kW, kH, fonts_);
        ASSERT_TRUE(screen.ok());
        DrawList list;
        list.width = kW;
        list.height = kH;
        list.clearColor = Color::Black();
        DrawCmd t;
        t.kind = DrawCmd::Kind::Text;
        t.text = c.text;
        t.fontSize = static_cast<float>(c.px);
        t.center = {kW / 2.f, kH / 2.f};
        t.size = {c.wrap > 0 ? static_cast<float>(c.wrap) : static_cast<float>(kW), kH};
        t.wrap = c.wrap > 0;
        list.Add(t);
        screen.Present(list);
        Ink desktop;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (screen.Pixel(x, y).r > 100) desktop.Add(x, y);
        ASSERT_TRUE(desktop.any());

        GlyphRasterizer::Run run;
        ASSERT_TRUE(font_->Render(c.text, c.px, c.wrap, 1, run));
        const Ink web = InkOf(run);
        ASSERT_TRUE(web.any());
        EXPECT_NEAR(web.width(), desktop.width(), 2 + desktop.width() / 50);
        EXPECT_NEAR(web.height(), desktop.height(), 3);
    }
}

TEST_F(GlyphRasterizerTest, WrapsBetweenWordsAndBreaksAWordTooLongForItsLine) {
    const int px = 32;
    GlyphRasterizer::Run probe;
    ASSERT_TRUE(font_->Render("one two", px, 0, 0, probe));
    const int fits = probe.width + 1;  // "one two" fits, "one two three" does not
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(font_->Lines("one two three", px, fits), (Lines{"one two", "three"}));
    EXPECT_EQ(font_->Lines("one two   three", px, fits), (Lines{"one two", "three"}));
    EXPECT_EQ(font_->Lines("one two three", px, 0), (Lines{"one two three"}));
    EXPECT_EQ(font_->Lines("a\n\nb", px, 0), (Lines{"a", "", "b"}));
    const Lines broken = font_->Lines("abcdefghijklmnop", px, fits / 3);
    ASSERT_GT(broken.size(), 2u);
    std::string joined;
    for (auto line : broken) {
        joined += line;
        GlyphRasterizer::Run r;
        ASSERT_TRUE(font_->Render(line, px, 0, 0, r));
        EXPECT_LE(r.width, fits / 3 + 1) << line;
    }
    EXPECT_EQ(joined, "abcdefghijklmnop");  // nothing lost or repeated at the breaks
    // A run of lines is the font's line spacing apart.
    GlyphRasterizer::Run three;
    ASSERT_TRUE(font_->Render("a\nb\nc", px, 0, 0, three));
    EXPECT_EQ(three.height, 2 * font_->LineSkip(px) + font_->LineHeight(px));
}

TEST_F(GlyphRasterizerTest, EachLineIsAlignedWithinTheRun) {
    const int px = 40;
    for (int align : {0, 1, 2}) {
        SCOPED_TRACE(align);
        GlyphRasterizer::Run run, shortLine;
        ASSERT_TRUE(font_->Render("ii\nwide line here", px, 0, align, run));
        ASSERT_TRUE(font_->Render("ii", px, 0, 0, shortLine));
        // The short line's ink, in the first line's rows only.
        GlyphRasterizer::Run top = run;
        top.height = font_->LineHeight(px);
        top.rgba.resize(static_cast<size_t>(top.width) * top.height * 4);
        const Ink ink = InkOf(top), own = InkOf(shortLine);
        const int expected = align == 0   ? own.x0
                             : align == 1 ? (run.width - shortLine.width) / 2 + own.x0
                                          : run.width - shortLine.width + own.x0;
        EXPECT_NEAR(ink.x0, expected, 1);
    }
}

TEST_F(GlyphRasterizerTest, BadBytesDrawAReplacementAndOnlyFontsAreTaken) {
    GlyphRasterizer::Run run;
    EXPECT_TRUE(font_->Render("\xff\xfe\xc0\x80", 32, 0, 0, run));  // not UTF-8
    EXPECT_TRUE(InkOf(run).any());
    EXPECT_FALSE(font_->Render("", 32, 0, 0, run));
    EXPECT_TRUE(run.rgba.empty());
    std::string why;
    EXPECT_EQ(GlyphRasterizer::FromBytes("not a font at all", &why), nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(GlyphRasterizer::FromFile("/nonexistent/font.ttf", &why), nullptr);
    EXPECT_NE(why.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST_F(GlyphRasterizerTest, GlyphsKeptStayBoundedWhileTheSizeKeepsChanging) {
    GlyphRasterizer::Run run;
    // 36 letters at 128 sizes: more glyph pictures than are kept.
    for (int px = 1; px <= 128; ++px)
        font_->Render("abcdefghijklmnopqrstuvwxyz0123456789", px, 0, 0, run);
    EXPECT_LE(font_->cachedGlyphs(), 4096u);
    EXPECT_GT(font_->cachedGlyphs(), 0u);
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Icons downloaded by the web build decode as the desktop's image library decodes them: every
// seed picture the desktop takes gives the same pixels (a JPEG within rounding), and one it
// refuses is refused too or, where this decoder reads a cut file further, whole at its size.
TEST(StbPictureDecoderTest, DecodesTheSeedPicturesAsTheDesktopDoes) {
    const std::filesystem::path seeds = JAM_SOURCE_DIR "/fuzz/corpus/IconPicture";
    int decoded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ReadFile(entry.path());
        Picture sdl, stb;
        std::string whySdl, whyStb;
        InstallSdlPictureDecoder();
        const bool okSdl = DecodePicture(bytes, {}, sdl, whySdl);
        InstallStbPictureDecoder();
        const bool okStb = DecodePicture(bytes, {}, stb, whyStb);
        if (!okSdl) {
            EXPECT_TRUE(okStb ? stb.rgba.size() == static_cast<size_t>(stb.width) * stb.height * 4
                              : !whyStb.empty());
            continue;
        }
        ASSERT_TRUE(okStb) << whyStb;
        ++decoded;
        ASSERT_EQ(stb.width, sdl.width);
        ASSERT_EQ(stb.height, sdl.height);
        const int tolerance = entry.path().extension() == ".jpg" ? 8 : 0;
        for (size_t i = 0; i < stb.rgba.size(); ++i)
            ASSERT_NEAR(stb.rgba[i], sdl.rgba[i], tolerance) << "byte " << i;
    }
    InstallSdlPictureDecoder();
    EXPECT_GE(decoded, 2);
}

}  // namespace
}  // namespace jam
