#include <gtest/gtest.h>

#include "ads/AdInitializer.h"
#include "game/flow/QELTGameplaySettings.h"
#include "harness/GameTest.h"
#include "platform/backend/SoftwareScreen.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/AdScreens.h"
#include "shell/SceneNames.h"

namespace jam {
namespace {

namespace SceneNames = shell::SceneNames;

// Texts that did not fit where they are drawn, measured as the player sees them: the glyphs
// the presenter draws for the frame, against the boxes and pictures around them.
class TextFitTest : public test::GameTest {
protected:
    // Where the text at `path` shows its glyphs in the frame drawn now (screen pixels, x and y
    // the top-left corner); empty when it draws nothing.
    Rect InkOf(const std::string& path) {
        Object* o = At(path);
        const Text* text = o ? o->GetComponent<Text>() : nullptr;
        if (!text) {
            ADD_FAILURE() << "no text at " << path;
            return {};
        }
        const DrawList& list = Render();
        screen_.Present(list);
        for (const DrawCmd& c : list.cmds)
            if (c.source == text) return screen_.presenter()->PlaceText(c).ink;
        return {};
    }
    static Rect BoxOf(const std::string& path) {
        Object* o = At(path);
        auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
        if (!rt) ADD_FAILURE() << "nothing at " << path;
        return rt ? rt->GetScreenRect() : Rect{};
    }
    static bool Inside(const Rect& inner, const Rect& outer, float slack = 1.5f) {
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
               inner.x + inner.w <= outer.x + outer.w + slack &&
               inner.y + inner.h <= outer.y + outer.h + slack;
    }
    void TapAt(const std::string& path) { Tap(At(path)); }

