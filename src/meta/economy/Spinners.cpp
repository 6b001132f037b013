/*
 * Runs the chance rewards: a prize wheel, two swinging needles that multiply a reward, and card
 * gifts drawn from tiers. The wheel knows its result before it moves: Spin draws the cell,
 * OnSpinDrawn lets a listener credit it, and the end of the tween stores index and fires
 * OnSpinComplete, after which the counter can show the coins. The needles work the other way
 * round, since their cell is read from the object's pose, each frame for display and once more
 * after the stop for payment. The needle payouts and the card screen each hold a flag that blocks
 * a second payment.
 */
#include "meta/economy/Spinners.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "meta/economy/Balances.h"
#include "meta/economy/CoinReward.h"
#include "meta/economy/EconomyConfig.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/math/Quat.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace jam::meta {

namespace {

// Bounds the value before narrowing, so a large product cannot wrap: 6,000,000,000 becomes INT_MAX
// and -5 becomes 0.
int Clamp64(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX));
}

void SetInteractable(const Ref<Button>& b, bool on) {
    if (auto* p = b.get()) p->interactable = on;
}

// A needle's x along its bar: the anchored position of a UI needle, else its local position.
float NeedleX(const Object* needle) {
    if (const auto* rt = needle->GetComponent<RectTransform>()) return rt->anchoredPosition.x;
    return needle->transform.localPosition.x;
}
// Must pick the same coordinate as NeedleX, because the slide tween reads through one and writes
// through the other. A UI needle keeps its y; any other needle is put at y and z 0.
void SetNeedleX(Object* needle, float x) {
    if (auto* rt = needle->GetComponent<RectTransform>())
        rt->anchoredPosition.x = x;
    else
        needle->transform.localPosition = {x, 0, 0};
}

// The entry at i of a list, or 0 when the list does not reach it.
int At(const std::vector<int>& list, int i) {
    // A cell without an entry in the multiplier list therefore multiplies by 0 and pays nothing.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : 0;
}

}  // namespace

int PayCoinsWithAnimation(CoinReward* animation, int64_t coins, const std::string& reason) {
    const int amount = Clamp64(coins);
    if (amount == 0) return 0;
    // A payout still counting is credited first, so this one counts on from the true balance.
    if (animation && animation->running() && animation->SavesToBalance) animation->SaveCoins();
    // Has to be read after the SaveCoins above, or the new count would start from a total that
    // lacks the earlier payout.
    const int balance = Balances::Coins();
    if (!animation) {
        Balances::AddCoins(amount, reason);
        return amount;
    }
    // These coins are not in the balance yet, so the counter is what credits them. The flag is set
    // on each payout because SpinnerDidSpin turns it off on the same counter.
    animation->SavesToBalance = true;
    animation->fromCoins = balance;
    animation->toCoins = Balances::SaturatingAdd(balance, amount);
    animation->CountCoins();
    return animation->toCoins - animation->fromCoins;
}

// The wheel.

int RouletteSpinner::CellOfDraw(int a, int cellCount) {
    // (step × a mod 360) ÷ step is a mod CellCount; in whole numbers no rounding can stop the
    // wheel one cell short.
    if (cellCount <= 0) return 0;
    // C++ keeps the sign of the left operand in %, so the added cellCount brings a negative draw
    // back into range: with 10 cells, -3 gives 7 and 53 gives 3.
    return ((a % cellCount) + cellCount) % cellCount;
}

void RouletteSpinner::Start() {
    UpdateUI();
}

void RouletteSpinner::OnEnable() {
    if (started()) UpdateUI();  // shown again: the free spins may have changed meanwhile
    // Puts the wheel at the resting angle of its last result: index 3 of 10 cells is 108 degrees.
    if (CellCount > 0)
        transform().SetLocalEulerAngles({0, 0, static_cast<float>(index) * 360.f / CellCount});
}

