#pragma once

namespace jam {
class Object;
}

// The two store screens: "ProductPurchase" sells the products of the gameplay settings (the
// looks of the board and gift boxes) and "Store" the vehicles.
namespace jam::shell::StoreScreens {

void BuildProductStore();
void BuildVehicleStore();
// The chosen look of the board, shown in a level: it tints the board's camera background.
void AddChosenLook(Object* parent);

}  // namespace jam::shell::StoreScreens
