// The modelled players: the expert wins whatever the solver wins, in par moves and within the
// level's limits; the careless player loses a board with a trap that the expert always wins; a
// game is held to a level's limits after it is played, and the figures do not depend on how
// many threads play.
#include <fstream>
#include <random>
#include <sstream>

#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsSolver.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayers.h"
#include "harness/Harness.h"
#include "platform/device/Paths.h"

namespace jam::test {
namespace {

using game::search::PlayerEnd;
using game::search::PlayerGame;
using game::search::PlayerLimits;
using game::search::PlayerStats;

std::string ShippedFile(int n) {
    std::ifstream in(Paths::ApplicationDataPath() + "/" + game::LevelFileName(n));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const game::LevelKind& KindOf(const std::string& text) {
    game::RegisterBuiltInLevelKinds();
    std::string error;
    const game::LevelKind* kind = game::KindOfLevel(text, error);
    EXPECT_TRUE(kind) << error;
    return *kind;
}

// Games of one level by one of its kind's modelled players, held to its limits (or to limits).
PlayerStats Play(const std::string& text, game::ModelledPlayer who, int games,
                 const PlayerLimits* limits = nullptr) {
    const game::LevelKind& kind = KindOf(text);
    auto played = game::PlayLevel(kind, text, game::SettingsOf(kind, who), kind.pace, games, 2);
    return game::search::Summarise(played,
                                   limits ? *limits : game::PlayerLimitsOf(kind.limits(text)));
}

// Every shipped level of every kind: the expert wins it within its limits, in exactly the par
// the file states (which levelcheck holds to the solver's proof).
TEST(PlayerModel, TheExpertWinsEveryShippedLevelInParMovesWithinItsLimits) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the expert plans every shipped level in the release build";
#endif
    for (int n : game::LevelFileNumbers(Paths::ApplicationDataPath())) {
        const std::string text = ShippedFile(n);
        PlayerStats st = Play(text, game::ModelledPlayer::Expert, 1);
        EXPECT_EQ(st.wins, 1) << game::LevelFileName(n);
        EXPECT_EQ(st.medianMoves, game::ReadLevelDesign(text).par) << game::LevelFileName(n);
    }
}

// Small goods boards dealt at random, each with a budget of its proven par: the expert wins
// every one the solver wins.
TEST(PlayerModel, TheExpertWinsEveryRandomBoardTheSolverWinsOnAParBudget) {
    std::mt19937 rng(2801);
    int tried = 0;
    for (int deal = 0; deal < 400 && tried < 25; ++deal) {
        game::goods::GoodsLevel level;
        const int kinds = 2 + static_cast<int>(rng() % 3);
        std::vector<int> goods;
        for (int k = 0; k < kinds; ++k) {
            goods.insert(goods.end(), 3, 10 + k);
            level.vehicles.push_back({10 + k, 3});
        }
        std::shuffle(goods.begin(), goods.end(), rng);
        std::shuffle(level.vehicles.begin(), level.vehicles.end(), rng);
        level.shelves.resize(kinds + 1);
        for (auto& shelf : level.shelves) shelf.containers.resize(3);
        for (int g : goods)
            level.shelves[rng() % level.shelves.size()].containers[rng() % 3].push_back(g);
        level.waitingSlots = 4 + static_cast<int>(rng() % 3);
        if (!game::goods::CheckGoodsLevel(level).empty()) continue;
        auto proof = game::goods::ProveGoods(game::goods::GoodsSim::FromLevel(level));
        if (proof.verdict != game::search::Verdict::Proven || proof.line.empty()) continue;
        ++tried;
        PlayerLimits budget;
        budget.maxMoves = proof.par();
        PlayerStats st =
            Play(game::goods::SerializeGoodsLevel(level), game::ModelledPlayer::Expert, 1, &budget);
        EXPECT_EQ(st.wins, 1) << "deal " << deal << ": par " << proof.par() << "\n"
                              << game::goods::SerializeGoodsLevel(level);
    }
    EXPECT_GE(tried, 25);
}

// A board whose waiting area holds a single row: make the rows in the wrong order and it runs
// full. The expert never falls in, the casual player mostly sees it coming, and the careless
// player mostly does not.
TEST(PlayerModel, TheCarelessPlayerLosesABoardWithATrapThatTheExpertAlwaysWins) {
    const std::string trap =
        R"({"kind":"goods","par":8,"waitingSlots":4,"shelves":[)"
        R"({"containers":[[],[6],[11]]},{"containers":[[12,12],[6],[11]]},)"
        R"({"containers":[[12,11],[],[12]]},{"containers":[[11,11],[12,12],[11,6]]}],)"
        R"("vehicles":[{"id":6},{"id":12},{"id":11},{"id":12},{"id":11}]})";
    const PlayerStats expert = Play(trap, game::ModelledPlayer::Expert, 200);
    const PlayerStats casual = Play(trap, game::ModelledPlayer::Casual, 200);
    const PlayerStats careless = Play(trap, game::ModelledPlayer::Careless, 200);
    EXPECT_EQ(expert.wins, 200);
    EXPECT_GE(casual.winRate, 0.7);
    EXPECT_LE(careless.winRate, 0.5);
    EXPECT_GT(careless.ends[static_cast<int>(PlayerEnd::BoardLost)], 50);
}

// A game played to its end is then held to the limits: what it would have come to under them.
TEST(PlayerModel, AGameIsHeldToTheLevelsLimitsAfterItIsPlayed) {
    auto game = [](PlayerEnd end, int moves, double seconds) {
        PlayerGame g;
        g.end = end;
        g.moves = moves;
        g.seconds = seconds;
        return g;
    };
    auto limits = [](int moves, double seconds) {
        PlayerLimits l;
        l.maxMoves = moves;
        l.countdown = seconds;
        return l;
    };
    struct Case {
        const char* name;
        PlayerGame played;
        PlayerLimits limits;
        PlayerEnd end;
    } cases[] = {
        {"won within both", game(PlayerEnd::Won, 10, 60), limits(10, 60), PlayerEnd::Won},
        {"won a move late", game(PlayerEnd::Won, 11, 60), limits(10, 0), PlayerEnd::OutOfMoves},
        {"won a second late", game(PlayerEnd::Won, 10, 61), limits(0, 60), PlayerEnd::OutOfTime},
        {"lost on its last move", game(PlayerEnd::BoardLost, 10, 30), limits(10, 0),
         PlayerEnd::OutOfMoves},
        {"lost before the budget", game(PlayerEnd::BoardLost, 5, 30), limits(10, 0),
         PlayerEnd::BoardLost},
        {"lost after the countdown", game(PlayerEnd::BoardLost, 5, 90), limits(0, 60),
         PlayerEnd::OutOfTime},
        {"gave up, no limit", game(PlayerEnd::GaveUp, 400, 900), limits(0, 0), PlayerEnd::GaveUp},
    };
    for (auto& c : cases)
        EXPECT_EQ(game::search::UnderLimits(c.played, c.limits).end, c.end) << c.name;

    // The tightest limits under which a share of the games is won.
    std::vector<PlayerGame> games = {game(PlayerEnd::Won, 8, 40), game(PlayerEnd::Won, 12, 70),
                                     game(PlayerEnd::Won, 10, 50),
                                     game(PlayerEnd::BoardLost, 4, 20)};
    EXPECT_EQ(game::search::BudgetForRate(games, 0.5), 10);
    EXPECT_EQ(game::search::BudgetForRate(games, 0.75), 12);
    EXPECT_EQ(game::search::BudgetForRate(games, 0.8), -1);  // only three of four are won
    EXPECT_DOUBLE_EQ(game::search::CountdownForRate(games, 0.5), 50);
    PlayerStats st = game::search::Summarise(games, limits(10, 0));
    EXPECT_EQ(st.wins, 2);
    EXPECT_DOUBLE_EQ(st.medianMoves, 9);
    EXPECT_EQ(st.ends[static_cast<int>(PlayerEnd::OutOfMoves)], 1);
    EXPECT_EQ(st.ends[static_cast<int>(PlayerEnd::BoardLost)], 1);
}

// The 95 % interval of a win rate (Wilson's): never outside 0 to 1, and narrow at 200 games.
TEST(PlayerModel, TheWinRatesIntervalIsWilsons) {
    double low = 0, high = 0;
    game::search::WilsonInterval(0, 10, low, high);
    EXPECT_DOUBLE_EQ(low, 0);
    EXPECT_NEAR(high, 0.2775, 1e-3);
    game::search::WilsonInterval(200, 200, low, high);
    EXPECT_NEAR(low, 0.9812, 1e-3);
    EXPECT_DOUBLE_EQ(high, 1);
    game::search::WilsonInterval(100, 200, low, high);
    EXPECT_NEAR(low, 0.4313, 1e-3);
    EXPECT_NEAR(high, 0.5687, 1e-3);
}

// Game i always plays from seed + i: one thread or four play the very same games.
TEST(PlayerModel, TheGamesDoNotDependOnTheThreadsThatPlayThem) {
    const std::string text = ShippedFile(23);
    const game::LevelKind& kind = KindOf(text);
    const auto settings = kind.casualPlayer;
    auto one = game::PlayLevel(kind, text, settings, kind.pace, 24, 1, 7);
    auto four = game::PlayLevel(kind, text, settings, kind.pace, 24, 4, 7);
    ASSERT_EQ(one.size(), 24u);
    ASSERT_EQ(four.size(), 24u);
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].end, four[i].end) << i;
        EXPECT_EQ(one[i].moves, four[i].moves) << i;
        EXPECT_DOUBLE_EQ(one[i].seconds, four[i].seconds) << i;
    }
}

}  // namespace
}  // namespace jam::test
