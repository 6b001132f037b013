/*
 * Covers buying and choosing in two shops, one for products and one for vehicles. In the product
 * shop a handler builds the cells, the product records take the payment and raise the owned count,
 * and a group stores which owned look is chosen. In the vehicle shop one controller handles
 * browsing, buying and driving, with a lock on each vehicle holding its price. Both shops share
 * the saved balances and owned counts, so the tests set coins straight in the store and read the
 * result back through the keys. The product config must be installed before a store screen is
 * opened, because the screen draws on it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdInitializer.h"
#include "ads/IRatingEventSink.h"
#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "meta/economy/DailyReward.h"
#include "meta/economy/EconomyConfig.h"
#include "meta/economy/ProductInfo.h"
#include "meta/economy/ProductStore.h"
#include "meta/economy/ProductUI.h"
#include "meta/economy/Vehicles.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace jam::meta {
namespace {

using test::EngineTest;

// Keeps the reported events in order, so a test can check both which ones came and how many.
struct RatingEvents : ads::IRatingEventSink {
    std::vector<std::string> seen;
    void EventDidOccur(const std::string& e) override { seen.push_back(e); }
};

// A price below zero: not sold for that currency.
ProductInfo Product(const std::string& name, bool consumable, int coins, int diamonds,
                    int amount = 1) {
    ProductInfo p;
    p.ProductName = name;
    p.Consumeable = consumable;
    p.AmmountToAddWhenPurchased = amount;
    // Zero still counts as sold: a price of 0 makes a free product, while -1 switches the currency
    // off.
    p.PurchaseWithCoins = coins >= 0;
    p.PriceInCoins = coins;
    p.PurchaseWithDiamonds = diamonds >= 0;
    p.PriceInDiamonds = diamonds;
    return p;
}

Text* Label(Object* parent, const std::string& name) {
    return test::MakeRect(parent, name, {0, 0}, {100, 40})->object().AddComponent<Text>();
}

// A store of four products on a canvas: a free look, a paid look, a consumable pack and a
// look sold only for diamonds.
class StoreTest : public EngineTest {
protected:
    StoreTest() {
        config->Products = {Product("Classic", false, 0, -1), Product("Sunset", false, 2000, -1),
                            Product("Pack", true, 100, -1, 5), Product("Ocean", false, -1, 10)};
        // The helper leaves the ids unset. Here they are made equal to the position in the list,
        // which lets the tests use one number both for P and for the owned count.
        for (int i = 0; i < 4; ++i) config->Products[static_cast<size_t>(i)].ProductId = i;
        EconomyConfig::Use(config);
        ads::AdInitializer::SetRatingEventSink(&rating);
    }
    ~StoreTest() override {
        // The sink is handed over as a raw pointer to a member. This body runs before the members
        // are destroyed, so the pointer is withdrawn while the object still exists.
        ads::AdInitializer::SetRatingEventSink(nullptr);
        EconomyConfig::Use(nullptr);
    }
    // Builds one cell with the parts the handler fills in. It is static so that it can be given to
    // the handler as a plain function, and it uses nothing of the fixture.
    static Object* Cell(Object* parent) {
        Object* cell = &test::MakeRect(parent, "Cell", {0, 0}, {400, 300})->object();
        auto* ui = cell->AddComponent<ProductUI>();
        ui->Name = Label(cell, "Name");
        ui->Ammount = Label(cell, "Ammount");
        ui->ConsumablePurchasedCount = Label(cell, "Count");
        ui->PriceInCoins = Label(cell, "CoinPrice");
        ui->PriceInDiamonds = Label(cell, "DiamondPrice");
        ui->DebugStat = Label(cell, "Debug");
        ui->NonConsumableLockedImage = Object::Create("Locked", cell);
        ui->NonConsumablePurchasedImage = Object::Create("Purchased", cell);
        ui->Selected = Object::Create("Selected", cell);
        ui->CoinPurchaseButton = test::MakeButton(cell, "BuyCoins", {0, 0}, {50, 50});
        ui->DiamondPurchaseButton = test::MakeButton(cell, "BuyDiamonds", {0, 0}, {50, 50});
        ui->SelectButton = test::MakeButton(cell, "Select", {0, 0}, {50, 50});
        return cell;
    }
    // The store screen as a scene builds it.
    ProductsPurchaseHandler* OpenStore(int defaultSelect = 0) {
        // The fields are filled between BeginBuild and EndBuild, so the handler and the group have
        // their lists and links in place by the time the first frame runs.
        Engine::Current().BeginBuild();
        Object* canvas = &test::MakeCanvas("Store")->object();
        auto* h = canvas->AddComponent<ProductsPurchaseHandler>();
        h->ProducUIParent = canvas;
        h->ProductUICell = Cell;
        for (int i = 0; i < 4; ++i) h->Products.push_back({i, "icon"});
        group = canvas->AddComponent<ProductGroup>();
        group->GroupSaveKey = "Look";
        group->DefaultSelectID = defaultSelect;
        group->productsPurchaseHandler = h;
        // Counts the announced choices, including the one made while the store opens.
        group->OnProductSelected += [this] { ++selected; };
        Engine::Current().EndBuild();
        Step();
        return h;
    }
    // Returns the entry of the installed config itself, so a purchase through it acts on the same
    // product that the store shows.
    ProductInfo& P(int i) { return config->Products[static_cast<size_t>(i)]; }
    std::shared_ptr<EconomyConfig> config = std::make_shared<EconomyConfig>();
    RatingEvents rating;
    ProductGroup* group = nullptr;
    int selected = 0;
};

TEST_F(StoreTest, TheStoreShowsOwnedLooksWithoutPricesAndPaysAPackOnce) {
    ProductsPurchaseHandler* store = OpenStore();
    EXPECT_EQ(keys::Product.Get(0), 1);  // free: owned on the first refresh
    ProductUI* free = store->productInstances[0].get();
    EXPECT_TRUE(free->NonConsumablePurchasedImage->activeSelf());
    EXPECT_FALSE(free->CoinPurchaseButton->object().activeSelf());
    EXPECT_TRUE(free->Selected->activeSelf());
    // Opening the store settles on the default look and announces it one time.
    EXPECT_EQ(selected, 1);
    ProductUI* sunset = store->productInstances[1].get();
    EXPECT_TRUE(sunset->CoinPurchaseButton->object().activeSelf());
    EXPECT_EQ(sunset->PriceInCoins->text, "2000");
    EXPECT_FALSE(sunset->DiamondPurchaseButton->object().activeSelf());

    Prefs::SetInt("TotalCoins", 100);
    // Pressing the button instead of calling the purchase also tests that the cell is wired to its
    // product.
    store->productInstances[2]->CoinPurchaseButton->onClick.Invoke();
    // One purchase costs 100 coins and adds 5 to the count, since the pack grants five at a time.
    EXPECT_EQ(keys::Product.Get(2), 5);
    EXPECT_EQ(keys::TotalCoins.Get(), 0);
    EXPECT_EQ(store->productInstances[2]->ConsumablePurchasedCount->text, "5");
    // The list holds exactly one entry, so taking over the free look on opening was not reported
    // as a coin purchase.
    EXPECT_EQ(rating.seen, std::vector<std::string>{"AnyCoinPurchase"});

    Prefs::SetInt("TotalDiamonds", 12);
    EXPECT_TRUE(store->PurchaseProductWithDiamondsWithProductId(3));
    // The look costs 10 of the 12 diamonds.
    EXPECT_EQ(keys::TotalDiamonds.Get(), 2);
    EXPECT_EQ(keys::Product.Get(3), 1);
    EXPECT_EQ(rating.seen.size(), 1u);  // diamond purchases are not counted
}

TEST_F(StoreTest, RefusalsChangeNothing) {
    OpenStore();
    struct Case {
        int product;
        bool diamonds;
        int coins, gems;
        const char* line;
    };
    keys::Product.Set(1, 1);  // Sunset owned
    // The balances leave one reason for each refusal. With 50000 coins money cannot be the
    // obstacle, while 99 coins and 9 diamonds are one short. The log tells the reasons apart: 1
    // for a currency the product is not sold for, 2 for too little money, 3 for a look already
    // owned.
    const Case cases[] = {
        {3, false, 50000, 0, "Out 1"},  // Ocean is not sold for coins
        {2, false, 99, 0, "Out 2"},     // the pack costs 100
        {3, true, 0, 9, "Out 2"},       // Ocean costs 10 diamonds
        {1, false, 50000, 0, "Out 3"},  // owned already
    };
    for (const Case& c : cases) {
        Prefs::SetInt("TotalCoins", c.coins);
        Prefs::SetInt("TotalDiamonds", c.gems);
        // Read beforehand because the counts differ: Sunset starts at 1, the others here at 0.
        const int count = keys::Product.Get(c.product);
        log_.Clear();
        EXPECT_FALSE(c.diamonds ? P(c.product).TryPurchaseWithDiamonds()
                                : P(c.product).TryPurchaseWithCoins());
        EXPECT_TRUE(log_.HasLine(c.line)) << c.product << " " << log_.Joined();
        EXPECT_EQ(keys::TotalCoins.Get(), c.coins);
        EXPECT_EQ(keys::TotalDiamonds.Get(), c.gems);
        EXPECT_EQ(keys::Product.Get(c.product), count);
    }
    // The log is cleared at the start of a case, so this line can come from the last one alone.
    // The owned look therefore has to stay at the end of the table.
    EXPECT_TRUE(log_.HasLine("Non-Consumable Already Purchased, Cannot Purchase More"));
    EXPECT_TRUE(rating.seen.empty());

    ProductInfo crooked = Product("Crooked", true, -5, -1);  // a negative price is refused
    crooked.ProductId = 9;
    // The helper switched coin sales off because of the negative price. Unless they are switched
    // on again, the refusal would come from the product not being sold for coins and would say
    // nothing about the price. Charging -5 would have raised the balance to 15.
    crooked.PurchaseWithCoins = true;
    Prefs::SetInt("TotalCoins", 10);
    EXPECT_FALSE(crooked.TryPurchaseWithCoins());
    EXPECT_EQ(keys::TotalCoins.Get(), 10);
    EXPECT_EQ(keys::Product.Get(9), 0);
}

TEST_F(StoreTest, OnlyAnOwnedLookCanBeChosenAndALostChoiceFallsBack) {
    // Written before the store opens, because the group reads the stored choice while opening.
    Prefs::SetInt("Look", 1);  // stored, but Sunset is not owned
    OpenStore();
    EXPECT_EQ(Prefs::GetInt("Look"), 0);
    EXPECT_FALSE(group->SelectProductWithProductId(1));
    // An id that no product has is refused in the same way as a look that is not owned.
    EXPECT_FALSE(group->SelectProductWithProductId(42));
    EXPECT_EQ(Prefs::GetInt("Look"), 0);
    keys::Product.Set(1, 1);
    EXPECT_TRUE(group->SelectProductWithProductId(1));
    EXPECT_EQ(Prefs::GetInt("Look"), 1);

    // A daily reward granting an owned look raises its count; it stays owned and unbuyable.
    DailyReward day;
    day.Reward = RewardType::Product;
    day.ProductIdToGive = 1;
    day.GiveReward();
    EXPECT_EQ(keys::Product.Get(1), 2);
    EXPECT_FALSE(P(1).CanPurchase());
}

TEST_F(StoreTest, AStoreClosedAndOpenedAgainLeavesNoCellBehind) {
    ProductsPurchaseHandler* first = OpenStore();
    Object::Destroy(&first->object());
    // The frame lets the destruction take effect before the link is read.
    Step();
    // The config outlives the screen, so its products must not keep a destroyed cell alive or
    // point to it.
    EXPECT_FALSE(P(2).Product);  // the weak link reads as none
    Prefs::SetInt("TotalCoins", 500);
    EXPECT_TRUE(P(2).TryPurchaseWithCoins());  // a refresh with no cell does nothing
    ProductsPurchaseHandler* second = OpenStore();
    // The pack was bought while no store was open; the new cell takes its count from the saved
    // progress.
    EXPECT_EQ(second->productInstances[2]->ConsumablePurchasedCount->text, "5");
    // The product must point to the cell of the store now open.
    EXPECT_EQ(P(2).Product.get(), second->productInstances[2].get());
}

// Three vehicles: the free one, one for 1000 coins, one for 5000.
class VehicleStoreTest : public EngineTest {
protected:
    VehicleStoreTest() {
        Engine::Current().BeginBuild();
        Object* screen = Object::Create("Store");
        controller = screen->AddComponent<VehiclesController>();
        const int prices[] = {0, 1000, 5000};
        for (int i = 0; i < 3; ++i) {
            Object* v = Object::Create("Vehicle" + std::to_string(i), screen);
            auto* s = v->AddComponent<VehicleSpecifications>();
            s->Speed = 5;
            s->Brakes = 4;
            s->Power = 3;
            s->Acceleration = 2;
            // The first vehicle adds up to 5 + 4 + 3 + 2 + 1.5 = 15.5, which is shown as 15
            // points, so the fraction is dropped.
            s->Nos = 1.5f + static_cast<float>(i);
            s->Name = "Car " + std::to_string(i);
            auto* lock = v->AddComponent<VehicleLockController>();
            lock->id = i;
            lock->price = prices[i];
            controller->Vehicles.push_back(v);
        }
        controller->LockIcon = Object::Create("LockIcon", screen);
        controller->PurchaseButton = Object::Create("Purchase", screen);
        controller->CarMenu = Object::Create("CarMenu", screen);
        controller->NotEnoughCoinsDialog = Object::Create("NotEnough", screen);
        controller->NotEnoughCoinsDialog->SetActive(false);
        Object* canvas = &test::MakeCanvas()->object();
        controller->VehiclePrice = Label(canvas, "Price");
        controller->Name = Label(canvas, "Name");
        controller->Speed =
            test::MakeRect(canvas, "Speed", {0, 0}, {100, 20})->object().AddComponent<Slider>();
        // Makes room for a speed of 5 on the slider.
        controller->Speed->maxValue = 10;
        Engine::Current().EndBuild();
        Step();
    }
    VehiclesController* controller;
};

TEST_F(VehicleStoreTest, BrowsingWrapsAndShowsLockedPricesAndPoints) {
    EXPECT_EQ(controller->SelectedVehicle, 0);
    EXPECT_EQ(controller->GetSeletedVehicleSpecifications()->totalPoints, 15);
    EXPECT_TRUE(controller->CarMenu->activeSelf());
    // Stepping back from the first vehicle leads to the last one; stepping on from there leads
    // back to the first.
    controller->PreviousVehicle();
    EXPECT_EQ(controller->SelectedVehicle, 2);
    EXPECT_TRUE(controller->Vehicles[2]->activeSelf());
    EXPECT_FALSE(controller->Vehicles[0]->activeSelf());
    EXPECT_TRUE(controller->LockIcon->activeSelf());
    EXPECT_EQ(controller->VehiclePrice->text, "5000");
    controller->NextVehicle();
    EXPECT_EQ(controller->SelectedVehicle, 0);
    // There is no vehicle 7, so the selection stays where it was.
    controller->SelectVehicle(7);
    EXPECT_EQ(controller->SelectedVehicle, 0);
    // The slider moves to its value over time, hence the wait and the tolerance.
    StepSeconds(2);
    EXPECT_NEAR(controller->Speed->value(), 5, 0.05);
}

TEST_F(VehicleStoreTest, BuyingNeedsTheCoinsAndOnlyAnOwnedVehicleIsDriven) {
    controller->SelectVehicle(1);
    // One coin short of the price, so the dialog opens and nothing is charged.
    Prefs::SetInt("TotalCoins", 999);
    controller->SelectOrBuy();
    EXPECT_TRUE(controller->NotEnoughCoinsDialog->activeSelf());
    EXPECT_EQ(keys::TotalCoins.Get(), 999);
    EXPECT_EQ(keys::Vehicle.Get(1), 0);
    controller->NextBtnPressed();  // a locked vehicle cannot be driven
    EXPECT_EQ(keys::SelectedVehicleNum.Get(), 0);
    // Browsing had reached vehicle 1, but the stored choice is still 0, and cancelling returns to
    // that.
    controller->CancelBtnPressed();  // back to the vehicle driven
    EXPECT_EQ(controller->SelectedVehicle, 0);
    controller->Ok_NotEnoughCoins();

    controller->SelectVehicle(1);
    Prefs::SetInt("TotalCoins", 1500);
    controller->SelectOrBuy();
    EXPECT_EQ(keys::TotalCoins.Get(), 500);
    EXPECT_EQ(keys::Vehicle.Get(1), 1);
    EXPECT_TRUE(controller->CarMenu->activeSelf());
    // Buying an owned vehicle again is refused, and the balance check below shows that it costs
    // nothing.
    EXPECT_FALSE(controller->Vehicles[1]->GetComponent<VehicleLockController>()->Purchase());
    EXPECT_EQ(keys::TotalCoins.Get(), 500);
    controller->NextBtnPressed();
    EXPECT_EQ(keys::SelectedVehicleNum.Get(), 1);

    // A stored vehicle that is not owned (an edited save) falls back to the free one.
    Prefs::SetInt("SelectedVehicleNum", 2);
    // Vehicle 1 is owned as well and was driven last, yet the fallback is the free one at 0.
    EXPECT_EQ(controller->StoredVehicle(), 0);
}

}  // namespace
}  // namespace jam::meta
