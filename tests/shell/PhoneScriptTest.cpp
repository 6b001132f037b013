#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "harness/AppRun.h"
#include "harness/Harness.h"

// The touch script the browser test plays in Chromium's phone emulation (tests/web), played
// headless here: its moves must still win level 1 on the phone's screen, so a change of layout
// that moves a button or a shelf shows here first, on the desktop, with the same script.
namespace jam {
namespace {

using test::AppPath;
using test::RunApp;

TEST(PhoneScript, TheBrowserTestsMovesWinLevelOneThenOpenALinkAndQuit) {
    if (AppPath().empty()) GTEST_SKIP() << "JAM_TEST_BIN is not set (run through ctest)";
    test::TempDir dir;
    const auto play = [&](const char* script) {
        return RunApp(dir, dir.path(),
                      {"--headless", "--script", std::string(JAM_SOURCE_DIR "/tests/web/") + script,
                       "--data-dir", dir.File("data"), "--print-prefs"},
                      true);
    };
    const auto first = play("level1.txt");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err.find("line skipped"), std::string::npos) << first.err;
    const nlohmann::json prefs = test::LastJsonLine(first.out);
    ASSERT_TRUE(prefs.is_object()) << first.out;
    EXPECT_EQ(prefs.value("PrivacyPolicy", 0), 1);
    EXPECT_EQ(prefs.value("CurrentLevel", 0), 1);  // level 1 won: level 2 is next
    EXPECT_GT(prefs.value("TotalCoins", 0), 100);  // the day's reward and the level's coins
    EXPECT_FALSE(test::Slurp(dir.File("level1-won.png")).empty());

    const auto next = play("menu.txt");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.err.find("line skipped"), std::string::npos) << next.err;
    EXPECT_NE(next.err.find("OpenURL https://"), std::string::npos) << next.err;
    EXPECT_NE(next.err.find("Application quits after this frame"), std::string::npos) << next.err;
    EXPECT_EQ(test::LastJsonLine(next.out).value("CurrentLevel", 0), 1);
}

}  // namespace
}  // namespace jam
