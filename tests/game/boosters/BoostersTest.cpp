#include <algorithm>
#include <map>

#include "game/TestBoard.h"
#include "game/board/ObjectSlotGroupsManager.h"
#include "game/board/WaitingSlotsManager.h"
#include "game/boosters/ChangeObjectsPowerManager.h"
#include "game/boosters/FreezeTimePowerManager.h"
#include "game/boosters/GiveWaitingSlotsPowerManager.h"
#include "game/boosters/GoodsLeft.h"
#include "game/boosters/HammerPowerManager.h"
#include "game/boosters/ReCreateAllObjectsPowerManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneRouter.h"
#include "game/flow/TimeManager.h"
#include "game/goods/CoinsManager.h"
#include "game/goods/ComboManager.h"
#include "game/goods/GoodsBot.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/goods/GoodsSim.h"
#include "game/goods/GoodsSolver.h"
#include "game/goods/ObjectContainerManager.h"
#include "platform/core/Resources.h"
#include "platform/device/AppEvents.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "shell/Game.h"

using jam::game::board::GetLevelFlow;
using jam::game::flow::LevelType;
using jam::game::goods::CoinsManager;
using jam::game::goods::ComboManager;
using jam::game::goods::DragObject;
using jam::game::goods::GoodsBot;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::GoodsLevel;
using jam::game::goods::GoodsSim;
using jam::game::goods::WinKnown;
namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;
using jam::game::board::ObjectSlotGroupsManager;
using jam::game::board::WaitingSlotsManager;
using jam::game::goods::ObjectContainerManager;
namespace Managers = jam::game::flow::Managers;
using jam::game::flow::SceneRouter;
using jam::game::flow::TimeManager;

