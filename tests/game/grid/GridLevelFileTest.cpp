/*
 * Follows a grid level from JSON text to a won game. The parser cases derive their faulty texts
 * from one sound sample by replacing a piece of it, and expect an error that names the fault. The
 * asset cases go through the engine: a refused file must leave no object and one explaining log
 * line, and each shipped grid level is first proved winnable and then played by the bot.
 */
#include "game/board/LevelFlowLink.h"
#include "game/grid/GridLevel.h"
#include "game/grid/GridSim.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayground.h"
#include "game/levels/LevelTemplates.h"
#include "harness/Harness.h"
#include "platform/core/Resources.h"

using jam::game::board::GetLevelFlow;

namespace jam::test {
namespace {

using game::grid::GridLevelResult;
using game::grid::ParseGridLevel;

// Rows 0 to 2 hold four nodes each. The blue seat covers (0, 0) and (1, 0) because width runs
// across rows; the red one gives no width and covers a single node, which makes the 3 seat nodes
// expected below. The entrance (3, 3) lies just past the last row, beside (2, 3).
constexpr const char* kGood = R"({
 "kind": "grid", "levelType": "MovesBased", "maxMoves": 9, "helpIndex": 2,
 "grid": {"rows": [4, 4, 4], "spacing": 40},
 "seats": [{"color": "Blue", "width": 2, "at": [0, 0]}, {"color": "Red", "at": [2, 2]}],
 "line": {"colors": ["Red", "Blue", "Blue"], "spacing": 30, "path": [[4.5, -2], [4.5, 3]]},
 "entrance": [3, 3], "pathFinding": "ShortestPath"
})";

// Swaps the first occurrence of a piece of kGood, so the cases depend on its exact spelling and
// spacing. If the piece is gone, the expectation records which one before replace throws
// std::out_of_range on npos.
std::string With(const std::string& from, const std::string& to) {
    std::string s = kGood;
    auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
}

TEST(GridLevelFile, ASoundFileLoadsAndWritesBackToTheSameBoard) {
    GridLevelResult r = ParseGridLevel(kGood);
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->SeatNodes(), 3);
    EXPECT_EQ(r.level->maxMoves, 9);
    EXPECT_EQ(r.level->pathFinding, game::grid::PathFindingAlgorithm::ShortestPath);
    GridLevelResult back = ParseGridLevel(game::grid::SerializeGridLevel(*r.level));
    ASSERT_TRUE(back.level) << back.error;
    EXPECT_EQ(game::grid::GridSim::FromLevel(*back.level).Key(),
              game::grid::GridSim::FromLevel(*r.level).Key());
    EXPECT_EQ(back.level->passengers, r.level->passengers);
}

// Each fault is refused with words that name it.
TEST(GridLevelFile, ABadFileIsRefusedWithItsFault) {
    struct Case {
        std::string text;
        const char* fault;
    };
    // Each edit breaks one rule and leaves the rest of the sample alone. Moving seat 1 to (1, 0)
    // hits the second node of the two-wide blue seat. Removing one Blue leaves 2 blue seat nodes
    // for 1 passenger, as width counts towards seats. The path is 5 nodes long, 200 units at
    // spacing 40, so three passengers 300 apart cannot fit.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {With("\"grid\", \"levelType\"", "\"goods\", \"levelType\""), "\"kind\" must be \"grid\""},
        {With("\"Red\", \"at\"", "\"Purple\", \"at\""),
         "seat 1: \"color\" must be \"Black\", \"Blue\""},
        {With("[\"Red\", \"Blue\"", "[\"Mauve\", \"Blue\""), "unknown colour \"Mauve\""},
        {With("\"at\": [2, 2]", "\"at\": [3, 2]"),
         "seat 1 covers (3, 2), which is outside the grid"},
        {With("\"at\": [2, 2]", "\"at\": [1, 0]"), "seat 1 overlaps another seat at (1, 0)"},
        {With("\"width\": 2", "\"width\": 5"),
         "seat 0: \"width\" must be a whole number from 1 to 4"},
        {With("[{\"color\": \"Blue\", \"width\": 2, \"at\": [0, 0]}, {\"color\": \"Red\", \"at\": "
              "[2, 2]}]",
              "[]"),
         "the level has no seat"},
        {With("[\"Red\", \"Blue\", \"Blue\"]", "[\"Red\", \"Blue\"]"),
         "Blue: 2 seats but 1 passengers"},
        {With("[\"Red\", \"Blue\", \"Blue\"]", "[\"Red\", \"Blue\", \"Blue\", \"Red\"]"),
         "Red: 1 seats but 2 passengers"},
        {With("\"entrance\": [3, 3]", "\"entrance\": [2, 3]"),
         "the entrance must lie off the grid"},
        {With("\"entrance\": [3, 3]", "\"entrance\": [5, 3]"), "next to a node of the grid"},
        {With("\"spacing\": 30", "\"spacing\": 300"), "units of path but its path is"},
        {With("[[4.5, -2], [4.5, 3]]", "[[4.5, 1e9]]"), "\"path\" points are [row, node]"},
        {With("\"rows\": [4, 4, 4]", "\"rows\": [4, 0, 4]"), "each row holds 1 to 20 nodes"},
    };
    for (auto& c : cases) {
        GridLevelResult r = ParseGridLevel(c.text);
        EXPECT_FALSE(r.level) << c.fault;
        EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error << " / wanted: " << c.fault;
    }
}

class GridLevelAssets : public EngineTest {};

// A refused grid file builds no broken board: one log line names the file and the fault.
TEST_F(GridLevelAssets, ABadGridFileBuildsNothingAndSaysWhy) {
    game::RegisterLevelTemplates();
    // Takes the place of level 8's text, so the template is built from the faulty version.
    GetResources().RegisterText("levels/level_8.json", With("\"at\": [2, 2]", "\"at\": [1, 0]"));
    EXPECT_EQ(GetResources().Instantiate("Level8"), nullptr);
    EXPECT_TRUE(log_.Contains(
        "Level file 'levels/level_8.json' is refused: seat 1 overlaps another seat at (1, 0)"));
}

// Every shipped grid level, proved by its kind and won by the bot through the pointer.
TEST_F(GridLevelAssets, TheBotWinsEveryShippedGridLevel) {
    game::RegisterBuiltInLevelKinds();
    // This pointer is compared and used after every Restart below, so a registered kind has to
    // outlive the engine's restart.
    const game::LevelKind* grid = game::FindLevelKind("grid");
    ASSERT_NE(grid, nullptr);
    int played = 0;
    for (int n = 0; n < game::kLevelTemplateCount; ++n) {
        auto text = GetResources().LoadText(game::LevelFileName(n));
        ASSERT_TRUE(text) << n;
        std::string why;
        if (game::KindOfLevel(*text, why) != grid) continue;
        Restart();
        // Proving comes before playing, so an unwinnable level is told apart from a bot that fails
        // to win a winnable one.
        ASSERT_TRUE(grid->prove(*text).winnable) << n;
        ASSERT_NE(game::LevelPlayground::Open(*text, "Level" + std::to_string(n)), nullptr) << n;
        auto out = game::LevelPlayground::Play(engine(), *grid, 600);
        EXPECT_TRUE(out.won) << "level " << n;
        // Time runs on after the win so that a second, wrongly reported win would show in the
        // count.
        StepSeconds(3);
        EXPECT_EQ(GetLevelFlow().wins, 1) << "level " << n;
        ++played;
    }
    // Without this, a loop that skipped every file as another kind would pass with nothing played.
    EXPECT_GE(played, 1);
}

}  // namespace
}  // namespace jam::test
