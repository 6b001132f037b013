#pragma once
#include <string>

#include "meta/progress/PrefKeys.h"
#include "platform/core/Ref.h"

namespace jam::meta {

class ProductUI;

// One product of the store, as the gameplay settings list it (its ProductId is its place in
// the list). Consumables add to a count per purchase; non-consumables are owned once, and a
// free one is owned from the start. The count lives in "Product" + ProductId.
struct ProductInfo {
    int ProductId = 0;
    std::string ProductName;
    bool Consumeable = false;
    int AmmountToAddWhenPurchased = 1;
    int PurchasedCount = 0;
    bool PurchaseWithCoins = false;
    bool PurchaseWithDiamonds = false;
    int PriceInCoins = 0;
    int PriceInDiamonds = 0;
    // The store cell showing this product, if one is alive; a weak handle, so a refresh after
    // the store closed does nothing.
    Ref<ProductUI> Product;

    std::string Key() const { return keys::Product.Name(ProductId); }

    void RefreshPurchasedCount();
    // Consumables always; non-consumables while not owned.
    bool CanPurchase() const;
    // The balance is spent first and the product granted only once it is paid; a refusal
    // ("Out 1" not offered, "Out 2" too few, "Out 3" owned) changes nothing.
    bool TryPurchaseWithCoins();
    bool TryPurchaseWithDiamonds();
    // One purchase unit without payment (purchases, daily rewards, card gifts).
    void UpdatePurchase();
    // Uses up one of a consumable (a gift box opened); false when none is left.
    bool ConsumeOne();
    void RefreshUI();
    void Init();
    bool Owned() const { return PurchasedCount != 0; }
};

}  // namespace jam::meta
