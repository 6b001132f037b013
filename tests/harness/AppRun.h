#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "harness/Harness.h"

namespace jam::test {

// The game binary run as a child process, as a player or CI would run it.
struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

std::string Slurp(const std::string& path);
// A file of the source tree by its path from the tree's root ("assets/levels/level_3.json").
std::string SourceFile(const std::string& relative);
// The jamboree binary ctest points JAM_TEST_BIN at; empty outside ctest.
std::string AppPath();
// Runs the app as a child in `cwd`, without a shell; `dropDisplay` removes the display
// variables so no window can open. Standard output and error are collected in `dir`.
RunResult RunApp(const TempDir& dir, const std::string& cwd, std::vector<std::string> args,
                 bool dropDisplay = false);
// The same for another program built with the game (a tool: "carsgen", "gridgen"); the
// result's exitCode is -1 outside ctest.
RunResult RunTool(const TempDir& dir, const std::string& tool, std::vector<std::string> args);
std::vector<std::string> Lines(const std::string& s);
// The last line of `out` that is a JSON object (what --print-prefs prints); null when none.
nlohmann::json LastJsonLine(const std::string& out);

// A PNG as 32-bit ARGB pixels, or empty when it cannot be read.
struct Png {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};
Png LoadPng(const std::string& path);

}  // namespace jam::test