namespace jam::test {
namespace {

using Managers::GameManager;
using namespace jam::game::boosters;

// A goods level of its own at a chosen saved level, in the app's real gameplay scene with its
// booster row. Reports and ads go to a recorder that grants every video unless told not to.
class BoostersTest : public GoodsTest {
public:
    struct Board {
        std::vector<std::vector<std::vector<int>>> shelves;
        std::vector<int> vehicles;
        int waiting = 5;
        std::vector<int> extraSlotGroups = {};
        LevelType type = LevelType::Standard;
        float minutes = 3;
    };

protected:
    void TapButton(const Ref<Button>& b, int finger = 0) {
        ASSERT_TRUE(b);
        Tap(ScreenCenter(&b->object()), finger);
    }
    void OpenAt(int savedLevel, const Board& b) {
        GoodsLevel level;
        level.levelType = b.type;
        level.waitingSlots = b.waiting;
        level.extraSlotGroups = b.extraSlotGroups;
        level.maxMoves = 50;
        level.timeMinutes = b.minutes;
        for (auto& s : b.shelves) level.shelves.push_back({s, std::nullopt});
        for (int id : b.vehicles) level.vehicles.push_back({id, 3});
        shell::RegisterGame(engine());
        GetResources().RegisterTemplate("Level" + std::to_string(savedLevel), [level](Object* p) {
            return GoodsLevelBuilder::Build(level, "Level", p);
        });
        Prefs::SetInt("CurrentLevel", savedLevel);
        Prefs::SetInt("HelpShown0", 1);
        engine().scenes().LoadScene("Gameplay");
        StepSeconds(2);  // the cover lifts and the first vehicle arrives
    }
    // A shipped level at its own saved level, its help screen already seen.
    void OpenShipped(int n) {
        shell::RegisterGame(engine());
        Prefs::SetInt("CurrentLevel", n);
        for (int h = 0; h < 4; ++h) Prefs::SetInt("HelpShown" + std::to_string(h), 1);
        engine().scenes().LoadScene("Gameplay");
        StepSeconds(2);
    }
    bool AnyFailScreen() {
        for (auto* o : {gm()->GameFailScreenOutOfMoves.get(), gm()->GameFailScreenOutOfTime.get(),
                        gm()->GameFailScreenOutOfWaitingSlot.get(),
                        gm()->GameFailScreenOutOfExtraWaitingSlots.get()})
            if (o && o->activeSelf()) return true;
        return false;
    }
    static int Waiting() {
        int n = 0;
        for (auto& w : WaitingSlotsManager::Instance->waitingSlots)
            if (w && !w->isSlotEmpty()) ++n;
        return n;
    }
    static bool Shown(Object* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const Ref<Button>& b) { return b && b->object().activeInHierarchy(); }
    HammerPowerManager& hammer() { return *HammerPowerManager::Instance; }
    GameManager* gm() { return GameManager::Instance.get(); }
    int Removed() { return GoodsGridCreator::Instance->ObjectsRemoved; }
    // Every good on the shelves, by kind.
    std::map<int, int> Goods() {
        std::map<int, int> out;
        for (auto* s : GoodsGridCreator::Instance->Shelves())
            for (auto& c : s->ObjectContainers)
                for (auto& d : c->Objects)
                    if (d) ++out[d->objectID];
        return out;
    }
    // Every container holding goods shows a front but those listed as open, which hold goods
    // dimmed behind a free front (as a move inside their shelf left them).
    void ExpectFronts(int shelves, const std::vector<std::pair<int, int>>& open = {}) {
        for (int s = 0; s < shelves; ++s)
            for (int c = 0; c < static_cast<int>(S(s)->ObjectContainers.size()); ++c) {
                const bool isOpen =
                    std::find(open.begin(), open.end(), std::pair{s, c}) != open.end();
                if (isOpen) {
                    EXPECT_EQ(Front(s, c), nullptr) << s << c;
                    EXPECT_FALSE(C(s, c)->Objects.empty()) << s << c;
                    EXPECT_TRUE(C(s, c)->EmptySlot->isEmpty()) << s << c;
                } else {
                    EXPECT_EQ(C(s, c)->Objects.empty(), Front(s, c) == nullptr) << s << c;
                }
            }
    }
    RecorderScope rec_;
};

// Fronts A A B | B B C: no shelf shows a row of equals, and B is the first kind with three;
// nor does one once the Bs have gone. The first vehicle wants A: the Bs wait in the waiting
// area, so the payout seen is the hammer's own.
const BoostersTest::Board kAABBBC{{{{1}, {1}, {2, 3}}, {{2, 1}, {2}, {3, 3}}}, {1, 2, 3}};

TEST_F(BoostersTest, LockedBelowTheirLevelWithTheirKeysUnwrittenThenFiveFreeUsesEach) {
    Board all = kAABBBC;
    all.type = LevelType::TimeBased;
    all.extraSlotGroups = {2};
    struct Case {
        const char* key;
        Booster* (*get)();
    };
    const Case cases[] = {
        {"FreeHammers", []() -> Booster* { return HammerPowerManager::Instance.get(); }},
        {"FreeFreezeTime", []() -> Booster* { return FreezeTimePowerManager::Instance.get(); }},
        {"FreeReCreateAllObjects",
         []() -> Booster* { return ReCreateAllObjectsPowerManager::Instance.get(); }},
        {"FreeChangeObjects",
         []() -> Booster* { return ChangeObjectsPowerManager::Instance.get(); }},
    };
    OpenAt(0, all);
    for (auto& c : cases) {
        Booster* b = c.get();
        ASSERT_TRUE(b) << c.key;
        EXPECT_TRUE(Shown(b->view.get())) << c.key;
        EXPECT_TRUE(Shown(b->Lock.get())) << c.key;
        EXPECT_EQ(b->LevelDisplay->text, "LVL6") << c.key;
        EXPECT_FALSE(Shown(b->freeButton)) << c.key;
        EXPECT_FALSE(Shown(b->videoButton)) << c.key;
        EXPECT_FALSE(Prefs::Store().HasKey(c.key)) << c.key;
    }
    // A locked booster takes no press.
    hammer().FreeHammerPowerDidPressed();
    StepSeconds(1.2);
    EXPECT_EQ(Removed(), 0);
    EXPECT_FALSE(Prefs::Store().HasKey("FreeHammers"));
}

TEST_F(BoostersTest, AtLevelFiveTheKeysAreCreatedWithFiveAndTheFreeButtonsShowIt) {
    Board all = kAABBBC;
    all.type = LevelType::TimeBased;
    OpenAt(5, all);
    for (Booster* b : {static_cast<Booster*>(HammerPowerManager::Instance.get()),
                       static_cast<Booster*>(FreezeTimePowerManager::Instance.get()),
                       static_cast<Booster*>(ReCreateAllObjectsPowerManager::Instance.get()),
                       static_cast<Booster*>(ChangeObjectsPowerManager::Instance.get())}) {
        EXPECT_FALSE(Shown(b->Lock.get()));
        EXPECT_TRUE(Shown(b->freeButton));
        EXPECT_EQ(b->freeCount->text, "5");
        EXPECT_EQ(Prefs::GetInt(b->GetFreeSaveKey().name, -1), 5);
    }
    // A level without extra slot groups shows no extra-slots booster.
    EXPECT_FALSE(Shown(GiveWaitingSlotsPowerManager::Instance->view.get()));
}

TEST_F(BoostersTest, HammerTakesTheFirstKindWithThreeInFrontAndPaysLikeAFullVehicleASecondLater) {
    OpenAt(5, kAABBBC);
    const float coinsBefore = CoinsManager::Instance->coins;
    const int comboBefore = ComboManager::Instance->GetComboValue();
    TapButton(hammer().FreeHammerPowerButton);
    Step();
    // The three Bs leave; the As and C stay.
    for (auto [s, c] : {std::pair{0, 2}, {1, 0}, {1, 1}})
        EXPECT_EQ(C(s, c)->FrontObject()->phase(), DragObject::Phase::Removing) << s << c;
    for (auto [s, c] : {std::pair{0, 0}, {0, 1}, {1, 2}})
        EXPECT_EQ(C(s, c)->FrontObject()->phase(), DragObject::Phase::Resting) << s << c;
    EXPECT_EQ(Prefs::GetInt("FreeHammers", -1), 4);
    EXPECT_EQ(hammer().FreeHammerPowerCount->text, "4");
    // A second press while the first strike runs is refused: each good goes once. Every
    // booster says it waits for the strike, and keeps its count.
    EXPECT_FALSE(hammer().FreeHammerPowerButton->interactable);
    auto& stick = *ChangeObjectsPowerManager::Instance;
    EXPECT_EQ(stick.freeNote->text, "BUSY");
    EXPECT_TRUE(stick.freeBadge->activeSelf());
    TapButton(hammer().FreeHammerPowerButton);
    hammer().FreeHammerPowerDidPressed();
    StepSeconds(0.5);
    EXPECT_EQ(Removed(), 0);
    StepSeconds(0.6);
    EXPECT_EQ(Removed(), 3);
    EXPECT_EQ(ComboManager::Instance->GetComboValue(), comboBefore + 1);
    ASSERT_EQ(comboBefore, 0);
    EXPECT_FLOAT_EQ(CoinsManager::Instance->coins, coinsBefore + 3.f);  // three seats at combo 1
    EXPECT_EQ(Prefs::GetInt("FreeHammers", -1), 4);
    StepSeconds(3);
    EXPECT_EQ(Removed(), 3);
    EXPECT_EQ(Ids(0, 2), std::vector<int>{3});  // the next layer came forward
}

TEST_F(BoostersTest, OnTheSixthLevelTwoHammersGoToTheVehiclesAndNeverFillTheWaitingArea) {
    OpenShipped(5);
    const int wanted =
        ObjectSlotGroupsManager::Instance->GetCurrentObjectSlotGroup()->CanContainObjectOfObjectID;
    TapButton(hammer().FreeHammerPowerButton);
    Step();
    int leaving = 0;
    for (auto* d : Object::FindComponents<DragObject>()) {
        if (d->phase() != DragObject::Phase::Removing) continue;
        ++leaving;
        EXPECT_EQ(d->objectID, wanted);
    }
    EXPECT_EQ(leaving, 3);
    StepSeconds(3);
    EXPECT_EQ(Waiting(), 0);
    if (hammer().FreeHammerPowerButton->interactable) TapButton(hammer().FreeHammerPowerButton);
    StepSeconds(4);
    EXPECT_FALSE(AnyFailScreen());
    EXPECT_LT(Waiting(), static_cast<int>(WaitingSlotsManager::Instance->waitingSlots.size()));
}

TEST_F(BoostersTest, TheHammerPrefersTheKindTheVehicleWantsOverBoardOrder) {
    // Kind 2 comes first in board order; the vehicle at the pick point wants the 1s.
    OpenAt(5, {{{{2}, {2}, {1}}, {{2}, {1}, {1}}}, {1, 2}});
    TapButton(hammer().FreeHammerPowerButton);
    Step();
    for (auto [s, c, id] : {std::tuple{0, 2, 1}, {1, 1, 1}, {1, 2, 1}, {0, 0, 2}})
        EXPECT_EQ(C(s, c)->FrontObject()->phase(),
                  id == 1 ? DragObject::Phase::Removing : DragObject::Phase::Resting)
            << s << c;
    StepSeconds(2);
    EXPECT_EQ(Waiting(), 0);
}

// The Bs the hammer would take are not wanted yet: with room for them and one more in the
// waiting area it strikes; with exactly room for them the area would be full, so it is not
// offered and a press spends nothing.
class HammerRoomTest : public BoostersTest, public ::testing::WithParamInterface<int> {};

TEST_P(HammerRoomTest, TheHammerIsNotOfferedWhenItsGoodsWouldFillTheWaitingArea) {
    Board b = kAABBBC;
    b.waiting = GetParam();
    OpenAt(5, b);
    const bool offered = GetParam() > 3;
    EXPECT_EQ(hammer().FreeHammerPowerButton->interactable, offered);
    // A greyed hammer says why, and its count waits for it to be offered again.
    EXPECT_EQ(hammer().freeNote->text, offered ? "FREE" : "NO ROOM");
    EXPECT_EQ(hammer().freeBadge->activeSelf(), offered);
    TapButton(hammer().FreeHammerPowerButton);
    StepSeconds(1.5);
    EXPECT_EQ(Removed(), offered ? 3 : 0);
    EXPECT_EQ(Prefs::GetInt("FreeHammers", -1), offered ? 4 : 5);
    StepSeconds(1);
    EXPECT_FALSE(AnyFailScreen());
}
INSTANTIATE_TEST_SUITE_P(WaitingSlots, HammerRoomTest, ::testing::Values(3, 4));

TEST_F(BoostersTest, TheHammerCountsGoodsStillOnTheirWayToTheWaitingArea) {
    // A row of 3s heads for the waiting area (the vehicle wants 1s): the hammer's 2s would
    // then fill it, so the hammer is not offered from the release on, while the row lands,
    // punches and jumps, and after.
    OpenAt(5, {{{{3}, {3}, {}}, {{3}, {2}, {}}, {{2}, {2}, {1}}, {{1, 1}, {}, {}}}, {1, 2, 3}, 5});
    ASSERT_TRUE(hammer().FreeHammerPowerButton->interactable);
    DragTo(1, 0, 0, 2);
    for (int frame = 0; frame < 150; ++frame) {
        EXPECT_FALSE(hammer().FreeHammerPowerButton->interactable) << frame;
        Step();
    }
    EXPECT_EQ(Waiting(), 3);
}

TEST_F(BoostersTest, TwoStrikesAtOnceNeverTakeTheSameGood) {
    OpenAt(5, {{{{1}, {1}, {2}}, {{2}, {2}, {1}}}, {2, 1}});
    ASSERT_TRUE(hammer().RemoveAnySameThreeObjects());
    ASSERT_TRUE(hammer().RemoveAnySameThreeObjects());  // the 1s: the 2s are on their way out
    EXPECT_FALSE(hammer().RemoveAnySameThreeObjects());
    StepSeconds(1.2);
    EXPECT_EQ(Removed(), 6);
    EXPECT_EQ(GoodsGridCreator::Instance->TotalObjects, 6);
}

// The board queries and changes under the boosters.
TEST_F(BoostersTest, BoardQueriesNeverPadAndABadTemplateOrARefillNeverBreaksTheCounts) {
    OpenAt(5, kAABBBC);
    auto* m = ObjectContainerManager::Instance.get();
    auto two = m->GetAnySameIDObjects(2);
    ASSERT_EQ(two.size(), 2u);
    for (auto* d : two) EXPECT_EQ(d ? d->objectID : -1, 1);
    EXPECT_TRUE(m->GetAnySameIDObjects(4).empty());
    EXPECT_TRUE(m->GetAnySameIDObjects(0).empty());

    // A template index the board does not have leaves the good where it is.
    DragObject* front = C(0, 0)->FrontObject();
    EXPECT_FALSE(C(0, 0)->ReplaceCurrentObjectWithObjectIndex(99));
    EXPECT_EQ(C(0, 0)->FrontObject(), front);
    EXPECT_EQ(Goods(), (std::map<int, int>{{1, 3}, {2, 3}, {3, 3}}));

    // A new fill counts its own goods from nothing.
    auto* creator = GoodsGridCreator::Instance.get();
    creator->ObjectsRemoved = 6;
    creator->TotalObjectsPlaced = 4;
    creator->DestroyAllObjects();
    m->CreateObjects();
    int goods = 0;
    for (auto& [id, n] : Goods()) goods += n;
    EXPECT_GT(goods, 0);
    EXPECT_EQ(creator->TotalObjects, goods);
    EXPECT_EQ(creator->ObjectsRemoved, 0);
    EXPECT_EQ(creator->TotalObjectsPlaced, 0);
}

TEST_F(BoostersTest, NothingIsSpentWhenTheHammerHasNoThreeOrNoFreeUseIsLeft) {
    OpenAt(5, {{{{1}, {2}, {3}}, {{1}, {2}, {3}}}, {1, 2, 3}, 5});
    hammer().FreeHammerPowerDidPressed();
    StepSeconds(1.2);
    EXPECT_EQ(Prefs::GetInt("FreeHammers", -1), 5);
    EXPECT_FALSE(hammer().FreeHammerPowerButton->interactable);

    Prefs::SetInt("FreeHammers", 0);
    hammer().UpdateUI();
    EXPECT_FALSE(Shown(hammer().FreeHammerPowerButton));
    EXPECT_TRUE(Shown(hammer().WatchVideoFreeHammerPowerButton));
    hammer().ConsumeFree();
    EXPECT_EQ(Prefs::GetInt("FreeHammers", -1), 0);
}

TEST_F(BoostersTest, AVideoUseNeedsACompletedRewardAndLeavesTheKey) {
    OpenAt(5, kAABBBC);
    Prefs::SetInt("FreeHammers", 0);
    hammer().UpdateUI();
    // The video button wears the booster's own colour: a darker face reads as greyed.
    auto face = [](const Ref<Button>& b) { return b->object().GetComponent<Image>(); };
    ASSERT_TRUE(face(hammer().WatchVideoFreeHammerPowerButton));
    EXPECT_EQ(face(hammer().WatchVideoFreeHammerPowerButton)->color,
              face(hammer().FreeHammerPowerButton)->color);
    // A free press at zero does nothing.
    hammer().FreeHammerPowerDidPressed();
    StepSeconds(1.2);
    EXPECT_EQ(Removed(), 0);
    // The ad closed early: nothing.
    rec_->grantVideo = false;
    TapButton(hammer().WatchVideoFreeHammerPowerButton);
    StepSeconds(1.2);
    EXPECT_EQ(Removed(), 0);
    EXPECT_EQ(std::count(rec_->lines.begin(), rec_->lines.end(), "rewarded"), 1);
    // Watched to the end: the strike, and the key stays at zero.
    rec_->grantVideo = true;
    TapButton(hammer().WatchVideoFreeHammerPowerButton);
    StepSeconds(1.2);
    EXPECT_EQ(Removed(), 3);
    EXPECT_EQ(Prefs::GetInt("FreeHammers", -1), 0);
}

TEST_F(BoostersTest, ReCreateEmptiesTheLayersInTurnAndDealsTheSameGoodsAgain) {
    // Three-deep stacks, no front row of equals; one container empty.
    OpenAt(5, {{{{1, 2, 3}, {2, 3, 1}, {}}, {{3, 1, 2}, {1, 2, 3}, {2, 3, 1}}}, {1, 2, 3, 1, 2}});
    const auto before = Goods();
    const auto depths = GoodsGridCreator::Instance->GetContainerDepths();
    auto& rc = *ReCreateAllObjectsPowerManager::Instance;
    TapButton(rc.FreeReCreateAllObjectsPowerButton);
    StepSeconds(0.3);
    EXPECT_TRUE(rc.isRunning());
    EXPECT_EQ(Prefs::GetInt("FreeReCreateAllObjects", -1), 4);
    StepSeconds(0.3);  // the first layer's flights are over: the second layer is in front
    EXPECT_EQ(Ids(0, 0), (std::vector<int>{2, 3}));
    EXPECT_EQ(rc.TakenObjects().size(), 5u);
    StepSeconds(0.5);
    EXPECT_EQ(Ids(0, 0), std::vector<int>{3});
    StepSeconds(3);
    EXPECT_FALSE(rc.isRunning());
    EXPECT_EQ(Goods(), before);
    EXPECT_EQ(GoodsGridCreator::Instance->GetContainerDepths(), depths);
    EXPECT_EQ(GoodsGridCreator::Instance->TotalObjects, 15);
    EXPECT_EQ(Removed(), 0);
    EXPECT_EQ(GetLevelFlow().waitingFails, 0);
}

TEST_F(BoostersTest, ReCreateAfterAMoveInsideAShelfTakesTheDimmedGoodAndKeepsItsFrontFree) {
    // The 1 of the middle container moves into its shelf's empty left container: the 2 behind
    // it stays dimmed behind an emptied front, as after any move inside a shelf. That front is
    // the board's only free one.
    OpenAt(5, {{{{}, {1, 2}, {3}}, {{2, 1}, {3, 2}, {1, 3}}}, {1, 2, 3}});
    DragTo(0, 1, 0, 0);
    StepSeconds(1);
    ASSERT_EQ(Ids(0, 0), std::vector<int>{1});
    ASSERT_EQ(Front(0, 1), nullptr);
    ASSERT_EQ(Ids(0, 1), std::vector<int>{2});
    const auto before = Goods();
    auto& rc = *ReCreateAllObjectsPowerManager::Instance;
    TapButton(rc.FreeReCreateAllObjectsPowerButton);
    StepSeconds(4);
    EXPECT_FALSE(rc.isRunning());
    EXPECT_TRUE(log_.HasLine("Re-create: 9 goods dealt again"));
    EXPECT_EQ(Goods(), before);
    // Dealt again over the same shape: the emptied front stays free, a good dimmed behind it,
    // and every other container shows a front. The board still takes moves and can be won.
    ExpectFronts(2, {{0, 1}});
    EXPECT_EQ(C(0, 1)->Objects.size(), 1u);
    for (auto [s, c] : {std::pair{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}})
        EXPECT_NE(Front(s, c), nullptr) << s << c;
    GoodsSim now;
    ASSERT_TRUE(GoodsBot::ReadBoard(now));
    EXPECT_FALSE(now.Moves().empty());
    EXPECT_TRUE(WinKnown(now, 1'000'000));
}

TEST_F(BoostersTest, AShuffleWithAGoodInTheHandDealsEveryOtherGoodAndTheHandKeepsItsGood) {
    // After a move inside the first shelf its middle container shows a dimmed 2 behind an
    // emptied front; then one finger takes up the 3 on its right (a 1 behind it) and holds it
    // while a second finger presses the shuffle. The held 3 blocks its shelf's next layer, so
    // nothing brings the dimmed 2 forward.
    OpenAt(5, {{{{}, {1, 2}, {3, 1}}, {{2, 3}, {3, 1}, {2}}, {{}, {}, {}}}, {1, 2, 3}});
    DragTo(0, 1, 0, 0);
    StepSeconds(1);
    ASSERT_EQ(Front(0, 1), nullptr);
    const auto before = Goods();
    DragObject* held = Front(0, 2);
    DragTo(0, 2, 1, 1, false);
    ASSERT_EQ(held->phase(), DragObject::Phase::Dragged);
    auto& rc = *ReCreateAllObjectsPowerManager::Instance;
    TapButton(rc.FreeReCreateAllObjectsPowerButton, 1);
    ASSERT_TRUE(rc.isRunning());
    StepSeconds(5);
    // Every good but the held one's stack was taken off and dealt again; the good stays in
    // the hand, its stack behind it, and every booster is offered again.
    EXPECT_FALSE(rc.isRunning());
    EXPECT_TRUE(log_.HasLine("Re-create: 7 goods dealt again"));
    EXPECT_EQ(Goods(), before);
    EXPECT_EQ(held->phase(), DragObject::Phase::Dragged);
    EXPECT_EQ(Ids(0, 2), (std::vector<int>{3, 1}));
    EXPECT_NE(hammer().freeNote->text, "BUSY");
    ExpectFronts(3, {{0, 1}});  // the emptied front stays free
    // Released, the good lands like any other, and the board is still one the rules allow.
    Release(ScreenOf(C(1, 1)->EmptySlot->transform().position()));
    StepSeconds(2);
    EXPECT_EQ(Goods(), before);
    EXPECT_NE(held->phase(), DragObject::Phase::Dragged);
    GoodsSim now;
    ASSERT_TRUE(GoodsBot::ReadBoard(now));
    EXPECT_TRUE(WinKnown(now, 100000));
}

TEST_F(BoostersTest, AHammerTakingAShelfsLastFrontsBringsTheGoodDimmedBehindForward) {
    OpenAt(5, {{{{}, {1, 2}, {1}}, {{1}, {2, 3}, {3}}, {{2}, {3}, {}}}, {1, 2, 3}});
    DragTo(0, 1, 0, 0);  // fronts 1 | dimmed 2 | 1
    StepSeconds(1);
    ASSERT_EQ(Front(0, 1), nullptr);
    TapButton(hammer().FreeHammerPowerButton);
    StepSeconds(1.5);
    ASSERT_TRUE(C(0, 0)->Objects.empty());
    ASSERT_TRUE(C(0, 2)->Objects.empty());
    ASSERT_NE(Front(0, 1), nullptr);
    EXPECT_EQ(Front(0, 1)->objectID, 2);
}

// The shelves after the re-create hold a deal the solver has won, or the goods as they stood.
class ReCreateDealTest : public BoostersTest, public ::testing::WithParamInterface<int64_t> {
protected:
    std::vector<std::vector<int>> Stacks() {
        std::vector<std::vector<int>> out;
        for (int s = 0; s < 3; ++s)
            for (int c = 0; c < 3; ++c) out.push_back(Ids(s, c));
        return out;
    }
    static bool Winnable() {
        GoodsSim now;
        return GoodsBot::ReadBoard(now) && WinKnown(now, 2'000'000);
    }
};

TEST_P(ReCreateDealTest, TheNewDealIsKnownToBeWinnableOrTheGoodsGoBackAsTheyStood) {
    // Five kinds wanted in turn, two waiting slots: most orders of these goods lose (a random
    // one does here).
    OpenAt(5, {{{{1, 3, 5}, {1, 4}, {}}, {{1, 3}, {2, 4, 5}, {}}, {{2, 4}, {2, 3, 5}, {}}},
               {1, 2, 3, 4, 5},
               2});
    ASSERT_TRUE(Winnable());
    const auto before = Stacks();
    auto& rc = *ReCreateAllObjectsPowerManager::Instance;
    rc.dealStates = GetParam();
    TapButton(rc.FreeReCreateAllObjectsPowerButton);
    StepSeconds(3);
    ASSERT_FALSE(rc.isRunning());
    EXPECT_EQ(Removed(), 0);
    EXPECT_TRUE(Winnable());
    if (GetParam() == 1) {  // no deal can be won within one board: the goods go back
        EXPECT_TRUE(log_.Contains("no new deal known to be winnable"));
        EXPECT_EQ(Stacks(), before);
    } else {
        EXPECT_TRUE(log_.HasLine("Re-create: a new deal with a winning line"));
    }
}
INSTANTIATE_TEST_SUITE_P(Budgets, ReCreateDealTest,
                         ::testing::Values(ReCreateAllObjectsPowerManager::kDealStates, 1));

TEST_F(BoostersTest, TheStickKnowsAWinRemainsWhereTheBotsPlannerFindsNone) {
    OpenShipped(9);
    auto& stick = *ChangeObjectsPowerManager::Instance;
    TapButton(stick.FreeChangeObjectsPowerButton);
    StepSeconds(0.5);
    EXPECT_TRUE(log_.HasLine("Stick: the board has a winning line"));
    ASSERT_TRUE(stick.isRunning());
    StepSeconds(6);
    GoodsSim now;
    ASSERT_TRUE(GoodsBot::ReadBoard(now));
    EXPECT_TRUE(WinKnown(now, 2'000'000));
}

// Fronts of kinds 1 and 3 over goods of kind 2 (the target: the second template); the vehicles
// take every kind in threes.
const BoostersTest::Board kStickBoard{{{{1, 2}, {3, 2}, {}}, {{1, 2, 3}, {3}, {1}}}, {1, 2, 3}};

TEST_F(BoostersTest, TheStickTurnsFrontsIntoTheTargetKindAfterTheStrikeAndTheLevelStaysWinnable) {
    OpenAt(5, kStickBoard);
    const auto before = Goods();
    auto& stick = *ChangeObjectsPowerManager::Instance;
    ASSERT_EQ(stick.TargetObjectID(), 2);
    TapButton(stick.FreeChangeObjectsPowerButton);
    StepSeconds(0.5);
    EXPECT_EQ(Prefs::GetInt("FreeChangeObjects", -1), 5);  // spent when the goods change
    // Three goods of kind 2 wait behind: up to three of the five fronts are chosen, none of
    // kind 2, as many as keep a win in reach.
    const int chosen = static_cast<int>(stick.objectsToChange.size());
    ASSERT_GE(chosen, 1);
    ASSERT_LE(chosen, 3);
    for (auto& d : stick.objectsToChange) EXPECT_NE(d->objectID, 2);
    StepSeconds(4.4);
    EXPECT_EQ(Goods(), before);  // nothing changes before the strike ends
    StepSeconds(0.5);
    EXPECT_FALSE(stick.isRunning());
    EXPECT_EQ(Prefs::GetInt("FreeChangeObjects", -1), 4);
    EXPECT_EQ(stick.FreeChangeObjectsPowerCount->text, "4");
    // The chosen fronts became 2s and the 2s behind took their kinds: every kind keeps its
    // count.
    EXPECT_EQ(Goods(), before);
    int frontTwos = 0;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 3; ++c)
            if (auto* f = C(s, c)->FrontObject(); f && f->objectID == 2) ++frontTwos;
    EXPECT_EQ(frontTwos, chosen);
    // The board as it now stands can still be won.
    GoodsLevel now;
    now.waitingSlots = kStickBoard.waiting;
    for (int s = 0; s < 2; ++s) {
        GoodsLevel::Shelf shelf;
        for (int c = 0; c < 3; ++c) shelf.containers.push_back(Ids(s, c));
        now.shelves.push_back(shelf);
    }
    for (int id : kStickBoard.vehicles) now.vehicles.push_back({id, 3});
    EXPECT_TRUE(WinKnown(GoodsSim::FromLevel(now), 2'000'000));
}

TEST_F(BoostersTest, GoodsTakenInHandDuringTheStrikeKeepTheirKindAndAChangeOfNoneSpendsNothing) {
    OpenAt(5, kStickBoard);
    auto& stick = *ChangeObjectsPowerManager::Instance;
    TapButton(stick.FreeChangeObjectsPowerButton);
    StepSeconds(0.5);
    ASSERT_FALSE(stick.objectsToChange.empty());
    // One finger on each chosen good.
    std::vector<std::pair<DragObject*, int>> held;
    int finger = 0;
    for (auto& r : stick.objectsToChange) {
        held.emplace_back(r.get(), r->objectID);
        Press(ScreenOf(r->transform().position()), finger++);
    }
    StepSeconds(5);
    EXPECT_FALSE(stick.isRunning());
    for (auto [d, kind] : held) EXPECT_EQ(d->objectID, kind);
    EXPECT_TRUE(log_.HasLine("Objects Changed 0"));
    EXPECT_EQ(Prefs::GetInt("FreeChangeObjects", -1), 5);
    EXPECT_EQ(stick.FreeChangeObjectsPowerCount->text, "5");
    for (int f = 0; f < finger; ++f) Release(ScreenOf(held[f].first->transform().position()), f);
    StepSeconds(2);
    // A strike that changes goods spends its use.
    TapButton(stick.FreeChangeObjectsPowerButton);
    StepSeconds(6);
    EXPECT_EQ(log_.Count("Objects Changed "), 2);
    EXPECT_EQ(log_.Count("Objects Changed 0"), 1);
    EXPECT_EQ(Prefs::GetInt("FreeChangeObjects", -1), 4);
}

TEST_F(BoostersTest, WhenNoChangeKeepsAWinTheStickSaysSoAndShowsNoVideo) {
    // The row of 1s wins the first vehicle; a 2 (the target kind) waits behind one of them.
    // Any 1 swapped with it leaves a 2 in that row, which can only go to the shelf below and
    // make a row of 2s that the single waiting slot cannot hold.
    OpenAt(5, {{{{1, 2}, {1}, {1}}, {{2}, {2}, {}}}, {1, 2}, 1});
    auto& stick = *ChangeObjectsPowerManager::Instance;
    ASSERT_TRUE(stick.FreeChangeObjectsPowerButton->interactable);
    TapButton(stick.FreeChangeObjectsPowerButton);
    Step();
    EXPECT_TRUE(log_.HasLine("Stick: the board has a winning line"));
    EXPECT_FALSE(stick.isRunning());
    EXPECT_EQ(stick.freeNote->text, "NOT SAFE");
    EXPECT_EQ(Prefs::GetInt("FreeChangeObjects", -1), 5);
    StepSeconds(2.5);
    EXPECT_EQ(stick.freeNote->text, "FREE");
    // With no free use left the video is not even offered for it.
    Prefs::SetInt("FreeChangeObjects", 0);
    stick.UpdateUI();
    TapButton(stick.WatchVideoChangeObjectsTimePowerButton);
    StepSeconds(1);
    EXPECT_EQ(std::count(rec_->lines.begin(), rec_->lines.end(), "rewarded"), 0);
    EXPECT_FALSE(stick.isRunning());
}

TEST_F(BoostersTest, TheStickSpendsNothingWithoutAGoodOfTheTargetKindBehind) {
    OpenAt(5, {{{{1}, {3}, {2}}, {{3}, {1}, {2}}, {{2, 3}, {1}, {}}}, {1, 2, 3}});
    auto& stick = *ChangeObjectsPowerManager::Instance;
    stick.FreeChangeObjectsPowerDidPressed();
    StepSeconds(6);
    EXPECT_EQ(Prefs::GetInt("FreeChangeObjects", -1), 5);
    EXPECT_EQ(Ids(0, 0), std::vector<int>{1});
}

TEST_F(BoostersTest, FreezeStopsTheCountdownUntilItEndsAndTheFrostGoesWithIt) {
    Board timed = kAABBBC;
    timed.type = LevelType::TimeBased;
    OpenAt(5, timed);
    auto& freeze = *FreezeTimePowerManager::Instance;
    auto* timer = TimeManager::Instance->timer.get();
    // Before the first move the countdown has not started: nothing to freeze, nothing spent,
    // and the press does not start the clock.
    const float full = timer->timer;
    EXPECT_FALSE(freeze.FreeFreezeTimePowerButton->interactable);
    EXPECT_EQ(freeze.freeNote->text, "NOT YET");
    TapButton(freeze.FreeFreezeTimePowerButton);
    StepSeconds(11);  // longer than a freeze
    EXPECT_EQ(Prefs::GetInt("FreeFreezeTime", -1), 5);
    EXPECT_TRUE(timer->isTimedOut());
    EXPECT_FLOAT_EQ(timer->timer, full);
    EXPECT_FALSE(TimeManager::Instance->timeFreezed);

    DragTo(0, 0, 0, 2, false);  // a first move starts the countdown
    StepSeconds(0.5);
    ASSERT_TRUE(freeze.CanApply());
    TapButton(freeze.FreeFreezeTimePowerButton);
    Step();
    const float at = timer->timer;
    ASSERT_FALSE(freeze.FreezeEffects.empty());
    EXPECT_TRUE(Shown(freeze.FreezeEffects[0].get()));
    EXPECT_FALSE(freeze.CanApply());  // no second freeze on a stopped countdown
    EXPECT_EQ(freeze.freeNote->text, "FROZEN");
    // The countdown's digits stay in view, and how long the freeze still holds them shows.
    ASSERT_TRUE(freeze.FreezeTimeLeft);
    EXPECT_EQ(freeze.FreezeTimeLeft->text, "FROZEN 10s");
    EXPECT_TRUE(Shown(&TimeManager::Instance->TimeText->object()));
    freeze.FreeFreezeTimePowerDidPressed();
    EXPECT_EQ(Prefs::GetInt("FreeFreezeTime", -1), 4);
    StepSeconds(9);
    EXPECT_FLOAT_EQ(timer->timer, at);
    EXPECT_EQ(freeze.FreezeTimeLeft->text, "FROZEN 1s");
    StepSeconds(2);
    EXPECT_FALSE(Shown(freeze.FreezeEffects[0].get()));
    EXPECT_LT(timer->timer, at);
}

TEST_F(BoostersTest, FreezeShowsOnlyOnCountdownLevels) {
    OpenAt(5, kAABBBC);
    EXPECT_FALSE(Shown(FreezeTimePowerManager::Instance->view.get()));
    EXPECT_TRUE(Shown(HammerPowerManager::Instance->view.get()));
}

// A finger holds a good while a second finger presses a booster, and the app loses focus
// before the effect ends; the finger lifts once the game is back, or never (a touch the
// system cancelled); or, with no focus loss, the same finger presses somewhere else without
// a release. Each booster acts once and spends once, no good stays in the hand, and every good
// is on the shelves or off to the vehicles and the waiting area, on a board that can still be
// won.
enum class Hold { LiftedAfterFocusLoss, NeverLifted, PressedElsewhere };
struct HeldCase {
    std::string key;
    Hold hold;
    friend void PrintTo(const HeldCase& c, std::ostream* os) {
        *os << c.key << " " << static_cast<int>(c.hold);
    }
};
class HeldFingerTest : public BoostersTest, public ::testing::WithParamInterface<HeldCase> {
protected:
    Booster& Of(const std::string& key) {
        if (key == "FreeHammers") return *HammerPowerManager::Instance;
        if (key == "FreeChangeObjects") return *ChangeObjectsPowerManager::Instance;
        if (key == "FreeFreezeTime") return *FreezeTimePowerManager::Instance;
        return *ReCreateAllObjectsPowerManager::Instance;
    }
};

TEST_P(HeldFingerTest, ABoosterUnderAHeldGoodEndsAndSpendsOnceAndTheGoodComesBack) {
    Board b = kStickBoard;
    b.shelves.push_back({{}, {}, {}});  // room to play on after any of the boosters
    b.type = LevelType::TimeBased;
    OpenAt(5, b);
    Ref<DragObject> held(Front(1, 1));
    DragTo(1, 1, 0, 2, false);
    ASSERT_EQ(held->phase(), DragObject::Phase::Dragged);
    const Vec2 finger = ScreenOf(held->transform().position());
    Booster& booster = Of(GetParam().key);
    ASSERT_TRUE(booster.freeButton->interactable) << booster.WhyNot();
    TapButton(booster.freeButton, 1);
    StepSeconds(0.3);
    if (GetParam().hold == Hold::PressedElsewhere) {
        Press(ScreenCenter(&TimeManager::Instance->TimeText->object()));
        StepSeconds(1);
        EXPECT_TRUE(!held || held->phase() != DragObject::Phase::Dragged);
    } else {
        GetAppEvents().SetForeground(false);
        StepSeconds(3);
        GetAppEvents().SetForeground(true);
        StepSeconds(1);
        // The shuffle may have taken the good off by now, once it was back on its shelf.
        if (GetParam().hold == Hold::LiftedAfterFocusLoss) Release(finger);
    }
    StepSeconds(12);
    EXPECT_FALSE(engine().Service<BoosterEffects>().AnyRunning());
    EXPECT_EQ(Prefs::GetInt(GetParam().key, -1), 4);
    for (auto* d : Object::FindComponents<DragObject>())
        EXPECT_NE(d->phase(), DragObject::Phase::Dragged) << d->gameObject().name;
    ExpectEveryGoodAccountedFor();
    EXPECT_FALSE(AnyFailScreen());
    GoodsSim now;
    ASSERT_TRUE(GoodsBot::ReadBoard(now));
    EXPECT_TRUE(WinKnown(now, 1'000'000));
}

std::vector<HeldCase> EveryBoosterAndHold() {
    std::vector<HeldCase> cases;
    for (const char* key :
         {"FreeHammers", "FreeChangeObjects", "FreeFreezeTime", "FreeReCreateAllObjects"})
        for (Hold h : {Hold::LiftedAfterFocusLoss, Hold::NeverLifted, Hold::PressedElsewhere})
            cases.push_back({key, h});
    return cases;
}

std::string HeldCaseName(const ::testing::TestParamInfo<HeldCase>& info) {
    static const char* kHolds[] = {"LiftedAfterFocusLoss", "NeverLifted", "PressedElsewhere"};
    return info.param.key.substr(4) + kHolds[static_cast<int>(info.param.hold)];
}

INSTANTIATE_TEST_SUITE_P(Boosters, HeldFingerTest, ::testing::ValuesIn(EveryBoosterAndHold()),
                         HeldCaseName);

// The Bs leave for the waiting area of one slot: it fills and the fail screen offers the extra
// group of three.
class ExtraSlotsTest : public BoostersTest {
protected:
    void Fill() {
        OpenAt(5, {{{{2}, {2}, {}}, {{2}, {1}, {1}}, {{1}, {}, {}}}, {1, 2}, 1, {3}});
        DragTo(1, 0, 0, 2);
        StepSeconds(4);
        ASSERT_TRUE(gm()->GameFailScreenOutOfWaitingSlot->activeSelf());
    }
    GiveWaitingSlotsPowerManager& slots() { return *GiveWaitingSlotsPowerManager::Instance; }
    void TapOn(const std::string& name) {
        Object* b = gm()->GameFailScreenOutOfWaitingSlot->FindChild(name);
        ASSERT_TRUE(b && b->activeInHierarchy()) << name;
        Tap(b);
        Step();
    }
    int Open() { return static_cast<int>(WaitingSlotsManager::Instance->waitingSlots.size()); }
};

TEST_F(ExtraSlotsTest, CoinsShortChangeNothingAndEnoughOpenTheGroupAndPlayResumes) {
    Fill();
    Prefs::SetInt("TotalCoins", 99);
    TapOn("ExtraSlotsCoins");
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 99);
    EXPECT_EQ(Open(), 1);
    EXPECT_TRUE(gm()->GameFailScreenOutOfWaitingSlot->activeSelf());

