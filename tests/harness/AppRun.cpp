/*
 * Starts a built program as a child process, waits for it to end and hands back its exit code and
 * what it printed, along with readers for that output. RunApp and RunTool both go through Run,
 * which sends the child's two streams to files in the caller's TempDir and slurps them once the
 * child has ended. A second run in the same TempDir overwrites those files, but an earlier
 * RunResult keeps its own copies.
 */
#include "harness/AppRun.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

extern char** environ;

namespace jam::test {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string SourceFile(const std::string& relative) {
    // Joined as paths: g++ 12 misreports a short literal + string at -O1 as out of bounds.
    return (std::filesystem::path(JAM_SOURCE_DIR) / relative).string();
}

std::string AppPath() {
    const char* bin = std::getenv("JAM_TEST_BIN");
    return bin ? std::string(bin) + "/jamboree" : std::string();
}

namespace {
RunResult Run(const std::string& program, const TempDir& dir, const std::string& cwd,
              std::vector<std::string> args, bool dropDisplay) {
    RunResult r;
    std::string outFile = dir.File("stdout.txt"), errFile = dir.File("stderr.txt");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        // The "=" in each prefix makes the whole name match, so a variable that merely starts with
        // DISPLAY is kept.
        if (dropDisplay && (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                            v.rfind("SDL_VIDEODRIVER=", 0) == 0))
            continue;
        env.push_back(v);
    }
    args.insert(args.begin(), program);
    std::vector<char*> argv, envp;
    // argv and envp only borrow the strings' buffers, so args and env must not change from here
    // until execve.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = fork();
    if (pid == 0) {
        // The exit codes tell the failures apart: 126 for the folder or the redirection, 127 for a
        // program that could not be started. _exit keeps the child from flushing stdio buffers or
        // running exit handlers inherited from the test process.
        if (chdir(cwd.c_str()) != 0) _exit(126);
        if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr))
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    // A child ended by a signal has no exit status, so exitCode stays -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    r.out = Slurp(outFile);
    r.err = Slurp(errFile);
    return r;
}
}  // namespace

RunResult RunApp(const TempDir& dir, const std::string& cwd, std::vector<std::string> args,
                 bool dropDisplay) {
    return Run(AppPath(), dir, cwd, std::move(args), dropDisplay);
}

RunResult RunTool(const TempDir& dir, const std::string& tool, std::vector<std::string> args) {
    const char* bin = std::getenv("JAM_TEST_BIN");
    if (!bin) return {};
    return Run(std::string(bin) + "/" + tool, dir, dir.path(), std::move(args), true);
}

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    // A final newline adds no empty entry, but blank lines inside do: "a\n\nb\n" gives "a", "" and
    // "b".
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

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
        // Rows are copied one at a time because pitch, the bytes from one row to the next, may be
        // larger than w * 4.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                      y * s->pitch);
        p.px.insert(p.px.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return p;
}

nlohmann::json LastJsonLine(const std::string& out) {
    std::istringstream in(out);
    nlohmann::json j;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') j = nlohmann::json::parse(line, nullptr, false);
    return j;
}

}  // namespace jam::test
