/*
 * Handles buying, using up and displaying a store product. The stored count under the product's id
 * is the authority, and PurchasedCount is the copy the cell is drawn from. A purchase passes its
 * checks, spends the currency, and only then raises the count and redraws the cell. Using up a
 * consumable follows the same store-then-redraw order.
 */
#include "meta/economy/ProductInfo.h"

#include "ads/AdInitializer.h"
#include "meta/economy/Balances.h"
#include "meta/economy/ProductUI.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace jam::meta {

namespace {

void Show(Object* o, bool on) {
    if (o) o->SetActive(on);
}
// Takes a component reference and switches the object that carries it; an empty reference is
// ignored.
template <class T>
void Show(const Ref<T>& c, bool on) {
    if (auto* p = c.get()) p->object().SetActive(on);
}

}  // namespace

// Reloads the cached count from storage. A free non-consumable is granted on the spot by storing a
// count of 1, so it appears as owned without a purchase.
void ProductInfo::RefreshPurchasedCount() {
    // A zero price counts only in a currency that is enabled: 0 coins with coin purchase off and a
    // price of 50 diamonds is not free.
    const bool free =
        (PurchaseWithCoins && PriceInCoins == 0) || (PurchaseWithDiamonds && PriceInDiamonds == 0);
    if (!Consumeable && free && keys::Product.Get(ProductId) == 0) keys::Product.Set(ProductId, 1);
    PurchasedCount = keys::Product.Get(ProductId);
    Log::Info(Key() + " Purchased Count " + std::to_string(PurchasedCount));
}

// A non-consumable can be bought while its stored count is 0; consumables have no limit here.
bool ProductInfo::CanPurchase() const {
    if (Consumeable || keys::Product.Get(ProductId) == 0) return true;
    Log::Info("Non-Consumable Already Purchased, Cannot Purchase More");
    return false;
}

// Every refusal happens before the count changes, so a false result leaves the product as it was.
// A price of 0 is accepted and a negative one is refused.
bool ProductInfo::TryPurchaseWithCoins() {
    const int balance = Balances::Coins();
    Log::Info("Trying To Purchase " + std::to_string(ProductId) + " Price  " +
              std::to_string(PriceInCoins) + " Total Coins " + std::to_string(balance));
    if (!PurchaseWithCoins || PriceInCoins < 0) {
        Log::Info("Out 1");
        return false;
    }
    if (balance < PriceInCoins) {
        Log::Info("Out 2");
        return false;
    }
    if (!CanPurchase()) {
        Log::Info("Out 3");
        return false;
    }
    // The spend can still fail after the balance check, so its result decides whether the product
    // is granted.
    if (!Balances::SpendCoins(PriceInCoins, ProductName)) {
        Log::Info("Out 2");
        return false;
    }
    UpdatePurchase();
    ads::AdInitializer::RaiseRatingEvent("AnyCoinPurchase");
    return true;
}

// Same order of checks as the coin purchase, but no rating event is raised.
bool ProductInfo::TryPurchaseWithDiamonds() {
    const int balance = Balances::Diamonds();
    Log::Info("Trying To Purchase " + std::to_string(ProductId) + " Price  " +
              std::to_string(PriceInDiamonds) + " Total Diamonds " + std::to_string(balance));
    if (!PurchaseWithDiamonds || PriceInDiamonds < 0) {
        Log::Info("Out 1");
        return false;
    }
    if (balance < PriceInDiamonds) {
        Log::Info("Out 2");
        return false;
    }
    if (!CanPurchase()) {
        Log::Info("Out 3");
        return false;
    }
    if (!Balances::SpendDiamonds(PriceInDiamonds, ProductName)) {
        Log::Info("Out 2");
        return false;
    }
    UpdatePurchase();
    return true;
}

// Grants without checking or charging, so callers must have taken payment first. It adds to the
// stored count, not the cached one: 3 stored plus a pack of 5 gives 8.
void ProductInfo::UpdatePurchase() {
    PurchasedCount =
        Balances::SaturatingAdd(keys::Product.Get(ProductId), AmmountToAddWhenPurchased);
    keys::Product.Set(ProductId, PurchasedCount);
    Log::Info("Updating Product " + Key() + std::to_string(PurchasedCount));
    RefreshUI();
}

// Takes one unit off the stored count. Non-consumables and an empty stock return false with
// nothing written, so the count does not drop below zero here.
bool ProductInfo::ConsumeOne() {
    const int count = keys::Product.Get(ProductId);
    if (!Consumeable || count <= 0) return false;
    PurchasedCount = count - 1;
    keys::Product.Set(ProductId, PurchasedCount);
    Log::Info("Using Product " + Key() + " " + std::to_string(PurchasedCount) + " left");
    RefreshUI();
    return true;
}

// Draws from PurchasedCount without reading storage, so the cached count must be current before
// the call. A product with no cell attached is skipped.
void ProductInfo::RefreshUI() {
    ProductUI* ui = Product.get();
    if (!ui) return;
    Log::Info("Refrsh ui ");
    if (auto* t = ui->Name.get()) t->text = ProductName;
    if (auto* t = ui->Ammount.get()) t->text = std::to_string(AmmountToAddWhenPurchased);
    bool buyable = true;
    if (Consumeable) {
        if (auto* t = ui->ConsumablePurchasedCount.get()) {
            t->text = std::to_string(PurchasedCount);
            t->object().SetActive(true);
        }
        Show(ui->NonConsumableLockedImage.get(), false);
        Show(ui->NonConsumablePurchasedImage.get(), false);
    } else {
        Show(ui->ConsumablePurchasedCount, false);
        // Any non-zero count means owned: the purchased look replaces the locked one, and clearing
        // buyable hides both purchase buttons and prices below.
        if (PurchasedCount != 0) {
            Log::Info("Unlocked");
            Show(ui->NonConsumableLockedImage.get(), false);
            Show(ui->NonConsumablePurchasedImage.get(), true);
            buyable = false;
        } else {
            Log::Info("Locked");
            Show(ui->NonConsumablePurchasedImage.get(), false);
            Show(ui->NonConsumableLockedImage.get(), true);
        }
    }
    // A product may be sold in both currencies, in which case both buttons show.
    const bool coins = buyable && PurchaseWithCoins;
    const bool diamonds = buyable && PurchaseWithDiamonds;
    Show(ui->CoinPurchaseButton, coins);
    Show(ui->PriceInCoins, coins);
    if (auto* t = ui->PriceInCoins.get()) t->text = std::to_string(PriceInCoins);
    Show(ui->DiamondPurchaseButton, diamonds);
    Show(ui->PriceInDiamonds, diamonds);
    if (auto* t = ui->PriceInDiamonds.get()) t->text = std::to_string(PriceInDiamonds);
    std::string stat = Consumeable ? " Consumeable " : " Non-Consumeable ";
    if (coins || diamonds) {
        stat += " Purchase with ";
        if (coins) stat += " Coins ";
        if (diamonds) stat += " Diamonds ";
    }
    if (auto* t = ui->DebugStat.get()) t->text = stat;
}

// The count is loaded first because RefreshUI relies on the cached value.
void ProductInfo::Init() {
    RefreshPurchasedCount();
    RefreshUI();
}

}  // namespace jam::meta
