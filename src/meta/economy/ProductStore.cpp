/*
 * Builds the store's cells from a display list, sends their buy clicks to the product records in
 * EconomyConfig, and keeps one owned product per group as the chosen one. Buttons carry product
 * ids, and the record is looked up again on each click. Ownership for a choice is read from the
 * preferences, and the choice is saved there too, so another scene can show it without the store.
 * Awake must have created the cells before ProductGroup::Start binds their select buttons.
 */
#include "meta/economy/ProductStore.h"

#include <algorithm>

#include "meta/economy/EconomyConfig.h"
#include "meta/economy/ProductInfo.h"
#include "meta/economy/ProductUI.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace jam::meta {

void ProductsPurchaseHandler::Awake() {
    EconomyConfig& config = EconomyConfig::Current();
    Object* parent = ProducUIParent.get();
    if (!parent || !ProductUICell) return;
    // The click callbacks hold this handle instead of a bare pointer, so a click that arrives
    // after the store is gone does nothing.
    Ref<ProductsPurchaseHandler> self(this);
    for (const ProductDisplay& shown : Products) {
        ProductInfo* info = config.FindProduct(shown.ProductId);
        if (!info) {
            Log::Error("Store: product " + std::to_string(shown.ProductId) +
                       " is not in the product list; no cell");
            continue;
        }
        Object* cell = Resources::Instantiate(ProductUICell, parent);
        ProductUI* ui = cell ? cell->GetComponent<ProductUI>() : nullptr;
        if (!ui) {
            Log::Error("Store: the cell template has no ProductUI");
            continue;
        }
        // The cell is linked before the refresh because the product draws itself through this
        // handle.
        info->Product = ui;
        info->RefreshPurchasedCount();
        info->RefreshUI();
        const int id = shown.ProductId;
        if (auto* b = ui->CoinPurchaseButton.get())
            b->onClick.Add([self, id] {
                if (self) self->PurchaseProductWithCoinsWithProductId(id);
            });
        if (auto* b = ui->DiamondPurchaseButton.get())
            b->onClick.Add([self, id] {
                if (self) self->PurchaseProductWithDiamondsWithProductId(id);
            });
        if (auto* i = ui->Icon.get()) i->pictureName = shown.Icon;
        productInstances.push_back(ui);
    }
}

bool ProductsPurchaseHandler::PurchaseProductWithCoinsWithProductId(int ind) {
    ProductInfo* p = EconomyConfig::Current().FindProduct(ind);
    return p && p->TryPurchaseWithCoins();
}

bool ProductsPurchaseHandler::PurchaseProductWithDiamondsWithProductId(int ind) {
    ProductInfo* p = EconomyConfig::Current().FindProduct(ind);
    return p && p->TryPurchaseWithDiamonds();
}

ProductInfo* ProductsPurchaseHandler::GetProductInfoWithProductID(int pID) {
    // pID is a position in Products, not a product id: if the list shows products 7 and 3, a pID
    // of 1 gives product 3.
    if (pID < 0 || pID >= static_cast<int>(Products.size())) return nullptr;
    return EconomyConfig::Current().FindProduct(Products[static_cast<size_t>(pID)].ProductId);
}

void ProductsPurchaseHandler::RefreshCells() {
    for (const ProductDisplay& shown : Products)
        if (ProductInfo* p = EconomyConfig::Current().FindProduct(shown.ProductId)) p->Init();
}

bool ProductGroup::InGroup(int id) const {
    const ProductsPurchaseHandler* h = productsPurchaseHandler.get();
    // Membership comes from the store's display list, so without a handler no product can be
    // chosen.
    if (!h) return false;
    return std::any_of(h->Products.begin(), h->Products.end(),
                       [id](const ProductDisplay& d) { return d.ProductId == id; });
}

