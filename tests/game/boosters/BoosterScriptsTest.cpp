// The booster scripts of docs/scripts: on three goods levels, a move inside one shelf and then
// every booster in turn, through the real scenes and the script's own taps. Every good is
// accounted for at the end, and the level bot then wins the board it is handed. And replays
// that once stranded a level with a booster, kept as data in tests/game/boosters/replays.
#include <algorithm>
#include <map>
#include <string>

#include "game/boosters/Booster.h"
#include "game/boosters/GoodsLeft.h"
#include "game/flow/GameManager.h"
#include "game/goods/DragObject.h"
#include "game/goods/GoodsBot.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsSim.h"
#include "harness/AppRun.h"
#include "harness/GameTest.h"
#include "platform/backend/InputScript.h"
#include "platform/backend/ScriptPlayer.h"
#include "platform/core/Random.h"
#include "platform/device/AppEvents.h"
#include "platform/device/WallClock.h"
#include "platform/render/Camera.h"
#include "shell/Game.h"

using jam::game::goods::DragObject;
using jam::game::goods::GoodsBot;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::GoodsSim;
using jam::game::goods::ParseGoodsLevel;
namespace Managers = jam::game::flow::Managers;

namespace jam::test {
namespace {

struct Case {
    int level;                      // the level file, the template
    std::vector<std::string> keys;  // the boosters the script presses
};

// Plays an input script of the repository through the real scenes, from the start its own
// lines name (seed, clock, saved progress, start scene), as `jamboree --headless --script` does.
class BoosterScriptsTest : public GameTest {
protected:
    void Play(const std::string& file, double limit = 120) {
        ASSERT_TRUE(PlayScript(file, limit)) << file;
    }
    static bool Won() {
        auto* g = Managers::GameManager::Instance.get();
        return g && g->GameCompleteScreen && g->GameCompleteScreen->activeSelf();
    }
    // The bot takes the board from here and wins it.
    void ExpectTheBotWins(double limit = 150) {
        Object::Create("Bot")->AddComponent<GoodsBot>();
        for (double t = 0; t < limit && !Won(); t += kDt) Step();
        EXPECT_TRUE(Won());
    }
};

class BoosterTemplateScriptsTest : public BoosterScriptsTest,
                                   public ::testing::WithParamInterface<Case> {};

TEST_P(BoosterTemplateScriptsTest, EveryGoodIsAccountedForAndTheBotWinsTheBoardLeft) {
    const Case& c = GetParam();
    Play("docs/scripts/boosters-template" + std::to_string(c.level) + ".txt");
    // Each booster acted: one free use each.
    for (auto& key : c.keys) EXPECT_EQ(Prefs::GetInt(key, -1), 4) << key;
    auto level = ParseGoodsLevel(
        Slurp(SourceFile("assets/levels/level_" + std::to_string(c.level) + ".json")));
    ASSERT_TRUE(level.level);
    ASSERT_TRUE(GoodsGridCreator::Instance);
    EXPECT_EQ(GoodsGridCreator::Instance->TotalObjects, level.level->TotalGoods());
    ExpectEveryGoodAccountedFor();
    ExpectTheBotWins();
}

// Replays that once broke the game (a soak session's shortened recording, kept as it was
// found) play to a sound end.
TEST_F(BoosterScriptsTest, AShuffleRunWhileAGoodIsHeldEndsAndTheBotWinsTheLevelFromThere) {
    // Level 14: finger 0 takes up a good and holds it; a second finger takes SHUFFLE's video,
    // whose reward runs the re-create while the good is still held; then finger 0 presses
    // again (closing the video) with no release in between, and nothing more is pressed on
    // the board.
    Play("tests/game/boosters/replays/shuffle-with-a-good-in-hand.script", 400);
    ASSERT_TRUE(GoodsGridCreator::Instance);
    ASSERT_EQ(Managers::GameManager::Instance->currentLevel, 13);
    EXPECT_FALSE(engine().Service<game::boosters::BoosterEffects>().AnyRunning());
    // The goods were dealt while the good was in the hand; it went back once its finger
    // pressed elsewhere.
    const auto& lines = log_.entries();
    auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const auto& e) { return e.text.find(text) != std::string::npos; });
    };
    ASSERT_NE(at("Re-create: "), lines.end());
    EXPECT_LT(at("Re-create: "), at("was let go of without a release"));
    for (auto* d : Object::FindComponents<DragObject>())
        EXPECT_NE(d->phase(), DragObject::Phase::Dragged) << d->gameObject().name;
    ExpectEveryGoodAccountedFor();
    ExpectTheBotWins(300);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BoosterTemplateScriptsTest,
    ::testing::Values(Case{3, {"FreeHammers", "FreeChangeObjects", "FreeReCreateAllObjects"}},
                      Case{5, {"FreeHammers", "FreeChangeObjects", "FreeReCreateAllObjects"}},
                      Case{9, {"FreeHammers", "FreeChangeObjects", "FreeReCreateAllObjects"}}),
    [](const auto& info) { return "Template" + std::to_string(info.param.level); });

}  // namespace
}  // namespace jam::test