    Prefs::SetInt("TotalCoins", 150);
    TapOn("ExtraSlotsCoins");
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 50);
    EXPECT_EQ(Open(), 4);
    EXPECT_EQ(Prefs::GetInt("FreeWaitingSlots", -1), 3);  // the coins path spends no free use
    StepSeconds(0.5);
    EXPECT_FALSE(gm()->GameFailScreenOutOfWaitingSlot->activeSelf());
    EXPECT_FLOAT_EQ(jam::Time::timeScale(), 1.f);
    // The 1s still on the shelves can be played to the win.
    DragTo(2, 0, 1, 0);
    StepSeconds(8);
    EXPECT_EQ(GetLevelFlow().wins, 1);
    // No group left: the coins path charges nothing.
    const int coins = Prefs::GetInt("TotalCoins", 0);
    slots().GiveWaitingSlotsWithCoinsAndContinueGameplayButtonPressed();
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), coins);
}

TEST_F(ExtraSlotsTest, AFreeUseOnTheFailScreenOpensTheGroupOnce) {
    Fill();
    TapOn("ExtraSlotsFree");
    EXPECT_EQ(Open(), 4);
    EXPECT_EQ(Prefs::GetInt("FreeWaitingSlots", -1), 2);
    StepSeconds(0.5);
    EXPECT_FALSE(gm()->GameFailScreenOutOfWaitingSlot->activeSelf());
    // Nothing left to open: the row's button says so without a count, and a free press
    // spends nothing.
    EXPECT_EQ(slots().freeNote->text, "ALL OPEN");
    EXPECT_FALSE(slots().freeBadge->activeSelf());
    slots().FreeGiveWaitingSlotsPowerDidPressed();
    EXPECT_EQ(Prefs::GetInt("FreeWaitingSlots", -1), 2);
    EXPECT_EQ(Open(), 4);
}

