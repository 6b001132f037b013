/*
 * Checks the daily reward dialogue of the main menu: when it opens by itself, what a claim pays,
 * how the countdown runs and how the days follow one another. The engine tests set the wall clock
 * and the saved progress, open the menu, then read the dialogue's texts and the stored values. A
 * later run is imitated by restarting the engine with the clock moved on, and the saved claim time
 * and day index carry the state across. The last test runs the real program with scripted taps and
 * reads the preferences it prints.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include "ads/AdInitializer.h"
#include "game/flow/QELTGameplaySettings.h"

#include "harness/AppRun.h"
#include "harness/Harness.h"
#include "meta/economy/DailyRewardDialogueHandler.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Game.h"
#include "shell/SceneNames.h"

using jam::game::flow::QELTGameplaySettings;

namespace SceneNames = jam::shell::SceneNames;

namespace jam::test {
namespace {

namespace keys = meta::keys;
using meta::DailyRewardDialogueHandler;

constexpr const char* kStart = "2026-12-24T09:00:00Z";

class DailyRewardsTest : public EngineTest {
protected:
    DailyRewardsTest() { Boot(); }
    // A run of the game: the clock where the last one left it, the once-a-run check not done.
    void Boot() {
        // The flag sits in a shared object outside the engine, so a restart of the engine alone
        // does not clear it. Left true, the menu would not open the dialogue by itself.
        ads::AdInitializer::Shared().DailyRewardCheck = false;
        shell::RegisterGame(engine());
    }
    // The time is read before the restart and set again after it, so the new run starts exactly
    // that many hours on: 23 hours add 82800 seconds. Boot comes last because it registers the
    // game with the restarted engine.
    void NextRun(int64_t hoursLater) {
        const int64_t t = WallClock::Now() + hoursLater * 3600;
        Restart();
        WallClock::Set(t);
        Boot();
    }
    void OpenMenu() {
        engine().scenes().LoadScene(SceneNames::MainMenu);
        StepSeconds(1);
    }
    // Looked up afresh at each call, so a test never holds on to a dialogue that has closed; null
    // means that none is open.
    static DailyRewardDialogueHandler* Dialogue() {
        Object* o = Object::Find("DailyRewardDialogue");
        return o ? o->GetComponent<DailyRewardDialogueHandler>() : nullptr;
    }
    static std::string Heading(int day) {
        auto* d = Dialogue();
        auto* ui = d ? d->Rewards[static_cast<size_t>(day)].UI.get() : nullptr;
        return ui ? ui->Heading->text : "<none>";
    }
    // Runs the button's handler directly, without the pointer, so a view lying over the button
    // does not matter. A failed assertion leaves this helper but not the calling test.
    static void Click(const std::string& name) {
        Object* o = Object::Find(name);
        ASSERT_TRUE(o) << name;
        o->GetComponent<Button>()->onClick.Invoke();
    }
};

TEST_F(DailyRewardsTest, FirstStartOpensDayOneAndAClaimPaysOnceAndStartsTheCountdown) {
    WallClock::Set(*ParseUtcTime(kStart));
    OpenMenu();
    // The first start's privacy notice comes first; the daily reward waits for it.
    ASSERT_TRUE(Object::Find("PrivacyDialogue"));
    EXPECT_FALSE(Dialogue());
    Click("AcceptPrivacy");
    Step(2);
    EXPECT_FALSE(Object::Find("PrivacyDialogue"));
    ASSERT_TRUE(Dialogue());
    EXPECT_EQ(Heading(0), "Today");
    EXPECT_EQ(Heading(1), "Day 2");
    EXPECT_TRUE(Object::Find("ClaimDailyReward"));
    // No frame is stepped between this reading and the claim, so the saved time must format to the
    // same text.
    const int64_t claimedAt = WallClock::Now();
    auto* claim = Object::Find("ClaimDailyReward")->GetComponent<Button>();
    claim->onClick.Invoke();
    claim->onClick.Invoke();  // a second tap in the same frame
    // Both clicks ran before a frame was stepped, while the button was still there. A balance of
    // 100 and not 200 shows that the second one paid nothing.
    EXPECT_EQ(keys::TotalCoins.Get(), 100);
    EXPECT_EQ(keys::LastSavedTime.Get(), FormatUtcTime(claimedAt));
    EXPECT_EQ(keys::NextDailyRewardToShowIndex.Get(), 1);
    EXPECT_EQ(Object::Find("Message")->GetComponent<Text>()->text,
              "Congratulations You Have Recieved 100 Coins");
    Step();
    // One frame after the claim slightly less than 24 hours is left, which reads as 23:59:59.
    EXPECT_EQ(Object::Find("TimeDisplay")->GetComponent<Text>()->text, "23:59:59");
    EXPECT_FALSE(Object::Find("ClaimDailyReward"));
    Click("CloseDailyReward");
    Step();
    EXPECT_FALSE(Dialogue());

    // The menu opened again in the same run does not bring it back.
    OpenMenu();
    EXPECT_FALSE(Dialogue());
}

TEST_F(DailyRewardsTest, TheNextDayOpensByItselfOnlyOnceTheWaitIsOverAndDaysGoInOrder) {
    WallClock::Set(*ParseUtcTime(kStart));
    keys::LastSavedTime.Set(kStart);
    keys::NextDailyRewardToShowIndex.Set(1);
    NextRun(23);
    OpenMenu();
    EXPECT_FALSE(Dialogue());
    Click("DailyRewardButton");
    Step();
    ASSERT_TRUE(Dialogue());
    // Of the 24 hours 23 have passed, so just under one is left. The seconds depend on the frames
    // stepped since the restart and are not compared.
    EXPECT_EQ(Object::Find("TimeDisplay")->GetComponent<Text>()->text.substr(0, 5), "00:59");
    EXPECT_EQ(Heading(0), "Day 1");

    // Three weeks later: the next day in order, not a reset and not a skip.
    NextRun(24 * 21);
    OpenMenu();
    ASSERT_TRUE(Dialogue());
    EXPECT_EQ(Heading(1), "Today");
    Click("ClaimDailyReward");
    // The second day pays 200. A reset to the first day would have paid 100, as in the test above.
    EXPECT_EQ(keys::TotalCoins.Get(), 200);
    EXPECT_EQ(keys::NextDailyRewardToShowIndex.Get(), 2);
}

TEST_F(DailyRewardsTest, TheLastDayWrapsToDayOne) {
    const int days = static_cast<int>(QELTGameplaySettings::Instance().DailyRewardDays.size());
    ASSERT_EQ(days, 7);
    WallClock::Set(*ParseUtcTime(kStart));
    // This is 25 hours before the start time, so the wait is over and the last day, index 6, can
    // be claimed at once.
    keys::LastSavedTime.Set("2026-12-23T08:00:00Z");
    keys::NextDailyRewardToShowIndex.Set(days - 1);
    Prefs::SetInt("PrivacyPolicy", 1);  // its notice would come first
    OpenMenu();
    ASSERT_TRUE(Dialogue());
    EXPECT_EQ(Heading(days - 1), "Today");
    // Today's cell shows the look a day to come has: the colours it was built with.
    auto* today = Dialogue()->Rewards[static_cast<size_t>(days - 1)].UI.get();
    const Color name = today->Name->color, amount = today->Ammount->color;
    const Color icon = today->Icon->color;
    Click("ClaimDailyReward");
    EXPECT_EQ(keys::TotalDiamonds.Get(), 20);
    // After index 6 comes 0, since the list has seven days.
    EXPECT_EQ(keys::NextDailyRewardToShowIndex.Get(), 0);
    // Movement started by the claim gets two seconds to settle before the resting look is
    // compared.
    StepSeconds(2);
    // Every day is to come again: headings, colours and pictures as new, nothing pulsing.
    for (int i = 0; i < days; ++i) {
        auto* ui = Dialogue()->Rewards[static_cast<size_t>(i)].UI.get();
        EXPECT_EQ(Heading(i), "Day " + std::to_string(i + 1));
        EXPECT_EQ(ui->Heading->color, Color::White()) << i;
        EXPECT_EQ(ui->Name->color, name) << i;
        EXPECT_EQ(ui->Ammount->color, amount) << i;
        EXPECT_EQ(ui->Icon->color, icon) << i;
        EXPECT_FALSE(ui->Claimed->activeSelf()) << i;
        // The icon and the texts have different types, so they are cast to their common base to
        // share one loop. A scale other than exactly 1 would mean that a pulse was left running or
        // stopped midway.
        for (Component* c :
             {static_cast<Component*>(ui->Icon.get()), static_cast<Component*>(ui->Name.get()),
              static_cast<Component*>(ui->Ammount.get())})
            EXPECT_EQ(c->object().transform.localScale, Vec3(1, 1, 1)) << i;
    }
}

TEST_F(DailyRewardsTest, WithDailyRewardsOffTheMenuOffersNone) {
    QELTGameplaySettings::Instance().DailyRewards = false;
    WallClock::Set(*ParseUtcTime(kStart));
    OpenMenu();
    EXPECT_FALSE(Dialogue());
    // The button still exists under its slot; what counts is that it is inactive, by itself or
    // through a parent.
    Object* button = Object::Find("DailyRewardSlot")->FindChild("DailyRewardButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeInHierarchy());
    // The switch was changed in the shared settings instance, which other tests in this process
    // read too.
    QELTGameplaySettings::Reload();
}

TEST_F(DailyRewardsTest, EveryShippedProductDayNamesAProductOfTheList) {
    auto& settings = QELTGameplaySettings::Instance();
    ASSERT_FALSE(settings.DailyRewardDays.empty());
    for (const auto& day : settings.DailyRewardDays) {
        EXPECT_TRUE(day.CanPay());
        EXPECT_GE(day.CoinsToGive, 0);
        EXPECT_GE(day.DiamondsToGive, 0);
    }
    // Makes sure the list has a product day at all; otherwise the loop above could pass without
    // having tried one.
    bool anyProduct = false;
    for (const auto& day : settings.DailyRewardDays)
        anyProduct = anyProduct || day.Reward == meta::RewardType::Product;
    EXPECT_TRUE(anyProduct);
}

}  // namespace
}  // namespace jam::test

namespace jam::test {
namespace {

TEST(DailyRewardsAppTest, AFreshFolderOpensTheFirstDayAndAClaimIsSaved) {
    if (AppPath().empty()) GTEST_SKIP() << "needs ctest's JAM_TEST_BIN";
    TempDir dir;
    // The taps are fixed screen positions, 540 1420 for accepting the notice and 540 1140 for the
    // claim, so a change of layout needs new numbers here. The screenshot is taken between them,
    // while the reward is still unclaimed.
    const std::string script = dir.File("claim.txt");
    // The first start's privacy notice is accepted, then the day claimed.
    std::ofstream(script) << "wait 4\ntap 540 1420\nwait 0.5\nscreenshot " << dir.File("daily.png")
                          << "\ntap 540 1140\nwait 1\n";
    RunResult r =
        RunApp(dir, dir.path(),
               {"--headless", "--data-dir", dir.File("data"), "--script", script, "--print-prefs"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string last;
    for (const std::string& line : Lines(r.out))
        if (!line.empty() && line[0] == '{') last = line;
    auto prefs = nlohmann::json::parse(last, nullptr, false);
    // The default of -1 keeps a missing key from passing as a real value.
    EXPECT_EQ(prefs.value("TotalCoins", -1), 100) << r.out;
    EXPECT_EQ(prefs.value("NextDailyRewardToShowIndex", -1), 1);
    EXPECT_TRUE(ParseUtcTime(prefs.value("LastSavedTime", "")).has_value());
    EXPECT_EQ(LoadPng(dir.File("daily.png")).w, 1080);
}

}  // namespace
}  // namespace jam::test
