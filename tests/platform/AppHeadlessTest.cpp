#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "harness/Harness.h"

extern char** environ;

namespace jam {
namespace {

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string AppPath() {
    const char* bin = std::getenv("JAM_TEST_BIN");
    return bin ? std::string(bin) + "/jamboree" : std::string();
}

// Runs the app as a child in `cwd`, without a shell; `dropDisplay` removes the display
// variables so no window can open.
RunResult RunApp(const test::TempDir& dir, const std::string& cwd, std::vector<std::string> args,
                 bool dropDisplay = false) {
    RunResult r;
    std::string outFile = dir.File("stdout.txt"), errFile = dir.File("stderr.txt");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (dropDisplay && (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                            v.rfind("SDL_VIDEODRIVER=", 0) == 0))
            continue;
        env.push_back(v);
    }
    args.insert(args.begin(), AppPath());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(126);
        if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr))
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    r.out = Slurp(outFile);
    r.err = Slurp(errFile);
    return r;
}

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The PNG as 32-bit pixels, or empty when it cannot be read.
struct Png {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
};

Png LoadPng(const std::string& path) {
    Png p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                      y * s->pitch);
        p.px.insert(p.px.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return p;
}

class AppHeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (AppPath().empty()) GTEST_SKIP() << "JAM_TEST_BIN is not set (run through ctest)";
    }
    test::TempDir dir_;
};

TEST_F(AppHeadlessTest, RunPrintsPrefsAndSceneAndWritesTheLastFrame) {
    std::string data = dir_.File("data/nested"), shot = dir_.File("last.png");
    auto r = RunApp(dir_, dir_.path(),
                    {"--headless", "--frames", "30", "--data-dir", data, "--print-prefs",
                     "--print-scene", "--screenshot", shot});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    auto prefs = nlohmann::json::parse(lines[0], nullptr, false);
    EXPECT_FALSE(prefs.is_discarded()) << lines[0];
    EXPECT_TRUE(prefs.is_object()) << lines[0];
    EXPECT_EQ(lines[1], "Start");  // the game's start scene, still loading the menu
    EXPECT_TRUE(std::filesystem::is_directory(data));

    Png png = LoadPng(shot);
    ASSERT_EQ(png.w, 1080);
    ASSERT_EQ(png.h, 1920);
    std::set<uint32_t> colours(png.px.begin(), png.px.end());
    EXPECT_GT(colours.size(), 5u);
}

TEST_F(AppHeadlessTest, ScriptedRunRepeatsExactlyAndWritesScreenshotsBesideTheCaller) {
    std::ofstream(dir_.File("play.txt")) << "drag 100 100 900 1700 0.2\n"
                                            "press 540 960\n"
                                            "screenshot first.png\n"
                                            "bogus line\n"
                                            "wait 0.5\n"
                                            "screenshot second.png\n";
    std::vector<Png> firsts;
    for (const char* run : {"a", "b"}) {
        std::string cwd = dir_.File(run);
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
    EXPECT_TRUE(firsts[0].px == firsts[1].px);
}

TEST_F(AppHeadlessTest, WithoutADisplayTheWindowedAppRunsHeadless) {
    auto r = RunApp(dir_, dir_.path(), {"--frames", "3", "--data-dir", "d", "--print-scene"}, true);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Start\n");
    EXPECT_NE(r.err.find("running headless instead"), std::string::npos) << r.err;
}

TEST_F(AppHeadlessTest, UnreadableScriptIsRefusedWithAClearLine) {
    auto r = RunApp(dir_, dir_.path(),
                    {"--headless", "--script", dir_.File("missing.txt"), "--data-dir", "d"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot read script '" + dir_.File("missing.txt") + "'"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace jam