// The first call seeds the stored count from FreeSpinsAllowed; once the key exists the stored
// number rules and FreeSpinsAllowed is no longer read for it.
int RouletteSpinner::GetFreeSpinsAllowed() {
    if (!keys::RouletteSpinnerFreeSpins.Has())
        keys::RouletteSpinnerFreeSpins.Set(std::max(FreeSpinsAllowed, 0));
    return std::max(keys::RouletteSpinnerFreeSpins.Get(), 0);
}

void RouletteSpinner::ConsumeFreeSpin() {
    // Reading through GetFreeSpinsAllowed makes sure the count is seeded before one is taken off.
    keys::RouletteSpinnerFreeSpins.Set(std::max(GetFreeSpinsAllowed() - 1, 0));
}

void RouletteSpinner::UpdateUI() {
    const int n = GetFreeSpinsAllowed();
    if (auto* t = FreeSpinCount.get()) t->text = std::to_string(n);
    if (auto* b = FreeSpinButton.get()) b->object().SetActive(n > 0);
    if (auto* b = WatchVideoSpinButton.get()) b->object().SetActive(n <= 0);
}

void RouletteSpinner::DisableButtons() {
    SetInteractable(FreeSpinButton, false);
    SetInteractable(WatchVideoSpinButton, false);
}

void RouletteSpinner::EnableButtons() {
    SetInteractable(FreeSpinButton, true);
    SetInteractable(WatchVideoSpinButton, true);
}

// The spin is taken from storage before the wheel turns, so leaving mid-turn does not hand it
// back. Buttons are disabled only when Spin started, since otherwise no completion would come to
// enable them again.
void RouletteSpinner::FreeSpinDidPressed() {
    if (spinning_ || GetFreeSpinsAllowed() <= 0) return;
    ConsumeFreeSpin();
    UpdateUI();
    if (Spin()) DisableButtons();
}

void RouletteSpinner::WatchVideoSpinDidPressed() {
    // Checked before storing: FreeSpinDidPressed also refuses during a turn, but by then this
    // press would have added a spin.
    if (spinning_) return;
    AddVideoSpin();
    FreeSpinDidPressed();
}

void RouletteSpinner::AddVideoSpin() {
    keys::RouletteSpinnerFreeSpins.Set(GetFreeSpinsAllowed() + 1);
    Log::Info("RouletteSpinner: a spin paid by a video is stored");
    UpdateUI();
}

bool RouletteSpinner::Spin() {
    if (CellCount <= 0 || MinRotations < 0) {
        Log::Warning("RouletteSpinner: a wheel of " + std::to_string(CellCount) +
                     " cells cannot spin");
        return false;
    }
    // With 10 cells and 5 rotations the draw runs from 50 to 60, the upper bound of Range being
    // exclusive. Both 50 and 60 land on cell 0.
    const int low = CellCount * MinRotations;
    const int a = Random::Range(low, low + CellCount + 1);
    const int s = CellOfDraw(a, CellCount);
    Log::Info("My Color Index is " + std::to_string(s));
    // Set before the listeners run, so they already see spinning() as true.
    spinning_ = true;
    OnSpinDrawn.Invoke(s);
    const float step = 360.f / static_cast<float>(CellCount);
    // Starts from the exact angle of the last result. The tween's end angle is absolute and may
    // pass 360: a draw of 53 with a step of 36 ends at 1908 degrees, five full turns plus 108,
    // which is cell 3.
    transform().SetLocalEulerAngles({0, 0, static_cast<float>(index) * step});
    // A weak handle, because the wheel can be destroyed before the tween completes.
    Ref<RouletteSpinner> self(this);
    spin_ = Tweens::LocalRotate(&object(), {0, 0, step * static_cast<float>(a)}, duration,
                                RotateMode::FastBeyond360)
                .SetEase(Ease::OutExpo)
                .SetRealtime(true)
                .OnComplete([self, s] {
                    if (!self) return;
                    // Both fields are updated before the callbacks, since SpinnerDidSpin may read
                    // index and a listener may start the next spin.
                    self->spinning_ = false;
                    self->index = s;
                    self->OnSpinComplete.Invoke();
                });
    return true;
}

