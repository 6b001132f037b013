// The level designers' generators refuse what they cannot honour, with exit code 1 and a line
// saying why, and what they write is a file the game takes.
#include <set>

#include "game/cars/CarsLevel.h"
#include "game/grid/GridLevel.h"
#include "game/levels/LevelKind.h"
#include "harness/AppRun.h"

namespace jam::test {
namespace {

// One command line that must be refused, paired with a fragment its error text must contain.
struct BadFlags {
    std::vector<std::string> args;
    const char* says;  // part of the message
};

// Runs the tool once per case and checks both the exit code and stderr. The checks are EXPECTs, so
// one wrong case does not hide the ones after it.
void ExpectRefused(const char* tool, const std::vector<BadFlags>& cases) {
    TempDir dir;
    for (auto& c : cases) {
        RunResult r = RunTool(dir, tool, c.args);
        // The flags joined again, so that a failure names the command line that caused it.
        std::string all;
        for (auto& a : c.args) all += a + " ";
        EXPECT_EQ(r.exitCode, 1) << tool << " " << all << "\n" << r.err;
        // A substring match: the wording around the fragment may change, but the flag or reason
        // named in it must stay.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << tool << " " << all << "\n" << r.err;
    }
}

TEST(LevelTools, CarsgenRefusesBadFlagsAndWritesOnlyFilesTheGameTakes) {
    // Without the variable the test is skipped, not failed, so the test binary can also be started
    // by hand.
    if (!std::getenv("JAM_TEST_BIN")) GTEST_SKIP() << "needs the tools (run under ctest)";
    // Two sorts of refusal are mixed here: values bad on their own, such as 0 seats or the
    // misspelt "qeue", and values that are fine alone but clash, such as 3 seats with the kind
    // "cars".
    ExpectRefused("carsgen",
                  {{{"--seats", "0", "--out", "x.json"}, "--seats"},
                   {{"--kind", "queue", "--seats", "-1", "--out", "x.json"}, "--seats"},
                   {{"--columns", "0", "--out", "x.json"}, "--columns"},
                   {{"--kind", "qeue", "--out", "x.json"}, "--kind"},
                   {{"--layout", "tree", "--out", "x.json"}, "--layout"},
                   {{"--type", "Countdown", "--out", "x.json"}, "--type"},
                   {{"--type", "TimeBased", "--minutes", "-2", "--out", "x.json"}, "--minutes"},
                   {{"--kind", "queue", "--minutes", "2", "--out", "x.json"}, "--type TimeBased"},
                   {{"--kind", "cars", "--seats", "3", "--out", "x.json"}, "queue levels"},
                   {{"--cars", "40", "--out", "x.json"}, "do not fit"},
                   {{"--kind", "queue", "--extra", "1", "1", "1", "1", "1", "--out", "x.json"},
                    "at most 4"}});
    TempDir dir;
    for (const char* kind : {"cars", "queue"}) {
        RunResult r = RunTool(
            dir, "carsgen",
            {"--kind", kind, "--layout", "three", "--seed", "5", "--out", dir.File("level.json")});
        // Stops here on failure, because the parse below would otherwise report a file that was
        // not written.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Both kinds go through the same parser, the game's own, so a change of format on either
        // side shows up here.
        auto level = game::cars::ParseCarsLevel(Slurp(dir.File("level.json")));
        EXPECT_TRUE(level.level) << level.error;
    }
}

TEST(LevelTools, GridgenRefusesBadFlagsAndGivesExactlyTheColoursAskedFor) {
    if (!std::getenv("JAM_TEST_BIN")) GTEST_SKIP() << "needs the tools (run under ctest)";
    // The limits clash in pairs too: at least 5 moves with at most 3, or a limit of 1 move on a
    // level that needs 2.
    ExpectRefused("gridgen", {{{"--moves", "6", "--minutes", "2"}, "one limit"},
                              {{"--min-moves", "5", "--max-moves", "3"}, "above --max-moves"},
                              {{"--colors", "5", "--seats", "3"}, "--seats"},
                              {{"--moves", "1", "--min-moves", "2"}, "could not be won"},
                              {{"--rows", "0"}, "--rows"},
                              {{"--band", "90", "70"}, "--band"}});
    TempDir dir;
    for (const char* seed : {"3", "7"}) {
        // With no --out given, the level is read from stdout.
        RunResult r = RunTool(dir, "gridgen", {"--colors", "2", "--seed", seed});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto level = game::grid::ParseGridLevel(r.out);
        ASSERT_TRUE(level.level) << level.error;
        EXPECT_GT(game::ReadLevelDesign(r.out).par, 0) << "its proven par";
        // A set keeps each colour once however many seats share it, so a size of 2 rules out both
        // a missing colour and an extra one.
        std::set<int> colours;
        for (auto& s : level.level->seats) colours.insert(static_cast<int>(s.color));
        EXPECT_EQ(colours.size(), 2u) << "seed " << seed;
    }
}

}  // namespace
}  // namespace jam::test
