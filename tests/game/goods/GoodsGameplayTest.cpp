#include "game/TestBoard.h"
#include "game/flow/GameManager.h"
#include "game/flow/ILevelAds.h"
#include "game/flow/MovesManager.h"
#include "game/flow/SceneRouter.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "platform/core/Resources.h"
#include "platform/prefs/PrefStore.h"
#include "shell/Game.h"

using jam::game::board::GetLevelFlow;
using jam::game::flow::ILevelAds;
using jam::game::flow::LevelType;
using jam::game::goods::GoodsLevel;
namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;
namespace Managers = jam::game::flow::Managers;
using jam::game::flow::MovesManager;
using jam::game::flow::SceneRouter;

namespace jam::test {
namespace {

using Managers::GameManager;

// A goods level of its own as "Level0" in the app's real gameplay scene: level bar, limits,
// fail and completion screens. Reports and ads go to a recorder, so no ad covers the screens.
class GoodsGameplayTest : public GoodsTest {
protected:
    void OpenInGameplay(std::vector<std::vector<std::vector<int>>> shelves,
                        std::vector<int> vehicleIds, int waiting, LevelType type, int maxMoves = 30,
                        float minutes = 3) {
        GoodsLevel level;
        level.levelType = type;
        level.waitingSlots = waiting;
        level.maxMoves = maxMoves;
        level.timeMinutes = minutes;
        for (auto& s : shelves) level.shelves.push_back({s, std::nullopt});
        for (int id : vehicleIds) level.vehicles.push_back({id, 3});
        shell::RegisterGame(engine());
        GetResources().RegisterTemplate("Level0", [level](Object* parent) {
            return GoodsLevelBuilder::Build(level, "Level0", parent);
        });
        Prefs::SetInt("CurrentLevel", 0);
        Prefs::SetInt("HelpShown0", 1);
        engine().scenes().LoadScene("Gameplay");
        StepSeconds(2);  // the cover lifts and the first vehicle arrives
    }
    GameManager* gm() { return GameManager::Instance.get(); }
    void TapButton(const Ref<Object>& screen, const std::string& name) {
        ASSERT_TRUE(screen && screen->activeSelf());
        Object* b = screen->FindChild(name);
        ASSERT_TRUE(b) << name;
        Tap(b);
    }
    RecorderScope rec_;
};

// Time runs out between the last release and the last row's bookkeeping: the fail screen is up
// when the board is solved. A paid minute more resumes play, and the win runs then.
TEST_F(GoodsGameplayTest, AWinHeldBackByTheOutOfTimeScreenRunsAfterAContinuation) {
    OpenInGameplay({{{1}, {1}, {}}, {{1}, {}, {}}}, {1}, 5, LevelType::TimeBased, 30, 0.005f);
    DragTo(1, 0, 0, 2);
    StepSeconds(4);
    ASSERT_TRUE(gm()->GameFailScreenOutOfTime->activeSelf());
    // The fail screen pauses the game: the board goes on at a hundredth of its speed behind it.
    EXPECT_FLOAT_EQ(jam::Time::timeScale(), 0.01f);
    StepSeconds(400, 0.1f);
    ASSERT_FALSE(gm()->GameCompleteScreen->activeSelf());
    ASSERT_EQ(GetLevelFlow().wins, 1);  // the board raised its win behind the screen
    Prefs::SetInt("TotalCoins", 1500);
    TapButton(gm()->GameFailScreenOutOfTime, "ContinueCoins");
    StepSeconds(1);
    EXPECT_FALSE(gm()->GameFailScreenOutOfTime->activeSelf());
    EXPECT_TRUE(gm()->GameCompleteScreen->activeSelf());
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 1);
}

// The last move is spent: until a continuation adds moves, a press takes no good.
TEST_F(GoodsGameplayTest, WithNoMovesLeftTheBoardTakesNoPressUntilMoreMovesAreBought) {
    OpenInGameplay({{{1}, {1}, {}}, {{1}, {2}, {}}, {{2}, {2}, {}}}, {1, 2}, 5,
                   LevelType::MovesBased, 1);
    DragTo(1, 1, 2, 2);  // the one move: the 2s go to the waiting area
    StepSeconds(0.8);
    EXPECT_EQ(MovesManager::Instance->MovesRemaining, 0);
    DragTo(1, 0, 0, 2);  // within the out-of-moves check: the 1s would win the level
    StepSeconds(0.3);
    EXPECT_EQ(Ids(1, 0), std::vector<int>{1});
    EXPECT_EQ(Ids(0, 2), std::vector<int>{});
    StepSeconds(2);
    ASSERT_TRUE(gm()->GameFailScreenOutOfMoves->activeSelf());
    EXPECT_EQ(GetLevelFlow().wins, 0);

    Prefs::SetInt("TotalCoins", 1500);
    TapButton(gm()->GameFailScreenOutOfMoves, "ContinueCoins");
    Step();
    DragTo(1, 0, 0, 2);
    StepSeconds(6);
    EXPECT_EQ(GetLevelFlow().wins, 1);
    EXPECT_TRUE(gm()->GameCompleteScreen->activeSelf());
}

// A reward that arrives twice (a double tap, a late callback) skips one level.
struct TwiceRewarded : Recorder {
    void ShowRewardedVideo(std::function<void()> onRewarded) override {
        lines.push_back("rewarded");
        onRewarded();
        onRewarded();
    }
};

TEST_F(GoodsGameplayTest, SkipLevelOnAFailScreenAdvancesExactlyOneLevel) {
    auto ads = std::make_shared<TwiceRewarded>();
    ILevelAds::Use(ads);
    OpenInGameplay({{{2}, {2}, {}}, {{2}, {1}, {1}}, {{1}, {}, {}}}, {1, 2}, 3,
                   LevelType::Standard);
    DragTo(1, 0, 0, 2);
    StepSeconds(3);
    ASSERT_TRUE(gm()->GameFailScreenOutOfExtraWaitingSlots->activeSelf());
    TapButton(gm()->GameFailScreenOutOfExtraWaitingSlots, "SkipLevel");
    Step();
    EXPECT_EQ(ads->Count("rewarded"), 1);
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 1);
    StepSeconds(5);  // the cover, the loading scene, the next level
    ASSERT_TRUE(gm());
    EXPECT_EQ(gm()->levelText->text, "LEVEL 2");
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 1);
}

}  // namespace
}  // namespace jam::test