void RouletteSpinnerRewardsManager::SpinnerWillStopOn(int cell) {
    // Cleared first, so a cell that pays no coins cannot leave an earlier credit to be shown
    // again.
    credited_ = false;
    const bool inList = cell >= 0 && cell < static_cast<int>(Rewards.size());
    if (!inList || Rewards[static_cast<size_t>(cell)].Reward != RewardType::Coins) return;
    // A payout still counting is credited first, so this one counts on from the true balance.
    if (auto* a = coinRewardAnimation.get(); a && a->running() && a->SavesToBalance) a->SaveCoins();
    // Both ends of the credit are kept for SpinnerDidSpin, as by then the balance alone no longer
    // tells how much this spin added.
    creditedFrom_ = Balances::Coins();
    creditedTo_ =
        Balances::AddCoins(std::max(Rewards[static_cast<size_t>(cell)].CoinsToGive, 0), "wheel");
    credited_ = true;
}

// Has two paths: coins credited at the press are only displayed, while a coin cell not credited
// then is paid here. Where no count follows, the buttons are enabled at once.
void RouletteSpinnerRewardsManager::SpinnerDidSpin() {
    RouletteSpinner* spinner = Spinner.get();
    if (!spinner) return;
    if (credited_) {
        credited_ = false;
        CoinReward* a = coinRewardAnimation.get();
        if (!a || creditedTo_ == creditedFrom_) {
            spinner->EnableButtons();
            return;
        }
        // Already in the balance: the counter only shows it arrive.
        a->SavesToBalance = false;
        // From 200 with a 50-coin cell, the counter runs from 200 to 250 while the balance already
        // stands at 250.
        a->fromCoins = creditedFrom_;
        a->toCoins = creditedTo_;
        a->CountCoins();
        return;
    }
    const int i = spinner->index;
    const bool inList = i >= 0 && i < static_cast<int>(Rewards.size());
    if (!inList || Rewards[static_cast<size_t>(i)].Reward != RewardType::Coins) {
        spinner->EnableButtons();
        return;
    }
    const int paid = PayCoinsWithAnimation(coinRewardAnimation.get(),
                                           Rewards[static_cast<size_t>(i)].CoinsToGive, "wheel");
    if (paid == 0) spinner->EnableButtons();  // the counter's end enables them otherwise
}

// The half roulette.

void HalfRouletteSpinner::StartSpin() {
    Object* needle = Needle.get();
    if (!needle) return;
    // The old swing must end first, or two tweens would drive the same needle. The needle is then
    // set to StartAngle, because the new tween swings between its current rotation and MaxAngle.
    swing_.Kill();
    needle->transform.SetLocalEulerAngles({0, 0, StartAngle});
    swing_ = Tweens::LocalRotate(needle, {0, 0, MaxAngle}, 0.6f)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetRealtime(true);
}

void HalfRouletteSpinner::StopSpin() {
    // Pausing leaves the needle where it is, and GetIndexFromNeedle reads the cell from that
    // rotation.
    swing_.Pause();
}

int HalfRouletteSpinner::GetIndexFromNeedle() const {
    const Object* needle = Needle.get();
    if (!needle || CellCount <= 0) return 0;
    // Rotations this close count as the same, so a needle at rest never reads a stray cell.
    auto angle = [](const Quat& a, const Quat& b) {
        return std::fabs(Quat::Dot(a, b)) > 0.999999f ? 0.f : Quat::Angle(a, b);
    };
    const Quat start = Quat::Euler({0, 0, StartAngle});
    const float span = angle(start, Quat::Euler({0, 0, MaxAngle}));
    // Equal start and end angles give no span to divide by; the negated test also catches NaN.
    if (!(span > 0)) return 0;
    const float a = angle(needle->transform.localRotation, start);
    // With 90 to -90 degrees and 10 cells, each cell spans 18 degrees: a needle at 45 is 45
    // degrees from the start and reads cell 2. The far end gives 180 / 18 = 10, which the clamp
    // turns into cell 9.
    const int i = static_cast<int>(a / (span / static_cast<float>(CellCount)));
    return std::clamp(i, 0, CellCount - 1);
}

