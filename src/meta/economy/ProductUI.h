#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class Object;
class Text;
class Image;
class Button;
}  // namespace jam

namespace jam::meta {

// One store cell: name, amount, prices, the buy and select buttons and the owned looks.
class ProductUI : public Component {
public:
    Ref<Text> PriceInCoins, PriceInDiamonds, Name, ConsumablePurchasedCount, Ammount, DebugStat;
    Ref<Object> NonConsumableLockedImage, NonConsumablePurchasedImage, Selected;
    Ref<Image> Icon;
    Ref<Button> CoinPurchaseButton, DiamondPurchaseButton, SelectButton;
};

}  // namespace jam::meta
