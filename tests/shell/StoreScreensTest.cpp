/*
 * Drives the product shop and the vehicle garage as a player does: the fixture gets past the
 * first-run screens, loads a scene, presses buttons by object path, then checks both the labels
 * shown and the stored preferences. Two tests call Restart() midway and register the game again,
 * so what they check afterwards has to come from saved data. Object pointers must be looked up
 * again after each scene load or restart. The gift box test alters settings shared beyond the test
 * and reloads them at its end.
 */
#include <gtest/gtest.h>

#include "game/flow/QELTGameplaySettings.h"
#include "harness/DailyRewardState.h"
#include "harness/Harness.h"
#include "meta/economy/Spinners.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/Game.h"
#include "shell/SceneNames.h"

namespace SceneNames = jam::shell::SceneNames;

namespace jam::test {
namespace {

class StoreScreensTest : public EngineTest {
protected:
    StoreScreensTest() { Boot(); }
    // Kept apart from the constructor because a test that calls Restart() needs the same setup
    // again before it can load a scene.
    void Boot() {
        DailyRewardAlreadyClaimed();
        Prefs::SetInt("PrivacyPolicy", 1);
        shell::RegisterGame(engine());
    }
    const std::string& Active() { return engine().scenes().activeName(); }
    void Open(const std::string& scene) {
        engine().scenes().LoadScene(scene);
        StepSeconds(1.5);
    }
    // Waits for a scene change that a button set off: steps frame by frame for up to 10 seconds of
    // game time, then lets the screen settle for 1.5 more. The scene is compared again at the end,
    // so one that was reached but left during the settling counts as not reached.
    bool Reach(const std::string& scene) {
        for (double t = 0; t < 10 && Active() != scene; t += kDt) Step();
        StepSeconds(1.5);
        return Active() == scene;
    }
    // Only the first name is searched globally; the rest is a path below it, so
    // "PurchaseButton/BuyVehicle/Price" finds PurchaseButton, then its child "BuyVehicle/Price".
    // Null means either absent or hidden, and EXPECT_FALSE(Shown(...)) accepts both.
    static Object* Shown(const std::string& path) {
        const size_t slash = path.find('/');
        Object* o = Object::Find(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->FindChild(path.substr(slash + 1));
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    // Fires the button's event directly, with no pointer position involved. The failed assertion
    // leaves only this helper, so the calling test carries on after it.
    static void Click(const std::string& path) {
        Object* o = Shown(path);
        ASSERT_TRUE(o) << path;
        o->GetComponent<Button>()->onClick.Invoke();
    }
};

TEST_F(StoreScreensTest, ProductsBoughtInTheStoreAreThereOnTheNextRunAndDressTheBoard) {
    Open(SceneNames::MainMenu);
    Click("Products");
    ASSERT_TRUE(Reach(SceneNames::ProductPurchase));
    // The two purchases below cost 2500 together, which leaves 100 of these 2600.
    Prefs::SetInt("TotalCoins", 2600);
    Object* cells = Object::Find("Cells");
    ASSERT_TRUE(cells);
    ASSERT_EQ(cells->childCount(), 6);
    cells->GetChild(1)->FindChild("BuyWithCoins")->GetComponent<Button>()->onClick.Invoke();
    cells->GetChild(4)->FindChild("BuyWithCoins")->GetComponent<Button>()->onClick.Invoke();
    Step();
    EXPECT_EQ(meta::keys::TotalCoins.Get(), 100);
    // Looks exclude each other: choosing cell 1 must also take the mark off cell 0.
    cells->GetChild(1)->FindChild("UseLook")->GetComponent<Button>()->onClick.Invoke();
    Step();
    EXPECT_TRUE(cells->GetChild(1)->FindChild("Selected")->activeSelf());
    EXPECT_FALSE(cells->GetChild(0)->FindChild("Selected")->activeSelf());

    Restart();
    Boot();
    Open(SceneNames::ProductPurchase);
    // The earlier pointer belonged to the scene before the restart.
    cells = Object::Find("Cells");
    EXPECT_TRUE(cells->GetChild(1)->FindChild("Owned")->activeSelf());
    EXPECT_FALSE(cells->GetChild(1)->FindChild("BuyWithCoins")->activeSelf());
    EXPECT_EQ(cells->GetChild(4)->FindChild("ConsumablePurchasedCount")->GetComponent<Text>()->text,
              "1");
    EXPECT_TRUE(cells->GetChild(1)->FindChild("Selected")->activeSelf());

    // A gift box opens into a card gift.
    Step();
    Object* open = cells->GetChild(4)->FindChild("OpenGift");
    ASSERT_TRUE(open && open->activeSelf());
    open->GetComponent<Button>()->onClick.Invoke();
    Step();
    // The cell's position is also its product number: the count of product 4 drops from 1 to 0,
    // and the open button goes with it.
    EXPECT_EQ(meta::keys::Product.Get(4), 0);
    EXPECT_FALSE(open->activeSelf());
    const std::string gift = Object::Find("GiftResult")->GetComponent<Text>()->text;
    EXPECT_EQ(gift.rfind("Congratulations You Have Recieved ", 0), 0u) << gift;

    // The chosen look (the second, plum) tints the board.
    Open(SceneNames::Gameplay);
    ASSERT_TRUE(Camera::main);
    EXPECT_EQ(Camera::main->backgroundColor, Color::Rgb(0x3b2440));
}

TEST_F(StoreScreensTest, AGiftBoxWhoseTierHasNothingToGiveStaysClosed) {
    // One tier, of one product the player owns already.
    auto& settings = game::flow::QELTGameplaySettings::Instance();
    // With coins and diamonds off and its only product already owned, this tier leaves the draw
    // with no candidate.
    meta::RandomCardTier tier;
    tier.GiveCoins = tier.GiveDiamonds = false;
    tier.ProductIds = {1};
    settings.CardGiftTiers = {tier};
    meta::keys::Product.Set(1, 1);
    meta::keys::Product.Set(4, 1);  // one gift box
    Open(SceneNames::ProductPurchase);
    Object* open = Object::Find("Cells")->GetChild(4)->FindChild("OpenGift");
    ASSERT_TRUE(open && open->activeInHierarchy());
    Tap(open);
    Step();
    // The box must not be used up when nothing comes out of it.
    EXPECT_EQ(meta::keys::Product.Get(4), 1);
    EXPECT_TRUE(open->activeInHierarchy());
    EXPECT_EQ(Object::Find("GiftResult")->GetComponent<Text>()->text,
              "No Gift Left: the box stays closed");
    game::flow::QELTGameplaySettings::Reload();
}

TEST_F(StoreScreensTest, TheGarageSellsAVehicleThatIsKeptAndDriven) {
    Open(SceneNames::MainMenu);
    Click("Store");
    ASSERT_TRUE(Reach(SceneNames::Store));
    EXPECT_EQ(Shown("VehicleName")->GetComponent<Text>()->text, "City Bus");
    Click("NextVehicle");
    EXPECT_EQ(Shown("VehicleName")->GetComponent<Text>()->text, "Red Rover");
    EXPECT_EQ(Shown("PurchaseButton/BuyVehicle/Price")->GetComponent<Text>()->text, "2500");
    Click("PurchaseButton/BuyVehicle");
    // The press at the starting balance must be refused; after the balance is set to 3000, the
    // same button takes 2500 and leaves 500.
    EXPECT_TRUE(Shown("NotEnoughCoinsDialog"));
    Click("NotEnoughCoinsDialog/OkNotEnoughCoins");
    Prefs::SetInt("TotalCoins", 3000);
    Click("PurchaseButton/BuyVehicle");
    EXPECT_EQ(meta::keys::TotalCoins.Get(), 500);
    Click("CarMenu/DriveVehicle");
    EXPECT_EQ(meta::keys::SelectedVehicleNum.Get(), 1);
    Step();
    EXPECT_EQ(Shown("NameGlobal")->GetComponent<Text>()->text, "Red Rover");

    Restart();
    Boot();
    Open(SceneNames::Store);
    // The garage opens on the vehicle being driven, not on the first one, and offers the owner's
    // menu in place of the purchase button.
    EXPECT_EQ(Shown("VehicleName")->GetComponent<Text>()->text, "Red Rover");
    EXPECT_TRUE(Shown("CarMenu"));
    EXPECT_FALSE(Shown("PurchaseButton"));
    Click("Back");
    EXPECT_TRUE(Reach(SceneNames::MainMenu));
}

}  // namespace
}  // namespace jam::test