float HalfRouletteSpinnerRewardsManager::Multiplied() const {
    const HalfRouletteSpinner* s = halfRouletteSpinner.get();
    // An unset LevelCoins would throw when called, so it counts as 0 coins. Without a spinner the
    // multiplier of cell 0 applies.
    const float coins = LevelCoins ? std::max(LevelCoins(), 0.f) : 0.f;
    return coins *
           static_cast<float>(std::max(At(multipliers, s ? s->GetIndexFromNeedle() : 0), 0));
}

void HalfRouletteSpinnerRewardsManager::LateUpdate() {
    if (auto* t = MultipliedRewardText.get())
        t->text = std::to_string(static_cast<int64_t>(Multiplied()));
}

void HalfRouletteSpinnerRewardsManager::GiveRewardNow() {
    if (paid_) return;
    paid_ = true;
    // The needle is stopped before Multiplied reads it, so the paid cell is the one it rests on.
    if (auto* s = halfRouletteSpinner.get()) s->StopSpin();
    PayCoinsWithAnimation(coinRewardAnimation.get(), static_cast<int64_t>(Multiplied()),
                          "half roulette");
}

// The cell mover.

int CellMover::IndexAt(float x, float start, float end, int cellCount) {
    if (cellCount <= 0) return 0;
    // Signed, so the bar may run either way: from 500 to 0 with 10 cells a cell is -50, and x =
    // 430 gives -70 / -50, cell 1.
    const float cell = (end - start) / static_cast<float>(cellCount);
    if (!(std::fabs(cell) > 0)) return 0;
    const float i = std::floor((x - start) / cell);
    if (!(i >= 0)) return 0;
    // Limited while still a float, so a far-off position cannot overflow the cast. On a bar from 0
    // to 500 with 10 cells, x = 500 gives 10 and becomes cell 9.
    return static_cast<int>(std::min(i, static_cast<float>(cellCount - 1)));
}

void CellMover::StartMove() {
    Object* needle = Needle.get();
    if (!needle) return;
    move_.Kill();
    SetNeedleX(needle, static_cast<float>(startPosition));
    // The tween loops without end and can outlive the needle, so its getter and setter hold a weak
    // handle and check it.
    Ref<Object> n(needle);
    move_ = Tweens::To<float>([n] { return n ? NeedleX(n.get()) : 0.f; },
                              [n](float x) {
                                  if (n) SetNeedleX(n.get(), x);
                              },
                              endPosition, 1.f)
                .SetTarget(needle)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo)
                .SetRealtime(true);
}

void CellMover::StopSpin() {
    move_.Pause();
}

int CellMover::GetIndexFromNeedle() const {
    const Object* needle = Needle.get();
    return needle
               ? IndexAt(NeedleX(needle), static_cast<float>(startPosition), endPosition, CellCount)
               : 0;
}

void CellMover::Update() {
    // Kept for readers of the field; the payout calls GetIndexFromNeedle itself and does not
    // depend on this frame's copy.
    index = GetIndexFromNeedle();
}

int CellMoverRewardsManager::Multiplier() const {
    const CellMover* m = cellMover.get();
    return std::max(At(multipliers, m ? m->GetIndexFromNeedle() : 0), 0);
}

int64_t CellMoverRewardsManager::Multiplied() const {
    // Held in 64 bits because the product can pass the int range: 1,500,000,000 times 2 is
    // 3,000,000,000. PayCoinsWithAnimation narrows it.
    const int64_t reward = LevelCompleteReward ? std::max(LevelCompleteReward(), 0) : 0;
    return reward * Multiplier();
}