    SoftwareScreen screen_{1080, 1920, SdlPresenter::DefaultFonts(JAM_SOURCE_DIR "/assets")};
};

TEST_F(TextFitTest, ALongInformationHeadingWrapsAndShrinksIntoItsBand) {
    Open(SceneNames::MainMenu);
    ads::AdInitializer::Shared().InformationDialogueHeading = "What's new in this update";
    shell::BuildInformationDialogue(nullptr);
    StepSeconds(1);
    const Rect ink = InkOf("InformationDialogue/Panel/Title");
    ASSERT_GT(ink.w, 0);
    EXPECT_TRUE(Inside(ink, BoxOf("InformationDialogue/Panel/Title")));
    EXPECT_TRUE(Inside(ink, BoxOf("InformationDialogue/Panel/Header")));
}

TEST_F(TextFitTest, TheGaragesNotEnoughCoinsMessageStaysInsideItsPanel) {
    Open(SceneNames::Store);
    TapAt("NextVehicle");
    TapAt("BuyVehicle");
    StepSeconds(0.5);
    ASSERT_TRUE(Shown("NotEnoughCoinsDialog"));
    const Rect ink = InkOf("NotEnoughCoinsDialog/Message");
    ASSERT_GT(ink.w, 0);
    EXPECT_TRUE(Inside(ink, BoxOf("NotEnoughCoinsDialog/Panel")));
    EXPECT_TRUE(Inside(ink, BoxOf("NotEnoughCoinsDialog/Message")));
    EXPECT_TRUE(Inside(InkOf("NotEnoughCoinsDialog/Title"), BoxOf("NotEnoughCoinsDialog/Panel")));
}

// A balance of nine digits: the count keeps to the right of its coin and inside its pill.
TEST_F(TextFitTest, ALongBalanceStaysClearOfItsIcon) {
    Prefs::SetInt("TotalCoins", 123456789);
    Open(SceneNames::MainMenu);
    const Rect ink = InkOf("Coins/Count"), icon = BoxOf("Coins/Icon"), pill = BoxOf("Coins");
    ASSERT_GT(ink.w, 0);
    EXPECT_GE(ink.x, icon.x + icon.w + 4);
    EXPECT_TRUE(Inside(ink, pill));
}

TEST_F(TextFitTest, ThePriceOfALifeEndsBeforeTheCoinPicture) {
    Prefs::SetInt("Lives", 0);
    Prefs::SetString("LiveConsumedTime", "2026-12-24T08:00:00Z");
    Open(SceneNames::MainMenu);
    TapAt("Play");
    StepSeconds(0.8);
    ASSERT_TRUE(Shown("RefillLivesDialogue"));
    const Rect ink = InkOf("BuyLife/Label"), coin = BoxOf("BuyLife/Coin");
    ASSERT_GT(ink.w, 0);
    EXPECT_LE(ink.x + ink.w + 8, coin.x);
}

// With no free spin left the wheel offers a video; its caption keeps clear of the ends.
TEST_F(TextFitTest, WatchVideoToSpinKeepsAMarginInItsButton) {
    Prefs::SetInt("RouletteSpinnerFreeSpins", 0);
    Open(SceneNames::MainMenu);
    TapAt("SpinButton");
    StepSeconds(0.8);
    ASSERT_TRUE(Shown("VideoSpin"));
    const Rect ink = InkOf("VideoSpin/Label"), button = BoxOf("VideoSpin");
    ASSERT_GT(ink.w, 0);
    EXPECT_GE(ink.x, button.x + 24);
    EXPECT_LE(ink.x + ink.w, button.x + button.w - 24);
}

// A vehicle not yet bought says so in letters a player reads at a glance.
TEST_F(TextFitTest, TheGaragesLockBadgeIsReadable) {
    Open(SceneNames::Store);
    TapAt("NextVehicle");
    StepSeconds(0.3);
    ASSERT_TRUE(Shown("LockIcon"));
    const Rect ink = InkOf("LockIcon/Mark");
    EXPECT_GE(ink.h, 26);  // capital letters of a 40-unit bold face
    EXPECT_TRUE(Inside(ink, BoxOf("LockIcon")));
}

// A look is owned or not: its cell shows no amount.
TEST_F(TextFitTest, LookCellsShowNoAmount) {
    Open(SceneNames::ProductPurchase);
    Object* cells = At("Cells");
    ASSERT_NE(cells, nullptr);
    ASSERT_GE(cells->childCount(), 6);
    for (int i = 0; i < cells->childCount(); ++i) {
        SCOPED_TRACE(i);
        Object* amount = cells->GetChild(i)->FindChild("Ammount");
        ASSERT_NE(amount, nullptr);
        const bool shown =
            amount->activeInHierarchy() && !amount->GetComponent<Text>()->text.empty();
        EXPECT_EQ(shown, i >= 4);  // the four looks, then the gift boxes with their counts
    }
}

// The day row centres the day to claim; the days either side of it show whole, the rest not
// at all: no day is cut at an edge of the row, on the first day or later in a streak.
class DailyRowTest : public TextFitTest, public ::testing::WithParamInterface<int> {};

TEST_P(DailyRowTest, TheDailyRewardRowShowsOnlyWholeDays) {
    const int next = GetParam();
    Prefs::SetInt("NextDailyRewardToShowIndex", next);
    Prefs::SetString("LastSavedTime", next == 0 ? "" : "2026-12-23T07:00:00Z");
    Open(SceneNames::MainMenu);
    ASSERT_TRUE(Shown("DailyRewardDialogue"));
    const Rect view = BoxOf("DailyRewardDialogue/Days");
    Object* row = At("DailyRewardDialogue/Days/Row");
    ASSERT_NE(row, nullptr);
    int whole = 0;
    for (int i = 0; i < row->childCount(); ++i) {
        Object* cell = row->GetChild(i);
        if (cell->name != "DayCell") continue;
        const Rect r = cell->GetComponent<RectTransform>()->GetScreenRect();
        const bool inside = Inside(r, view, 0.5f);
        const bool outside = r.x >= view.x + view.w || r.x + r.w <= view.x;
        EXPECT_TRUE(inside || outside) << "day " << i + 1 << " is cut at an edge";
        whole += inside;
    }
    EXPECT_GE(whole, 2);
}

INSTANTIATE_TEST_SUITE_P(FirstDayAndStreak, DailyRowTest, ::testing::Values(0, 3));

// BACK and the title share the top row: neither the button nor the title's letters reach into
// the other's place.
TEST_F(TextFitTest, TheAdsScreensBackButtonStandsBesideItsTitle) {
    Open(SceneNames::AdsTest);
    const Rect title = BoxOf("Title"), ink = InkOf("Title"), back = BoxOf("Back");
    auto apart = [](const Rect& a, const Rect& b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    ASSERT_GT(ink.w, 0);
    EXPECT_TRUE(apart(back, title)) << "BACK " << back.x << " to " << back.x + back.w << ", title "
                                    << title.x << " to " << title.x + title.w;
    EXPECT_TRUE(Inside(ink, title));
}

// A game whose settings give thousands of levels: the level, its neighbours beside the bar and
// the bar itself stay inside the level bar.
TEST_F(TextFitTest, TheLevelBarKeepsItsNumbersInsideAtEveryLength) {
    struct Reload {
        ~Reload() { game::flow::QELTGameplaySettings::Reload(); }
    } reload;
    for (int level : {1, 10, 100, 1000, 10000}) {
        SCOPED_TRACE(level);
        game::flow::QELTGameplaySettings::Instance().TotalLevels = level + 1;
        Prefs::SetInt("TotalLevels", level + 1);
        Prefs::SetInt("CurrentLevel", level - 1);
        for (int k = 0; k < 4; ++k) Prefs::SetInt("HelpShown" + std::to_string(k), 1);
        Open(SceneNames::Gameplay);
        StepSeconds(1);
        const std::string bar = "GameplayCanvas/Safe/GameplayUI/";
        ASSERT_EQ(At(bar + "LevelText")->GetComponent<Text>()->text,
                  "LEVEL " + std::to_string(level));
        const Rect backdrop = BoxOf(bar + "Backdrop"), slider = BoxOf(bar + "LevelProgress");
        for (const char* name : {"LevelText", "PrevLevel", "NextLevel"}) {
            const Rect ink = InkOf(bar + name);
            ASSERT_GT(ink.w, 0) << name;
            EXPECT_TRUE(Inside(ink, BoxOf(bar + name))) << name;
            EXPECT_TRUE(Inside(ink, backdrop)) << name;
        }
        EXPECT_LE(InkOf(bar + "PrevLevel").x + InkOf(bar + "PrevLevel").w, slider.x);
        EXPECT_GE(InkOf(bar + "NextLevel").x, slider.x + slider.w);
    }
}

}  // namespace
}  // namespace jam
