// Every level file the game ships, of every kind, is proved in CI: the kind's rules on plain
// data and its solver win it (fast enough for the sanitizer build), and in the release build the
// kind's bot wins it in the real game through pointer input and the modelled casual players win
// it as often as its band says. A new file or a new kind joins by being shipped and registered;
// nothing here names a kind.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/levels/LevelCheck.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayers.h"
#include "harness/Harness.h"
#include "platform/device/Paths.h"

namespace jam::test {
namespace {

std::vector<int> ShippedLevels() {
    return game::LevelFileNumbers(Paths::ApplicationDataPath());
}

std::string ReadLevelFile(int n) {
    std::ifstream in(Paths::ApplicationDataPath() + "/" + game::LevelFileName(n));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The templates "Level0" to "Level24" are each built from a shipped file.
TEST(ShippedLevels, EveryLevelTemplateHasItsFile) {
    const std::vector<int> levels = ShippedLevels();
    for (int n = 0; n < game::kLevelTemplateCount; ++n)
        EXPECT_NE(std::find(levels.begin(), levels.end(), n), levels.end())
            << game::LevelFileName(n) << " is missing";
}

class ShippedLevelProof : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelProof, ItsKindReadsItAndItsSolverWinsIt) {
    game::RegisterBuiltInLevelKinds();
    const std::string text = ReadLevelFile(GetParam());
    const std::string file = game::LevelFileName(GetParam());
    std::string error;
    const game::LevelKind* kind = game::KindOfLevel(text, error);
    ASSERT_TRUE(kind) << file << ": " << error;
    EXPECT_EQ(kind->check(text), "") << file;
    game::LevelProof proof = kind->prove(text);
    EXPECT_TRUE(proof.winnable) << file << " (" << kind->name << "): " << proof.detail;
    EXPECT_GT(proof.planMoves, 0) << file;
}

class ShippedLevelBot : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelBot, WinsItThroughThePointerWithinItsLimits) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the bot plays every shipped level in the release build";
#endif
    // The modelled casual players too: their win rate over 200 games must lie in the band the
    // file states, at the board's pace as this bot measured it.
    game::LevelCheckOptions options;
    options.players = game::kBandGames;
    options.jobs = 2;
    game::LevelCheckResult r = game::CheckLevelFile(engine(), GetParam(), options);
    std::string lines;
    for (auto& l : r.lines) lines += l + "\n";
    EXPECT_TRUE(r.won) << lines;
    EXPECT_TRUE(r.ok) << lines;
}

// A few games of the kind's modelled players, in every build (the sanitizer build watches the
// model's memory): each game ends.
class ShippedLevelPlayers : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelPlayers, AFewGamesOfEachModelledPlayerEnd) {
    game::RegisterBuiltInLevelKinds();
    const std::string text = ReadLevelFile(GetParam());
    std::string error;
    const game::LevelKind* kind = game::KindOfLevel(text, error);
    ASSERT_TRUE(kind) << error;
    for (auto who : {game::ModelledPlayer::Casual, game::ModelledPlayer::Careless}) {
        auto games = game::PlayLevel(*kind, text, game::SettingsOf(*kind, who), kind->pace, 4, 2);
        ASSERT_EQ(games.size(), 4u) << game::ModelledPlayerName(who);
        for (auto& g : games) EXPECT_GT(g.moves, 0) << game::ModelledPlayerName(who);
    }
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    return "level_" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevelProof, ::testing::ValuesIn(ShippedLevels()),
                         LevelName);
INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevelBot, ::testing::ValuesIn(ShippedLevels()),
                         LevelName);
INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevelPlayers, ::testing::ValuesIn(ShippedLevels()),
                         LevelName);

}  // namespace
}  // namespace jam::test