void CellMoverRewardsManager::LateUpdate() {
    if (auto* t = MultipliedRewardText.get()) t->text = std::to_string(Multiplied());
    if (auto* t = MultipliedText.get()) t->text = "x" + std::to_string(Multiplier());
}

void CellMoverRewardsManager::GiveRewardNow() {
    if (paid_) return;
    // Set before anything is paid or announced, so listeners of OnRewardGiven see paid() as true
    // and a repeated call from them does nothing. They are notified even when the amount is 0.
    paid_ = true;
    Log::Info("Give Reward Now ");
    if (auto* m = cellMover.get()) m->StopSpin();
    PayCoinsWithAnimation(coinRewardAnimation.get(), Multiplied(), "bonus needle");
    OnRewardGiven.Invoke();
}

// Card gifts.

namespace {

enum GiftKind { kProduct, kCoins, kDiamonds };

// What a tier can give now: the kinds that are on and have something, and the products still
// purchasable.
struct GiftChoice {
    // Pointers rather than copies, so UpdatePurchase acts on the very product that FindProduct
    // returned.
    std::vector<ProductInfo*> purchasable;
    bool anyProduct = false;
    std::vector<GiftKind> kinds;
};

// Each kind enters the list at most once, so a tier with one product and five coin amounts still
// draws between two equal kinds. Ids without a product are skipped, and a repeated id takes part
// in the product draw once per entry.
GiftChoice ChoiceOf(const RandomCardTier& t) {
    GiftChoice c;
    EconomyConfig& config = EconomyConfig::Current();
    if (t.GiveProduct)
        for (int id : t.ProductIds)
            if (ProductInfo* p = config.FindProduct(id)) {
                // Set before the purchase check, which lets GiveRandomGift tell products that are
                // all owned from ids that match nothing.
                c.anyProduct = true;
                if (p->CanPurchase()) c.purchasable.push_back(p);
            }
    if (!c.purchasable.empty()) c.kinds.push_back(kProduct);
    if (t.GiveCoins && !t.Coins.empty()) c.kinds.push_back(kCoins);
    if (t.GiveDiamonds && !t.Diamonds.empty()) c.kinds.push_back(kDiamonds);
    return c;
}

}  // namespace

bool RandomCardTier::CanGive() const {
    // Uses the same choice as GiveRandomGift, so the two agree as long as nothing changes between
    // the calls; it draws and pays nothing.
    return !ChoiceOf(*this).kinds.empty();
}

std::string RandomCardTier::GiveRandomGift() {
    if (!GiveProduct && !GiveCoins && !GiveDiamonds) {
        Log::Info("No Gift");
        return "No Gift";
    }
    GiftChoice choice = ChoiceOf(*this);
    const auto& purchasable = choice.purchasable;
    const bool anyProduct = choice.anyProduct;
    const auto& kinds = choice.kinds;
    if (kinds.empty()) {
        const std::string m = anyProduct ? "No Gift Left" : "No Gift";
        Log::Info(m);
        return m;
    }
    std::string message;
    // The list is not empty here, and a kind is listed only when its own list has entries, so the
    // draws below have something to index.
    switch (kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))]) {
        case kProduct: {
            ProductInfo* p = purchasable[static_cast<size_t>(
                Random::Range(0, static_cast<int>(purchasable.size())))];
            p->UpdatePurchase();
            message = "Congratulations You Have Recieved " + p->ProductName;
            break;
        }
        case kCoins: {
            const int amount = std::max(
                Coins[static_cast<size_t>(Random::Range(0, static_cast<int>(Coins.size())))], 0);
            Balances::AddCoins(amount, "card gift");
            message = "Congratulations You Have Recieved " + std::to_string(amount) + " Coins";
            break;
        }
        case kDiamonds: {
            const int amount = std::max(
                Diamonds[static_cast<size_t>(Random::Range(0, static_cast<int>(Diamonds.size())))],
                0);
            Balances::AddDiamonds(amount, "card gift");
            message = "Congratulations You Have Recieved " + std::to_string(amount) + " Diamonds";
            break;
        }
    }
    Log::Info(message);
    return message;
}

