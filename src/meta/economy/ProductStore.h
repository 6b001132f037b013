#pragma once
#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam {
class Object;
}

namespace jam::meta {

class ProductUI;
struct ProductInfo;

// One product the store screen shows, with its picture.
struct ProductDisplay {
    int ProductId = 0;
    std::string Icon;
};

// The product store: one cell per shown product, its buy buttons bound to the purchase.
class ProductsPurchaseHandler : public Component {
public:
    std::vector<ProductDisplay> Products;
    Ref<Object> ProducUIParent;
    Template ProductUICell;
    std::vector<Ref<ProductUI>> productInstances;

    // Tries the purchase on the product with that id; false when refused or unknown.
    bool PurchaseProductWithCoinsWithProductId(int ind);
    bool PurchaseProductWithDiamondsWithProductId(int ind);
    // The product shown in cell pID, or null.
    ProductInfo* GetProductInfoWithProductID(int pID);
    // Redraws every cell (after a balance changed elsewhere, for example).
    void RefreshCells();

    void Awake() override;
};

// One owned item of a group is the chosen one (a look): remembered under GroupSaveKey.
class ProductGroup : public Component {
public:
    std::string GroupSaveKey;
    int DefaultSelectID = 0;
    CallbackList OnProductSelected;
    Ref<ProductsPurchaseHandler> productsPurchaseHandler;

    // Only an owned product of the group can be chosen; false leaves the choice as it was.
    bool SelectProductWithProductId(int ind);
    // The stored choice, or DefaultSelectID when none is stored or it is no longer owned.
    int SelectedId() const;

    void Start() override;

private:
    bool InGroup(int id) const;
};

// What the chosen product of a group shows in another scene.
struct ProductSelect {
    int ProductId = 0;
    Template Show;
};

class ProductSelectHandler : public Component {
public:
    std::string ProductGroupSaveKey;
    int DefaultSelectID = 0;
    std::vector<ProductSelect> Products;
    Ref<Object> Instance;  // the object shown now
    Vec2 Size{100, 100};

    void SelectSavedProduct();
    void Awake() override { SelectSavedProduct(); }
};

// Two data records the game keeps for its inventory; nothing uses them yet.
struct InventoryItem {
    std::string itemName;
    std::string itemIcon;
    std::string itemObject;
    bool isUnique = false, isIndestructible = false, isQuestItem = false, isStackable = false;
    bool destroyOnUse = false;
    float encumbranceValue = 0;
};
struct InventoryItemList {
    std::vector<InventoryItem> itemList;
};

}  // namespace jam::meta
