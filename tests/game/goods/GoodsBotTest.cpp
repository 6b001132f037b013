/*
 * Lets the bot play two shipped goods levels to the end and checks that each is won with coins.
 * Each round restarts the engine, parses the level text, opens it and hands the engine to Play.
 */
#include "game/bot/GoodsPlayground.h"
#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/queue/LevelFlowLink.h"
#include "harness/Harness.h"
#include "platform/core/Resources.h"

using jam::game::queue::GetLevelFlow;
namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;
using jam::game::goods::ParseGoodsLevel;

namespace GoodsPlayground = jam::game::GoodsPlayground;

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

}  // namespace
}  // namespace jam::test
