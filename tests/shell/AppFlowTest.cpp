#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "harness/AppRun.h"
#include "harness/Harness.h"

namespace {

using jam::test::RunResult;

// The game headless, in the test's folder.
RunResult RunGame(const jam::test::TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), "--headless");
    return jam::test::RunApp(dir, dir.path(), std::move(args));
}

using jam::test::LastJsonLine;

TEST(AppFlowTest, TheGameOpensTheMainMenuThroughTheLoadingScreen) {
    jam::test::TempDir dir;
    std::string shot = dir.File("menu.png");
    RunResult r = RunGame(dir, {"--seconds", "6", "--data-dir", dir.File("data"), "--print-scene",
                                "--screenshot", shot});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "MainMenu\n");
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    RunResult early =
        RunGame(dir, {"--seconds", "1", "--data-dir", dir.File("data"), "--print-scene"});
    EXPECT_EQ(early.out, "Start\n");  // still on the loading screen after one second
}

TEST(AppFlowTest, MusicSwitchedOffInTheSettingsStaysOffOnTheNextRun) {
    jam::test::TempDir dir;
    std::string script = dir.File("settings.txt");
    // Menu up after the loading screen; the first start's privacy notice accepted, the first
    // daily reward closed, then the settings button and the music switch.
    std::ofstream(script) << "wait 4\ntap 540 1420\nwait 0.5\ntap 540 1390\nwait 0.5\n"
                             "tap 710 1380\nwait 0.5\ntap 830 550\nwait 0.5\n";
    RunResult first =
        RunGame(dir, {"--data-dir", dir.File("data"), "--script", script, "--print-prefs"});
    ASSERT_EQ(first.exitCode, 0);
    nlohmann::json prefs = LastJsonLine(first.out);
    EXPECT_EQ(prefs.value("Sound", -1), 0) << first.out;
    EXPECT_EQ(prefs.value("Effect", -1), 1);

    RunResult second =
        RunGame(dir, {"--seconds", "5", "--data-dir", dir.File("data"), "--print-prefs"});
    EXPECT_EQ(LastJsonLine(second.out).value("Sound", -1), 0) << second.out;
}

}  // namespace

namespace {

// The bot plays the real game through the pointer from the main menu: Play, the help screen,
// the levels, the ads at their ends, Next. Two minutes of play clear several levels and pay
// their coins into the saved balance.
TEST(AppFlowTest, AutoplayClearsLevelsFromTheMainMenu) {
    jam::test::TempDir dir;
    RunResult r = RunGame(
        dir, {"--autoplay", "--seconds", "120", "--data-dir", dir.File("data"), "--print-prefs"});
    ASSERT_EQ(r.exitCode, 0);
    nlohmann::json prefs = LastJsonLine(r.out);
    ASSERT_TRUE(prefs.is_object()) << r.out;
    EXPECT_GE(prefs.value("CurrentLevel", 0), 3) << r.out;
    EXPECT_GT(prefs.value("TotalCoins", 0), 0) << r.out;
    // The third win asks for a rating; the bot says not now and plays on.
    const auto asked = r.err.find("Showing Event Based Rating");
    const auto notNow = r.err.find("Autoplay taps NotNow");
    const auto fourth = r.err.find("CurrentLevel 3 -> 4");
    ASSERT_NE(asked, std::string::npos);
    ASSERT_NE(notNow, std::string::npos);
    EXPECT_LT(asked, notNow);
    EXPECT_LT(notNow, fourth);
    EXPECT_NE(fourth, std::string::npos);
}

// Template 4 is the grid lesson: the bot gets past its help screen, drags a seat and wins, and
// the vehicle drives off with its passengers before the next level opens.
TEST(AppFlowTest, AutoplayPlaysThroughTheGridLessonFromTheMainMenu) {
    jam::test::TempDir dir;
    RunResult r = RunGame(
        dir, {"--autoplay", "--seconds", "200", "--data-dir", dir.File("data"), "--print-prefs"});
    ASSERT_EQ(r.exitCode, 0);
    nlohmann::json prefs = LastJsonLine(r.out);
    ASSERT_TRUE(prefs.is_object()) << r.out;
    EXPECT_GE(prefs.value("CurrentLevel", 0), 5) << r.out;
    EXPECT_EQ(prefs.value("HelpShown2", 0), 1) << r.out;
    EXPECT_NE(r.err.find("InstantiatingLevel4"), std::string::npos);
    EXPECT_NE(r.err.find("OnGetOutCompleted"), std::string::npos);
}

}  // namespace
