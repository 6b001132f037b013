#include <nlohmann/json.hpp>
#include <sstream>

#include "harness/AppRun.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace jam::test {
namespace {

// The game as a player starts it, on the saved level 7 (template 6, a car-only level, then
// template 7, a queue level): --autoplay goes from the main menu through both, help screens
// and result screens included.
TEST(CarsAutoplayTest, AutoplayPlaysACarLevelAndAQueueLevelFromTheMainMenu) {
    if (AppPath().empty()) GTEST_SKIP() << "needs the game binary (run under ctest)";
    TempDir dir;
    {
        EngineConfig config;
        config.dataDir = dir.File("data");
        Engine engine(config);
        Prefs::SetInt("CurrentLevel", 6);
        engine.Shutdown();
    }
    RunResult r = RunApp(dir, dir.path(),
                         {"--headless", "--autoplay", "--seconds", "150", "--data-dir",
                          dir.File("data"), "--print-prefs"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json prefs;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') prefs = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << r.out;
    EXPECT_GE(prefs.value("CurrentLevel", 0), 8)
        << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
    // The car-only level's help screen was shown, and so was the queue level's.
    EXPECT_TRUE(prefs.contains("HelpShown3"));
    EXPECT_TRUE(prefs.contains("HelpShown1"));
}

}  // namespace
}  // namespace jam::test