int RandomCardGiftGenerator::TierFor(int s, int n, int tiers) {
    if (n <= 0 || tiers <= 0) return 0;
    // Multiplies before dividing to keep the fraction: level 7 of 20 with 3 tiers is 21 / 20, tier
    // 1. Level 20 gives 60 / 20 = 3, which the clamp lowers to tier 2. The 64-bit product cannot
    // overflow.
    const int64_t t = static_cast<int64_t>(std::max(s, 0)) * tiers / n;
    return static_cast<int>(std::clamp<int64_t>(t, 0, tiers - 1));
}

void RandomCardGiftGenerator::Start() {
    if (auto* d = DoneButton.get()) d->SetActive(false);
    // A text assigned beforehand wins; the lookup by name is only the fallback.
    if (!CardResultShowText)
        if (Object* o = Object::Find("RandomCardResult"))
            CardResultShowText = o->GetComponent<Text>();
}

void RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel() {
    const int s = keys::SelectedLevel.Get(), n = keys::TotalLevels.Get();
    Log::Info("Selected Tier is " + std::to_string(s) + "  Tier " + std::to_string(n));
    GiveRandomGiftFromTier(TierFor(s, n, GetTotalTiersCount()));
}

void RandomCardGiftGenerator::GiveRandomGiftFromTier(int t) {
    if (given_) return;  // one gift per card screen
    Log::Info("Tier " + std::to_string(t));
    if (Tiers.empty()) {
        LastMessage = "No Gift";
    } else {
        // Set whatever the draw returns, so a "No Gift" result also uses up the screen. With no
        // tiers it stays false and a later call runs again.
        given_ = true;
        LastMessage =
            Tiers[static_cast<size_t>(std::clamp(t, 0, GetTotalTiersCount() - 1))].GiveRandomGift();
    }
    if (auto* text = CardResultShowText.get()) text->text = LastMessage;
    if (HideButtonsOnGiftGive)
        for (auto& b : Buttons)
            if (auto* o = b.get()) o->SetActive(false);
    Log::Info("Gift Message 1");
    if (auto* d = DoneButton.get()) d->SetActive(true);
}

void RandomCardGiftGenerator::GiftMessage() {
    Log::Info("Gift Message 2");
    // Calling an empty std::function throws, so an unset notice is skipped.
    if (ObjectToRecieveMessageAfterGiftRecieve) ObjectToRecieveMessageAfterGiftRecieve();
}

void ColorManager::ColorAssignment() {
    static const Color kRows[] = {
        {1.0f, 0.92156863f, 0.015686275f, 1},
        {1, 0, 1, 1},
        {0, 0, 1, 1},
        {0, 1, 0, 1},
        {0, 1, 1, 1},
        {0.5f, 0.5f, 0.5f, 1},
        {250 / 255.f, 178 / 255.f, 5 / 255.f, 1},
        {2 / 255.f, 180 / 255.f, 187 / 255.f, 1},
        {132 / 255.f, 190 / 255.f, 223 / 255.f, 1},
        {0, 0, 0, 1},
    };
    const int i = keys::RouletteSpinColorIndex.Get();
    // The 10 must match the number of rows in kRows. An index outside the table gets blue, the
    // same colour as row 2.
    const Color c = i >= 0 && i < 10 ? kRows[i] : Color(0, 0, 1, 1);
    if (auto* g = AntMaterial.get()) g->color = c;
    Log::Info("My Color assign " + std::to_string(i));
}

}  // namespace jam::meta