TEST_F(ExtraSlotsTest, AVideoClosedEarlyOpensNothing) {
    Fill();
    rec_->grantVideo = false;
    TapOn("ExtraSlotsVideo");
    EXPECT_EQ(Open(), 1);
    rec_->grantVideo = true;
    TapOn("ExtraSlotsVideo");
    EXPECT_EQ(Open(), 4);
    EXPECT_EQ(Prefs::GetInt("FreeWaitingSlots", -1), 3);
}

// The waiting area runs full while the magic stick's strike is still under way: each of the
// fail screen's three offers acts at once (the strike's change is made first) instead of
// waiting out a strike slowed a hundredfold behind the screen.
class SlotsOfferDuringAStrikeTest : public ExtraSlotsTest,
                                    public ::testing::WithParamInterface<const char*> {};

TEST_P(SlotsOfferDuringAStrikeTest, TheOfferActsAtOnceAndTheStrikeEndsFirst) {
    // The target kind is 2: two 2s wait behind fronts. The 3s' row heads for the waiting area
    // of one slot while the first vehicle wants 1s.
    OpenAt(5, {{{{3}, {3}, {}}, {{3}, {1}, {1}}, {{1}, {4, 2}, {4, 2}}, {{4}, {2}, {}}},
               {1, 2, 3, 4},
               2,
               {3}});
    Prefs::SetInt("TotalCoins", 150);
    auto& stick = *ChangeObjectsPowerManager::Instance;
    TapButton(stick.FreeChangeObjectsPowerButton);
    StepSeconds(0.5);
    ASSERT_TRUE(stick.isRunning());
    DragTo(1, 0, 0, 2);
    StepSeconds(2);
    ASSERT_TRUE(gm()->GameFailScreenOutOfWaitingSlot->activeSelf());
    ASSERT_TRUE(stick.isRunning());
    const std::string offer = GetParam();
    Object* b = gm()->GameFailScreenOutOfWaitingSlot->FindChild(offer);
    ASSERT_TRUE(b && b->activeInHierarchy());
    Tap(b);
    Step();
    EXPECT_FALSE(stick.isRunning());
    EXPECT_EQ(log_.Count("Objects Changed "), 1);
    EXPECT_EQ(Open(), 5);  // two slots and the group of three
    EXPECT_EQ(Prefs::GetInt("FreeWaitingSlots", -1), offer == "ExtraSlotsFree" ? 2 : 3);
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), offer == "ExtraSlotsCoins" ? 50 : 150);
    StepSeconds(0.5);
    EXPECT_FALSE(gm()->GameFailScreenOutOfWaitingSlot->activeSelf());
}
TEST_F(ExtraSlotsTest, AFreeOfferDuringAShuffleDealsEveryGoodAtOnce) {
    // The 3s' row heads for the waiting area of two slots (the first vehicle wants 1s), and the
    // shuffle is pressed as it goes.
    OpenAt(5, {{{{3}, {3}, {}}, {{3, 1}, {1, 2}, {1, 2}}, {{2}, {}, {}}}, {1, 2, 3}, 2, {3}});
    DragTo(1, 0, 0, 2);
    for (int i = 0; i < 60 && C(0, 0)->FrontObject()->phase() != DragObject::Phase::Removing; ++i)
        Step();
    auto& rc = *ReCreateAllObjectsPowerManager::Instance;
    TapButton(rc.FreeReCreateAllObjectsPowerButton);
    StepSeconds(2);
    ASSERT_TRUE(gm()->GameFailScreenOutOfWaitingSlot->activeSelf());
    ASSERT_TRUE(rc.isRunning());
    TapOn("ExtraSlotsFree");
    EXPECT_FALSE(rc.isRunning());
    EXPECT_EQ(Open(), 5);
    // Every good is on the shelves or off them for a seat or a waiting slot.
    int removed = 0;
    for (auto* d : Object::FindComponents<DragObject>())
        if (d->phase() == DragObject::Phase::Removed) ++removed;
    int shelved = 0;
    for (auto& [id, n] : Goods()) shelved += n;
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(shelved, 6);
    ExpectFronts(3, {{1, 0}});  // the 3 left it for the first shelf
}

INSTANTIATE_TEST_SUITE_P(Offers, SlotsOfferDuringAStrikeTest,
                         ::testing::Values("ExtraSlotsFree", "ExtraSlotsVideo", "ExtraSlotsCoins"));

}  // namespace
}  // namespace jam::test
