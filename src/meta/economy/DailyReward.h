#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Color.h"

namespace jam {
class Object;
class Text;
class Image;
}  // namespace jam

namespace jam::meta {

struct ProductInfo;

enum class RewardType { Product = 0, Coins = 1, Diamonds = 2 };

// One cell of the daily reward row.
class DailyRewardUI : public Component {
public:
    Ref<Text> Heading, Name, Ammount;
    Ref<Image> Icon;
    Ref<Object> Claimed;

    // Grey heading, name, amount and picture, no pulse.
    void MarkAsAlreadyClaimed();
    // The cell's own look again (after the row wrapped back to day 1): white heading, the
    // colours it was built with, no pulse.
    void MarkAsToClaimInFuture();
    // Today's cell: a yellow "Today", the glow behind it and a pulse on its content.
    void MarkAsClaim(Object* Glow);

private:
    void CaptureLook();
    void StopPulses();
    bool captured_ = false;
    Color name_, amount_, icon_;
};

// One day of the daily rewards, as the gameplay settings configure it.
struct DailyReward {
    RewardType Reward = RewardType::Coins;
    int CoinsToGive = 0;
    int DiamondsToGive = 0;
    int ProductIdToGive = 0;  // index into the product list for a Product day
    std::string Icon;         // picture name shown in the cell
    Ref<DailyRewardUI> UI;

    // Builds day `index`'s cell from the template under P; Info is the day's product, if any.
    void Init(const ProductInfo* Info, int index, Object* P, const Template& Prefab);
    // Pays the day and returns the congratulation line. A product day whose product is not in
    // the list pays nothing (CanPay says so beforehand).
    std::string GiveReward();
    // Whether this day has something to give: a product day needs its product in the list.
    bool CanPay() const;
};

}  // namespace jam::meta
