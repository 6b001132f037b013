/*
 * Builds one cell per daily reward, gives it a claimed, claimable or future look, and pays the
 * reward out. Init creates the cell from a template and fills its texts; the marking methods then
 * recolour that cell and start or stop its pulses, so they come after Init, which would otherwise
 * write the day number over "Today". Payment does not touch the cell: it goes through Balances for
 * currency or through the configured product.
 */
#include "meta/economy/DailyReward.h"

#include "meta/economy/Balances.h"
#include "meta/economy/EconomyConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/Decorations.h"

using jam::ui::ScaleUpDown;

namespace jam::meta {

namespace {

const Color kGrey(0.5f, 0.5f, 0.5f, 1);
const Color kToday(1.0f, 0.92156863f, 0.015686275f, 1);

void Pulse(Component* c) {
    if (!c) return;
    Object& o = c->object();
    // Marking a cell claimable twice keeps the pulse it already has, so two never scale the same
    // object.
    if (o.GetComponent<ScaleUpDown>()) return;
    auto* s = o.AddComponent<ScaleUpDown>();
    s->length = 0.1f;
    s->scalingSpeed = 0.1f;
    s->targetScale = 1.f;
}

// Today's pulse ends: off at once (a removal waits for the end of the frame, after this
// frame's pulse), and the scale back at rest.
void StopPulse(Component* c) {
    if (!c) return;
    Object& o = c->object();
    if (auto* s = o.GetComponent<ScaleUpDown>()) {
        s->SetEnabled(false);
        Object::Destroy(s);
    }
    // Runs even when no pulse was found, so claimed and future cells end at scale 1.
    o.transform.localScale = {1, 1, 1};
}

}  // namespace

// Keeps the template's colours once, before the first recolouring. Without the guard, a call after
// greying would store grey as the normal colour. The heading is left out because the future look
// paints it white.
void DailyRewardUI::CaptureLook() {
    if (captured_) return;
    captured_ = true;
    if (auto* t = Name.get()) name_ = t->color;
    if (auto* t = Ammount.get()) amount_ = t->color;
    if (auto* i = Icon.get()) icon_ = i->color;
}

void DailyRewardUI::StopPulses() {
    StopPulse(Icon.get());
    StopPulse(Name.get());
    StopPulse(Ammount.get());
}

void DailyRewardUI::MarkAsAlreadyClaimed() {
    CaptureLook();
    for (Text* t : {Heading.get(), Name.get(), Ammount.get()})
        if (t) t->color = kGrey;
    if (auto* i = Icon.get()) i->color = kGrey;
    StopPulses();
}

void DailyRewardUI::MarkAsToClaimInFuture() {
    CaptureLook();
    if (auto* t = Heading.get()) t->color = Color::White();
    if (auto* t = Name.get()) t->color = name_;
    if (auto* t = Ammount.get()) t->color = amount_;
    if (auto* i = Icon.get()) i->color = icon_;
    StopPulses();
}

void DailyRewardUI::MarkAsClaim(Object* Glow) {
    CaptureLook();
    if (auto* t = Heading.get()) {
        t->color = kToday;
        t->text = "Today";
    }
    // The glow is moved under this cell, not copied, so one object passed to several cells ends up
    // on the last. With null the cell is still marked.
    if (Glow) {
        Glow->SetActive(true);
        Glow->SetParent(&object(), false);
        Glow->transform.localPosition = {0, 0, 0};
        Glow->SetAsFirstSibling();
    }
    Pulse(Icon.get());
    Pulse(Name.get());
    Pulse(Ammount.get());
}

void DailyReward::Init(const ProductInfo* Info, int index, Object* P, const Template& Prefab) {
    Object* cell = Prefab ? Resources::Instantiate(Prefab, P) : nullptr;
    UI = cell ? cell->GetComponent<DailyRewardUI>() : nullptr;
    DailyRewardUI* ui = UI.get();
    if (!ui) {
        Log::Error("Daily reward: the cell template has no DailyRewardUI");
        return;
    }
    // These stay empty for a product without Info, and are still written below, replacing the
    // template's own text.
    std::string name, amount;
    switch (Reward) {
        case RewardType::Coins:
            amount = std::to_string(CoinsToGive);
            name = "Coins";
            break;
        case RewardType::Diamonds:
            amount = std::to_string(DiamondsToGive);
            name = "Diamonds";
            break;
        case RewardType::Product:
            if (Info) {
                amount = std::to_string(Info->AmmountToAddWhenPurchased);
                name = Info->ProductName;
            }
            break;
    }
    if (auto* t = ui->Ammount.get()) t->text = amount;
    if (auto* t = ui->Name.get()) t->text = name;
    // The index counts from zero: index 0 reads "Day 1".
    if (auto* t = ui->Heading.get()) t->text = "Day " + std::to_string(index + 1);
    if (auto* i = ui->Icon.get()) i->pictureName = Icon;
}

// Makes the same product lookup as GiveReward, so a caller can tell beforehand whether a product
// would be found.
bool DailyReward::CanPay() const {
    return Reward != RewardType::Product ||
           EconomyConfig::Current().FindProduct(ProductIdToGive) != nullptr;
}

// Returns the message to show, or an empty string when the product is not found and nothing was
// given.
std::string DailyReward::GiveReward() {
    Log::Info("Giving Reward 2");
    std::string message;
    switch (Reward) {
        case RewardType::Product: {
            ProductInfo* p = EconomyConfig::Current().FindProduct(ProductIdToGive);
            if (!p) {
                Log::Error("Daily reward: product " + std::to_string(ProductIdToGive) +
                           " is not in the product list; nothing given");
                return "";
            }
            p->UpdatePurchase();
            message = "Congratulations You Have Recieved " + p->ProductName;
            break;
        }
        case RewardType::Coins:
            // A negative amount would take coins away, so -5 is added as 0.
            Balances::AddCoins(std::max(CoinsToGive, 0), "daily reward");
            message = "Congratulations You Have Recieved " + std::to_string(CoinsToGive) + " Coins";
            break;
        case RewardType::Diamonds: {
            const int now = Balances::AddDiamonds(std::max(DiamondsToGive, 0), "daily reward");
            Log::Info("Giving Reward 3 " + std::to_string(now));
            message =
                "Congratulations You Have Recieved " + std::to_string(DiamondsToGive) + " Diamonds";
            break;
        }
    }
    Log::Info(message);
    return message;
}

}  // namespace jam::meta
