#include "game/board/LevelFlowLink.h"
#include "game/goods/GoodsBot.h"
#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/goods/GoodsPlayground.h"
#include "game/goods/GoodsSolver.h"
#include "harness/Harness.h"
#include "platform/core/Resources.h"

using jam::game::board::GetLevelFlow;
namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;
using jam::game::goods::ParseGoodsLevel;

namespace GoodsPlayground = jam::game::goods::GoodsPlayground;

namespace jam::test {
namespace {

class GoodsBotTest : public EngineTest {};

// The shipped lesson and a level with hidden layers, played end to end through the pointer.
TEST_F(GoodsBotTest, WinsShippedLevelsThroughThePointerWithOneWinAndCoins) {
    for (int n : {0, 3}) {
        Restart();
        auto text = GetResources().LoadText(GoodsLevelBuilder::AssetName(n));
        ASSERT_TRUE(text);
        auto level = ParseGoodsLevel(*text);
        ASSERT_TRUE(level.level) << level.error;
        GoodsPlayground::Open(*level.level);
        auto out = GoodsPlayground::Play(engine(), 120);
        EXPECT_TRUE(out.won) << "level " << n;
        EXPECT_GT(out.coins, 0) << "level " << n;
        // Play has already returned with the win; the extra three seconds give a second win or a
        // late fail time to show up in the counts.
        StepSeconds(3);
        EXPECT_EQ(GetLevelFlow().wins, 1) << "level " << n;
        EXPECT_EQ(GetLevelFlow().waitingFails, 0) << "level " << n;
    }
}

// A plan starved of boards finds no line on level 5 (as the bot's plan misses one on some
// shuffled deals of the largest levels); the bot then takes the exact search's line and wins,
// instead of giving up.
TEST_F(GoodsBotTest, WhereItsPlanFindsNoLineTheBotPlaysTheExactSearchsLine) {
    auto text = GetResources().LoadText(GoodsLevelBuilder::AssetName(5));
    ASSERT_TRUE(text);
    auto level = ParseGoodsLevel(*text);
    ASSERT_TRUE(level.level) << level.error;
    ASSERT_FALSE(
        jam::game::goods::PlanGoods(jam::game::goods::GoodsSim::FromLevel(*level.level), {1, 50}));
    GoodsPlayground::Open(*level.level);
    auto* bot = Object::Create("Bot")->AddComponent<jam::game::goods::GoodsBot>();
    bot->beamWidth = 1;
    bot->nodeBudget = 50;
    for (double t = 0; t < 120 && GetLevelFlow().wins == 0 && !bot->gaveUp; t += kDt) Step();
    EXPECT_FALSE(bot->gaveUp);
    EXPECT_FALSE(log_.Contains("Bot: no winning line from this board"));
    EXPECT_EQ(GetLevelFlow().wins, 1);
    EXPECT_EQ(GetLevelFlow().waitingFails, 0);
}

}  // namespace
}  // namespace jam::test
