// The booster scripts of docs/scripts: on three goods levels, a move inside one shelf and then
// every booster in turn, through the real scenes and the script's own taps. Every good is
// accounted for at the end, and the level bot then wins the board it is handed.
#include <map>
#include <string>

#include "game/boosters/Booster.h"
#include "game/bot/GoodsBot.h"
#include "game/bot/GoodsSim.h"
#include "game/flow/GameManager.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/GoodsLevel.h"
#include "harness/AppRun.h"
#include "harness/GameTest.h"
#include "platform/backend/InputScript.h"
#include "platform/backend/ScriptPlayer.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"

using jam::game::GoodsBot;
using jam::game::GoodsSim;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::ParseGoodsLevel;
namespace Managers = jam::game::flow::Managers;

namespace jam::test {
namespace {

struct Case {
    int level;                      // the level file, the template
    std::vector<std::string> keys;  // the boosters the script presses
};

class BoosterScriptsTest : public GameTest, public ::testing::WithParamInterface<Case> {
protected:
    void Play(const std::string& file) {
        InputScript script = InputScript::Parse(Slurp(SourceFile(file)));
        ASSERT_FALSE(script.steps.empty()) << file;
        for (auto& [key, value] : script.start.prefs)
            if (auto* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
        if (script.start.seed) jam::Random::InitState(*script.start.seed);
        engine().scenes().LoadScene(script.start.scene);
        ScriptPlayer player(std::move(script));
        double now = 0;
        for (; !player.finished() && now < 120; now += kDt) {
            player.Advance(GetInput(), now, Camera::ScreenWidth(), Camera::ScreenHeight());
            Step();
        }
        ASSERT_TRUE(player.finished());
    }
    static bool Won() {
        auto* g = Managers::GameManager::Instance.get();
        return g && g->GameCompleteScreen && g->GameCompleteScreen->activeSelf();
    }
};

TEST_P(BoosterScriptsTest, EveryGoodIsAccountedForAndTheBotWinsTheBoardLeft) {
    const Case& c = GetParam();
    Play("docs/scripts/boosters-template" + std::to_string(c.level) + ".txt");
    // Each booster acted: one free use each.
    for (auto& key : c.keys) EXPECT_EQ(Prefs::GetInt(key, -1), 4) << key;
    auto level = ParseGoodsLevel(
        Slurp(SourceFile("assets/levels/level_" + std::to_string(c.level) + ".json")));
    ASSERT_TRUE(level.level);
    ASSERT_TRUE(GoodsGridCreator::Instance);
    EXPECT_EQ(GoodsGridCreator::Instance->TotalObjects, level.level->TotalGoods());
    // Every good still to seat is on the shelves or waiting, kind by kind, just as many as the
    // vehicles still to fill want.
    GoodsSim now;
    ASSERT_TRUE(GoodsBot::ReadBoard(now));
    std::map<int, int> left, wanted;
    for (auto& shelf : now.shelves)
        for (auto& container : shelf)
            for (int id : container.stack) ++left[id];
    for (int id : now.waiting) ++left[id];
    for (int v = now.vehicle; v < static_cast<int>(now.vehicles.size()); ++v)
        wanted[now.vehicles[v].id] +=
            now.vehicles[v].seats - (v == now.vehicle ? now.seatsTaken : 0);
    std::erase_if(wanted, [](const auto& kv) { return kv.second == 0; });
    EXPECT_EQ(left, wanted);
    EXPECT_FALSE(now.failed);
    // The bot takes the board from here and wins it.
    Object::Create("Bot")->AddComponent<GoodsBot>();
    for (double t = 0; t < 150 && !Won(); t += kDt) Step();
    EXPECT_TRUE(Won());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BoosterScriptsTest,
    ::testing::Values(Case{3, {"FreeHammers", "FreeChangeObjects", "FreeReCreateAllObjects"}},
                      Case{5, {"FreeHammers", "FreeChangeObjects", "FreeReCreateAllObjects"}},
                      Case{9, {"FreeHammers", "FreeChangeObjects", "FreeReCreateAllObjects"}}),
    [](const auto& info) { return "Template" + std::to_string(info.param.level); });

}  // namespace
}  // namespace jam::test
