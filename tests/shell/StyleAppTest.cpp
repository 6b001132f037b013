#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "harness/AppRun.h"
#include "harness/Harness.h"

namespace {

namespace fs = std::filesystem;

// The pixels of the main menu's title band that are close to a colour.
int TitlePixelsNear(const jam::test::Png& png, uint32_t rgb) {
    int n = 0;
    auto ch = [](uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xff); };
    for (int y = 290; y < 430 && y < png.h; ++y)
        for (int x = 0; x < png.w; ++x) {
            uint32_t p = png.At(x, y);
            if (std::abs(ch(p, 16) - ch(rgb, 16)) < 12 && std::abs(ch(p, 8) - ch(rgb, 8)) < 12 &&
                std::abs(ch(p, 0) - ch(rgb, 0)) < 12)
                ++n;
        }
    return n;
}

// A designer edits the title's colour in a copy of the shipped assets: the headless main menu
// shows the title in the new colour, and the shipped files keep it gold.
TEST(StyleAppTest, TheTitleColourOfTheShippedStyleFileShowsInTheMainMenu) {
    jam::test::TempDir dir;
    fs::copy(fs::path(JAM_SOURCE_DIR) / "assets", dir.File("assets"), fs::copy_options::recursive);
    std::string file = dir.File("assets/ui/Classic.json");
    nlohmann::json style;
    std::ifstream(file) >> style;
    for (auto& t : style["TextStyles"])
        if (t["stylename"] == "MainMenuTitle") t["color"] = "#00e060";
    std::ofstream(file) << style.dump(2);

    // Past the first start's privacy notice and daily reward, as a player would.
    std::string script = dir.File("menu.txt");
    std::ofstream(script) << "wait 3\ntap 540 1420\nwait 1.5\ntap 540 1390\nwait 1.5\n";
    auto run = [&](const std::string& data, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--script",     script,       "--data-dir",
                                         data,         "--screenshot", data + ".png"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = jam::test::RunApp(dir, dir.path(), args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return jam::test::LoadPng(data + ".png");
    };
    auto edited = run(dir.File("edited"), {"--assets", dir.File("assets")});
    auto shipped = run(dir.File("shipped"), {});
    ASSERT_GT(edited.w, 0);
    ASSERT_GT(shipped.w, 0);
    EXPECT_GT(TitlePixelsNear(edited, 0x00e060), 5000);
    EXPECT_EQ(TitlePixelsNear(edited, 0xffd166), 0);
    EXPECT_GT(TitlePixelsNear(shipped, 0xffd166), 5000);
    EXPECT_EQ(TitlePixelsNear(shipped, 0x00e060), 0);
}

}  // namespace
