/*
 * Starts the built program as a separate process and judges it from outside, by its exit code, its
 * two output streams and the files it leaves. A test passes command-line options through a helper,
 * then checks the printed lines, screenshots or saved progress. The runs cover plain and scripted
 * sessions, a missing display, and start-ups that must be refused with a readable message.
 * Scripts, data folders and pictures live in a temporary folder, which keeps the tests apart from
 * each other and from real saves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include <unistd.h>

#include "harness/AppRun.h"
#include "harness/Harness.h"
#include "platform/device/DataFolderLock.h"

namespace jam {
namespace {

using test::AppPath;
using test::Lines;
using test::LoadPng;
using test::Png;
using test::RunApp;

class AppHeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so no test tries to start a
        // program with an empty path.
        if (AppPath().empty()) GTEST_SKIP() << "JAM_TEST_BIN is not set (run through ctest)";
    }
    test::TempDir dir_;
};

TEST_F(AppHeadlessTest, RunPrintsPrefsAndSceneAndWritesTheLastFrame) {
    // Neither level of the data folder exists yet; the program has to create both.
    std::string data = dir_.File("data/nested"), shot = dir_.File("last.png");
    auto r = RunApp(dir_, dir_.path(),
                    {"--headless", "--frames", "30", "--data-dir", data, "--print-prefs",
                     "--print-scene", "--screenshot", shot});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = Lines(r.out);
    // Exactly two lines, one for each print option. Log text on this stream would break the count
    // and anyone parsing the output.
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // With exceptions switched off, bad text gives a discarded value, which the next line reports
    // together with the text itself.
    auto prefs = nlohmann::json::parse(lines[0], nullptr, false);
    EXPECT_FALSE(prefs.is_discarded()) << lines[0];
    EXPECT_TRUE(prefs.is_object()) << lines[0];
    EXPECT_EQ(lines[1], "Start");  // the game's start scene, still loading the menu
    EXPECT_TRUE(std::filesystem::is_directory(data));

    Png png = LoadPng(shot);
    ASSERT_EQ(png.w, 1080);
    ASSERT_EQ(png.h, 1920);
    std::set<uint32_t> colours(png.px.begin(), png.px.end());
    // A blank or single-coloured picture would fail here even though its size is right.
    EXPECT_GT(colours.size(), 5u);
}

TEST_F(AppHeadlessTest, ScriptedRunRepeatsExactlyAndWritesScreenshotsBesideTheCaller) {
    // The fourth line is deliberately unknown. It must be reported by its number, counted from 1,
    // and skipped while the rest of the script still runs.
    std::ofstream(dir_.File("play.txt")) << "drag 100 100 900 1700 0.2\n"
                                            "press 540 960\n"
                                            "screenshot first.png\n"
                                            "bogus line\n"
                                            "wait 0.5\n"
                                            "screenshot second.png\n";
    std::vector<Png> firsts;
    for (const char* run : {"a", "b"}) {
        std::string cwd = dir_.File(run);
        // The two runs get separate working folders. The relative screenshot names and data folder
        // land there, so the second run neither overwrites the first one's pictures nor starts
        // from its saves.
        std::filesystem::create_directories(cwd);
        auto r = RunApp(
            dir_, cwd,
            {"--headless", "--seed", "7", "--script", dir_.File("play.txt"), "--data-dir", "d"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("script line 4: unknown command 'bogus'; line skipped"),
                  std::string::npos)
            << r.err;
        Png first = LoadPng(cwd + "/first.png"), second = LoadPng(cwd + "/second.png");
        ASSERT_EQ(first.w, 1080);
        ASSERT_EQ(second.w, 1080);
        EXPECT_NE(first.px, second.px);  // the demo animates over the half second between them
        firsts.push_back(std::move(first));
    }
    // With the same seed and script, the two runs must agree in every pixel.
    EXPECT_TRUE(firsts[0].px == firsts[1].px);
}

TEST_F(AppHeadlessTest, WithoutADisplayTheWindowedAppRunsHeadless) {
    // The headless option is left out on purpose: the program has to make the switch itself, and
    // its note about it goes to the error stream, so the printed scene stays alone on the output.
    auto r = RunApp(dir_, dir_.path(), {"--frames", "3", "--data-dir", "d", "--print-scene"}, true);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Start\n");
    EXPECT_NE(r.err.find("running headless instead"), std::string::npos) << r.err;
}

TEST_F(AppHeadlessTest, ASecondGameOnTheSameDataFolderIsRefusedWithAClearLine) {
    const std::string data = dir_.File("shared");
    std::filesystem::create_directories(data);
    // The lock is held by the test process, which is why the message below must name this
    // process's own id.
    auto running = DataFolderLock::Acquire(data);  // this process plays the first game
    ASSERT_TRUE(running);
    auto r = RunApp(dir_, dir_.path(), {"--headless", "--frames", "2", "--data-dir", data});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("jamboree cannot start: another game is running on the data folder " +
                         data + " (process " + std::to_string(::getpid()) +
                         "); close it first or start with another --data-dir"),
              std::string::npos)
        << r.err;
    // The refused program must not have begun a save in a folder that belongs to another game.
    EXPECT_FALSE(std::filesystem::exists(data + "/prefs.dat.tmp"));

    // Letting go of the lock is enough: the same command on the same folder then starts normally.
    running.reset();  // the first game quits
    r = RunApp(dir_, dir_.path(), {"--headless", "--frames", "2", "--data-dir", data});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(AppHeadlessTest, UnreadableScriptIsRefusedWithAClearLine) {
    auto r = RunApp(dir_, dir_.path(),
                    {"--headless", "--script", dir_.File("missing.txt"), "--data-dir", "d"});
    // A script that cannot be read ends the run with an error instead of starting a session
    // without it.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot read script '" + dir_.File("missing.txt") + "'"),
              std::string::npos)
        << r.err;
}

// A recorded session's start lines: its screen sizes the headless screen (a later screen line
// resizes it), and its saved
// progress is put into an empty data folder, never over a folder that holds other progress.
TEST_F(AppHeadlessTest, AScriptStartsFromItsScreenAndProgressButNeverOverAPlayersSaves) {
    // The script file holds \x20 in place of the space, so the value stays one word on its line;
    // it is read back as "two words".
    std::ofstream(dir_.File("rec.txt")) << "seed 5\nscreen 270 480\npref int Marker 4\n"
                                           "pref string Note two\\x20words\nwait 3 frames\n"
                                           "screenshot start.png\nwait 1 frames\nscreen 300 200\n"
                                           "wait 2 frames\n";
    const std::string data = dir_.File("fresh");
    auto r = RunApp(dir_, dir_.path(),
                    {"--headless", "--script", dir_.File("rec.txt"), "--data-dir", data,
                     "--print-prefs", "--screenshot", dir_.File("shot.png")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto prefs = test::LastJsonLine(r.out);
    // The fallbacks 0 and an empty string differ from the expected values, so a missing key fails
    // the check.
    EXPECT_EQ(prefs.value("Marker", 0), 4) << r.out;
    EXPECT_EQ(prefs.value("Note", ""), "two words") << r.out;
    // The first picture is taken before the script's second screen line and the last one after it,
    // so the two show both sizes from one run.
    Png start = LoadPng(dir_.File("start.png")), last = LoadPng(dir_.File("shot.png"));
    EXPECT_EQ(start.w, 270);
    EXPECT_EQ(start.h, 480);
    // The window was turned on its side later in the session.
    EXPECT_EQ(last.w, 300);
    EXPECT_EQ(last.h, 200);

    // The folder now holds the game's own progress beside the script's: a second replay into
    // it is refused, and the saves stay as they were.
    const std::string before = test::Slurp(data + "/prefs.dat");
    r = RunApp(dir_, dir_.path(),
               {"--headless", "--script", dir_.File("rec.txt"), "--data-dir", data});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot replay '" + dir_.File("rec.txt") +
                         "': the script starts from its own saved progress, and " + data +
                         "/prefs.dat already holds other progress; replay it with an empty "
                         "--data-dir"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(test::Slurp(data + "/prefs.dat"), before);
}

}  // namespace
}  // namespace jam
