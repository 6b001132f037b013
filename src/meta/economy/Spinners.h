#pragma once
#include <functional>
#include <string>
#include <vector>

#include "meta/economy/DailyReward.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace jam {
class Object;
class Text;
class Button;
class Graphic;
}  // namespace jam
namespace jam::meta {
class CoinReward;
}  // namespace jam::meta

namespace jam::meta {

// Starts a payout of `coins` on top of the balance with the animated counter: the counter
// counts from the balance to the new one and the amount is credited once, even when the screen
// is left before the count ends. Amounts below zero pay nothing. Returns the amount paid.
int PayCoinsWithAnimation(CoinReward* animation, int64_t coins, const std::string& reason);

// The prize wheel: it turns about its own z axis, cell k at k × 360 / CellCount degrees, and
// spins on real time (it may sit over a paused game). Free spins first, then spins paid by a
// rewarded video.
class RouletteSpinner : public Component {
public:
    float duration = 8.f;
    int CellCount = 10;
    int MinRotations = 5;
    CallbackList OnSpinComplete;
    // The press: the cell the wheel will stop on is drawn, before it turns. A payout that
    // listens here is safe from the press on (a game that quits while the wheel turns loses
    // nothing).
    CallbackList1<int> OnSpinDrawn;
    int index = 0;
    int FreeSpinsAllowed = 0;
    Ref<Button> FreeSpinButton, WatchVideoSpinButton;
    Ref<Text> FreeSpinCount;

    void FreeSpinDidPressed();
    // The spin a watched video paid for: stored as a free spin first (so a restart before it
    // turns keeps it), then spun as one.
    void WatchVideoSpinDidPressed();
    // A watched video's spin, stored for the wheel to spin once the video is off the screen.
    void AddVideoSpin();
    void UpdateUI();
    int GetFreeSpinsAllowed();
    void ConsumeFreeSpin();
    void DisableButtons();
    void EnableButtons();
    bool spinning() const { return spinning_; }
    // The stopping cell of a draw a, in [CellCount × MinRotations, CellCount × (MinRotations + 1)].
    static int CellOfDraw(int a, int cellCount);

    void Start() override;
    void OnEnable() override;

private:
    bool Spin();
    bool spinning_ = false;
    Tween spin_;
};

// Pays the wheel's cell: a coin cell through the animated counter, anything else nothing.
class RouletteSpinnerRewardsManager : public Component {
public:
    Ref<RouletteSpinner> Spinner;
    std::vector<DailyReward> Rewards;  // one per cell; only Reward and CoinsToGive are used
    Ref<CoinReward> coinRewardAnimation;

    // The wheel was pressed and will stop on cell: a coin cell is credited now.
    void SpinnerWillStopOn(int cell);
    // The wheel stopped: the credited coins count up on the counter (a payout not credited at
    // the press, when nothing listened to it, is paid now).
    void SpinnerDidSpin();

private:
    int creditedFrom_ = 0, creditedTo_ = 0;
    bool credited_ = false;
};

// A needle swinging over a half circle of cells, from StartAngle to MaxAngle and back.
class HalfRouletteSpinner : public Component {
public:
    float StartAngle = 90.f;
    float MaxAngle = -90.f;
    Ref<Object> Needle;
    int CellCount = 10;

    void StartSpin();
    void StopSpin();
    int GetIndexFromNeedle() const;

    void Start() override { StartSpin(); }

private:
    Tween swing_;
};

// Multiplies the level's coins by the cell under the stopped needle.
class HalfRouletteSpinnerRewardsManager : public Component {
public:
    Ref<HalfRouletteSpinner> halfRouletteSpinner;
    std::vector<int> multipliers;
    Ref<Text> MultipliedRewardText;
    Ref<CoinReward> coinRewardAnimation;
    std::function<float()> LevelCoins;  // the coins collected in the level (the level's counter)

    float Multiplied() const;
    void GiveRewardNow();
    void LateUpdate() override;

private:
    bool paid_ = false;
};

// A needle sliding along a bar of cells from startPosition to endPosition and back.
class CellMover : public Component {
public:
    int startPosition = 0;
    float endPosition = 500.f;
    Ref<Object> Needle;
    int CellCount = 10;
    int index = 0;

    void StartMove();
    void StopSpin();
    int GetIndexFromNeedle() const;
    // The cell of a needle position: clamped to the bar, the far end in the last cell.
    static int IndexAt(float x, float start, float end, int cellCount);

    void Start() override { StartMove(); }
    void Update() override;

private:
    Tween move_;
};

// Multiplies the level-complete reward by the cell under the stopped needle, as a bonus on
// top of the reward already credited.
class CellMoverRewardsManager : public Component {
public:
    Ref<CellMover> cellMover;
    std::vector<int> multipliers;
    Ref<Text> MultipliedRewardText, MultipliedText;
    Ref<CoinReward> coinRewardAnimation;
    std::function<int()> LevelCompleteReward;
    CallbackList OnRewardGiven;

    int Multiplier() const;
    int64_t Multiplied() const;
    void GiveRewardNow();
    bool paid() const { return paid_; }
    void LateUpdate() override;

private:
    bool paid_ = false;
};

// One tier of card gifts: coin amounts, diamond amounts and products to draw from.
struct RandomCardTier {
    std::vector<int> ProductIds;
    std::vector<int> Diamonds;
    std::vector<int> Coins;
    int TierId = 0;
    bool GiveProduct = true, GiveCoins = true, GiveDiamonds = true;

    // Draws one gift among the kinds that can give and pays it; the result line. A kind whose
    // list is empty counts as off, products only those still purchasable: "No Gift" when no
    // kind can give, "No Gift Left" when only owned products remain.
    std::string GiveRandomGift();
    // Whether GiveRandomGift would give anything now (a gift box is only opened when it does).
    bool CanGive() const;
};

// The card screen after a level: each card gives one gift from the tier of the level reached.
class RandomCardGiftGenerator : public Component {
public:
    Ref<Text> CardResultShowText;
    std::vector<Ref<Object>> Buttons;
    bool HideButtonsOnGiftGive = true;
    std::vector<RandomCardTier> Tiers;
    std::function<void()> ObjectToRecieveMessageAfterGiftRecieve;  // the after-gift notice
    Ref<Object> DoneButton;
    std::string LastMessage;

    void GiveRandomGiftWithSelectedLevel();
    void GiveRandomGiftFromTier(int t);
    void GiftMessage();
    int GetTotalTiersCount() const { return static_cast<int>(Tiers.size()); }
    // The tier of level s out of n with `tiers` tiers, clamped; 0 when there are no levels.
    static int TierFor(int s, int n, int tiers);

    void Start() override;

private:
    bool given_ = false;
};

// Colours a graphic from "RouletteSpinColorIndex".
class ColorManager : public Component {
public:
    Ref<Graphic> AntMaterial;
    void ColorAssignment();
};

}  // namespace jam::meta