int ProductGroup::SelectedId() const {
    const int stored = Prefs::GetInt(GroupSaveKey, DefaultSelectID);
    const ProductInfo* p = EconomyConfig::Current().FindProduct(stored);
    // The count is read from the preferences, not from PurchasedCount. With default 0 and a stored
    // 4 whose count is 0, the result is 0; the default itself is not checked for ownership, and
    // nothing is written here.
    if (p && Prefs::GetInt(p->Key(), 0) != 0) return stored;
    if (stored != DefaultSelectID)
        Log::Warning("Store: the chosen product " + std::to_string(stored) +
                     " is not owned; back to " + std::to_string(DefaultSelectID));
    return DefaultSelectID;
}

void ProductGroup::Start() {
    if (!productsPurchaseHandler) productsPurchaseHandler = GetComponent<ProductsPurchaseHandler>();
    if (ProductsPurchaseHandler* h = productsPurchaseHandler.get()) {
        Ref<ProductGroup> self(this);
        for (size_t i = 0; i < h->productInstances.size() && i < h->Products.size(); ++i) {
            ProductUI* ui = h->productInstances[i].get();
            if (!ui || !ui->SelectButton) continue;
            const int id = h->Products[i].ProductId;
            ui->SelectButton->onClick.Add([self, id] {
                if (self) self->SelectProductWithProductId(id);
            });
        }
    }
    // Applying the choice once at start draws the selected marks, notifies listeners and saves a
    // fallback to the default.
    const int chosen = SelectedId();
    if (!SelectProductWithProductId(chosen)) {
        // Not even the default is owned: nothing is chosen.
        Prefs::SetInt(GroupSaveKey, chosen);
    }
}

bool ProductGroup::SelectProductWithProductId(int ind) {
    Log::Info(" Select Product With ID " + std::to_string(ind));
    const ProductInfo* p = EconomyConfig::Current().FindProduct(ind);
    if (!p || !InGroup(ind) || Prefs::GetInt(p->Key(), 0) == 0) {
        Log::Info("Store: product " + std::to_string(ind) + " is not owned; it cannot be chosen");
        return false;
    }
    // Saved before the listeners run, so one that reads the preference already sees the new
    // choice.
    Prefs::SetInt(GroupSaveKey, ind);
    ProductsPurchaseHandler* h = productsPurchaseHandler.get();
    if (!h) return true;
    // Every cell is visited, not just the new one, because the previous choice must lose its mark.
    for (size_t i = 0; i < h->productInstances.size() && i < h->Products.size(); ++i) {
        ProductUI* ui = h->productInstances[i].get();
        const bool chosen = h->Products[i].ProductId == ind;
        if (chosen) OnProductSelected.Invoke();
        if (ui)
            if (auto* s = ui->Selected.get()) s->SetActive(chosen);
    }
    return true;
}

void ProductSelectHandler::SelectSavedProduct() {
    // The old object goes first, so calling this again replaces the shown product instead of
    // stacking a second one.
    if (auto* old = Instance.get()) Object::Destroy(old);
    Instance = nullptr;
    // The lines below read Products.front(), which needs at least one entry.
    if (Products.empty()) return;
    if (!Prefs::HasKey(ProductGroupSaveKey))
        Prefs::SetInt(ProductGroupSaveKey, Products.front().ProductId);
    int id = Prefs::GetInt(ProductGroupSaveKey, Products.front().ProductId);
    // A stored choice the player does not own shows the default instead.
    const ProductInfo* p = EconomyConfig::Current().FindProduct(id);
    if (!p || Prefs::GetInt(p->Key(), 0) == 0) id = DefaultSelectID;
    for (const ProductSelect& s : Products) {
        // An entry without a template is passed over; if no entry matches, nothing is shown and
        // Instance stays null.
        if (s.ProductId != id || !s.Show) continue;
        Object* shown = Resources::Instantiate(s.Show, &object());
        if (!shown) return;
        if (auto* rt = shown->GetComponent<RectTransform>()) rt->sizeDelta = Size;
        Instance = shown;
        return;
    }
}

}  // namespace jam::meta
