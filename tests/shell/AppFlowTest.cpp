#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "harness/Harness.h"

extern char** environ;

namespace {

struct GameRun {
    int exitCode = -1;
    std::string out;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the game binary headless, without a shell, and collects its standard output.
GameRun RunGame(const jam::test::TempDir& dir, std::vector<std::string> args) {
    const char* bin = std::getenv("JAM_TEST_BIN");
    std::string app = bin ? std::string(bin) + "/jamboree" : "jamboree";
    args.insert(args.begin(), {app, "--headless"});
    std::string out = dir.File("stdout.txt");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    GameRun r;
    pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(out.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    r.out = Slurp(out);
    return r;
}

nlohmann::json LastJsonLine(const std::string& out) {
    std::istringstream in(out);
    nlohmann::json j;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') j = nlohmann::json::parse(line, nullptr, false);
    return j;
}

TEST(AppFlowTest, TheGameOpensTheMainMenuThroughTheLoadingScreen) {
    jam::test::TempDir dir;
    std::string shot = dir.File("menu.png");
    GameRun r = RunGame(dir, {"--seconds", "6", "--data-dir", dir.File("data"), "--print-scene",
                              "--screenshot", shot});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "MainMenu\n");
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    GameRun early =
        RunGame(dir, {"--seconds", "1", "--data-dir", dir.File("data"), "--print-scene"});
    EXPECT_EQ(early.out, "Start\n");  // still on the loading screen after one second
}

TEST(AppFlowTest, MusicSwitchedOffInTheSettingsStaysOffOnTheNextRun) {
    jam::test::TempDir dir;
    std::string script = dir.File("settings.txt");
    // Menu up after the loading screen; the settings button, then the music switch.
    std::ofstream(script) << "wait 4\ntap 540 1610\nwait 0.5\ntap 830 660\nwait 0.5\n";
    GameRun first =
        RunGame(dir, {"--data-dir", dir.File("data"), "--script", script, "--print-prefs"});
    ASSERT_EQ(first.exitCode, 0);
    nlohmann::json prefs = LastJsonLine(first.out);
    EXPECT_EQ(prefs.value("Sound", -1), 0) << first.out;
    EXPECT_EQ(prefs.value("Effect", -1), 1);

    GameRun second =
        RunGame(dir, {"--seconds", "5", "--data-dir", dir.File("data"), "--print-prefs"});
    EXPECT_EQ(LastJsonLine(second.out).value("Sound", -1), 0) << second.out;
}

}  // namespace
