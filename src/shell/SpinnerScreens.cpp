/*
 * Builds the lucky wheel, the button that opens it, the bonus needle and the card gift screen, and
 * wires their buttons to the reward components that draw and pay. On the wheel a press draws a
 * cell and pays it, the end of the turn starts the coin animation, and the end of the count gives
 * the buttons back. Callbacks hold Refs and test them, because a timer, video or press may arrive
 * after its screen is gone. Builders that use economy pictures register them before making any.
 */
#include "shell/SpinnerScreens.h"

#include <cmath>
#include <string>
#include <vector>

#include "ads/MediationManager.h"
#include "game/flow/ILevelAds.h"
#include "meta/economy/Balances.h"
#include "meta/economy/CoinReward.h"
#include "meta/economy/EconomyConfig.h"
#include "meta/economy/Spinners.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/EconomyPictures.h"
#include "shell/EconomyUi.h"
#include "shell/Prompts.h"
#include "shell/UiKit.h"
#include "ui/CloseOnBack.h"
#include "ui/PromptView.h"

using jam::game::flow::ILevelAds;
using jam::meta::Balances;
using jam::meta::CoinReward;

namespace jam::shell::SpinnerScreens {

namespace {

using namespace UiKit;
using meta::RouletteSpinner;

// The wheel's cells; cell 0 stops twice as often as the others, so it pays little.
constexpr int kWheelCoins[] = {50, 100, 20, 200, 50, 500, 30, 150, 80, 1000};
// Must match the length of kWheelCoins: the labels loop over kCells, while the rewards are filled
// from the whole array.
constexpr int kCells = 10;
constexpr int kFreeSpins = 3;
constexpr float kWheelSize = 700;
constexpr float kWheelPi = 3.14159265f;

// A pile of coins over `at` that flies to the target and counts the counter up.
CoinReward* Payout(Object* screen, Vec2 at, Text* counter, Object* target) {
    Object* pile = &Node(screen, "CoinPile", at, {300, 200})->object();
    // Scatters the coins without a random source, x within -80..79 and y within -50..49. Coin 4
    // gets 212 % 160 - 80 = -28 and 148 % 100 - 50 = -2.
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>((i * 53) % 160) - 80;
        const float y = static_cast<float>((i * 37) % 100) - 50;
        auto* c = EconomyUi::Picture(pile, "PileCoin", EconomyPictures::Coin, {x, y}, 64);
        // Zero width and height keep a coin invisible until its scale is raised.
        c->object().transform.localScale = {0, 0, 1};
    }
    pile->SetActive(false);
    // The component sits on the screen and not on the pile, which has just been deactivated.
    auto* payout = screen->AddComponent<CoinReward>();
    payout->pileOfCoins = pile;
    payout->counter = counter;
    payout->tragetPos = target;
    return payout;
}

// Opens the card screen a moment after the level complete screen, on the levels that give one,
// once no other prompt (the rating dialogue) or full-screen ad (the level's interstitial) is up.
class CardGiftOnComplete : public Component {
public:
    Ref<Object> cards;
    void OnEnable() override {
        // Cleared on every showing, so a gift left waiting from an earlier one does not open at
        // once.
        due_ = false;
        const int every = meta::EconomyConfig::Current().CardGiftEveryLevels;
        const int done = meta::keys::CurrentLevel.Get();
        // With a setting of 5 the gift is due after levels 5, 10 and 15. Zero or less turns it
        // off, and testing that first also keeps the remainder from dividing by zero.
        if (every <= 0 || done <= 0 || done % every != 0) return;
        // The delayed call can outlive this component, so it holds a Ref and not a bare this.
        Ref<CardGiftOnComplete> self(this);
        InvokeRealtime(0.8f, [self] {
            if (self) self->due_ = true;
        });
    }
    // Asks again each frame until prompts may open, so a gift blocked by another prompt is
    // delayed, not lost. The flag is cleared before opening, which limits it to one opening per
    // showing.
    void Update() override {
        if (!due_ || !PromptMayOpen()) return;
        due_ = false;
        if (auto* c = cards.get()) c->SetActive(true);
    }

private:
    // True from the end of the delay until the cards open.
    bool due_ = false;
};

}  // namespace

Object* CardGiftScreen(Object* canvas, Object* complete) {
    EconomyPictures::RegisterAll();
    Object* screen = Dialogue(canvas, "RandomCardScreen", "PICK A CARD", Palette::Orange, 1000);
    screen->AddComponent<ui::PromptView>();
    auto* gen = screen->AddComponent<meta::RandomCardGiftGenerator>();
    gen->Tiers = meta::EconomyConfig::Current().CardGiftTiers;
    // The gift's message ("Congratulations You Have Recieved 150 Coins") takes two lines.
    gen->CardResultShowText = Label(screen, "RandomCardResult", "A gift hides behind each card.",
                                    {0, -165}, {860, 120}, 42, Palette::Ink, true);
    gen->CardResultShowText->wrap = true;
    gen->CardResultShowText->bestFit = true;
    Ref<meta::RandomCardGiftGenerator> g(gen);
    for (int i = 0; i < 3; ++i) {
        // Gives -260, 0 and 260; with cards 220 wide that leaves gaps of 40.
        const float x = -260.f + 260.f * static_cast<float>(i);
        // The box is fully transparent: it carries the button and the click sound, while the
        // visible card is a picture inside it.
        Image* face = Box(screen, "ClaimCard" + std::to_string(i), {x, 90}, {220, 320},
                          Color(0, 0, 0, 0), 20);
        auto* b = face->object().AddComponent<jam::Button>();
        AddClickSound(&face->object());
        EconomyUi::Picture(&face->object(), "Card", EconomyPictures::Card, {0, 0}, 320);
        // All three cards run this same handler, so the card picked does not affect the tier. The
        // tier is worked out at the press, from the level reached by then and not at the time the
        // screen was built.
        b->onClick.Add([g] {
            if (!g) return;
            const int tiers = g->GetTotalTiersCount();
            g->GiveRandomGiftFromTier(meta::RandomCardGiftGenerator::TierFor(
                meta::keys::CurrentLevel.Get(), meta::keys::TotalLevels.Get(), tiers));
        });
        gen->Buttons.push_back(&face->object());
    }
    jam::Button* done =
        EconomyUi::WideButton(screen, "CloseCards", "COLLECT", -330, Palette::Green);
    EconomyUi::ShadowFollows(done);
    gen->DoneButton = &done->object();
    Ref<Object> self(screen);
    // COLLECT only tells the generator; hiding the screen is left to this callback.
    gen->ObjectToRecieveMessageAfterGiftRecieve = [self] {
        if (self) self->SetActive(false);
    };
    done->onClick.Add([g] {
        if (g) g->GiftMessage();
    });
    // Placed on the level complete screen so that its OnEnable runs when that screen appears.
    // Without such a screen the cards are built but nothing here opens them.
    if (complete) complete->AddComponent<CardGiftOnComplete>()->cards = screen;
    return screen;
}

// The spinner and the rewards manager both sit on the wheel object, and cell numbers tie them
// together: cell k has label k, reward k and a place k steps from the top. A change to the cells
// has to keep all of these in the same order.
Object* WheelDialogue(Object* canvas) {
    EconomyPictures::RegisterAll();
    Object* dialogue = Dialogue(canvas, "SpinWheelDialogue", "LUCKY WHEEL", Palette::Blue, 1500);

    Object* balance = &Node(dialogue, "Balance", {0, 520}, {400, 90})->object();
    Image* coin = EconomyUi::Picture(balance, "Coin", EconomyPictures::Coin, {-120, 0}, 80);
    Text* counter =
        Label(balance, "Coins", "0", {50, 0}, {260, 90}, 56, Palette::Ink, true, TextAlign::Left);

    Image* wheelImage =
        Node(dialogue, "Wheel", {0, 90}, {kWheelSize, kWheelSize})->object().AddComponent<Image>();
    wheelImage->pictureName = EconomyPictures::Wheel(kCells);
    wheelImage->raycastTarget = false;
    Object* wheel = &wheelImage->object();
    // Cell k sits k steps clockwise from the top, so turning the wheel k steps brings it under
    // the pointer.
    for (int k = 0; k < kCells; ++k) {
        // Sine for x and cosine for y start at the top and run clockwise. With a radius of 231,
        // cell 0 is at (0, 231) and cell 1, 36 degrees on, at about (136, 187).
        const float a = 2 * kWheelPi * static_cast<float>(k) / kCells;
        const float r = kWheelSize * 0.33f;
        // On a light tag, so it reads on every colour of the wheel.
        const Vec2 at{r * std::sin(a), r * std::cos(a)};
        Box(wheel, "Tag" + std::to_string(k), at, {116, 58}, Palette::Light, 29)->raycastTarget =
            false;
        Text* cell = Label(wheel, "Cell" + std::to_string(k), std::to_string(kWheelCoins[k]), at,
                           {104, 56}, 44, Palette::Ink, true);
        cell->bestFit = true;
        cell->minFontSize = 28;
    }
    // A child of the dialogue, not of the wheel, so it stays still while the wheel turns. Its
    // centre is at 90 + 350 + 10 = 450, just above the rim at 440; turned by 45 degrees, its lower
    // corner reaches over the rim.
    Image* pointer =
        Box(dialogue, "Pointer", {0, 90 + kWheelSize / 2 + 10}, {50, 50}, Palette::Red, 6);
    pointer->object().transform.SetLocalEulerAngles({0, 0, 45});
    pointer->raycastTarget = false;

    auto* spinner = wheel->AddComponent<RouletteSpinner>();
    spinner->CellCount = kCells;
    spinner->FreeSpinsAllowed = kFreeSpins;
    spinner->duration = 5.f;
    auto* rewards = wheel->AddComponent<meta::RouletteSpinnerRewardsManager>();
    rewards->Spinner = spinner;
    // Filled in the order of the labels, so the cell number that is drawn pays the amount shown on
    // it.
    for (int coins : kWheelCoins) {
        meta::DailyReward cell;
        cell.CoinsToGive = coins;
        rewards->Rewards.push_back(cell);
    }
    CoinReward* payout = Payout(dialogue, {0, 90}, counter, &coin->object());
    rewards->coinRewardAnimation = payout;
    Ref<meta::RouletteSpinnerRewardsManager> rewardsRef(rewards);
    // Paid at the press, shown when the wheel stops.
    spinner->OnSpinDrawn.Add([rewardsRef](int cell) {
        if (rewardsRef) rewardsRef->SpinnerWillStopOn(cell);
    });
    spinner->OnSpinComplete += [rewardsRef] {
        if (rewardsRef) rewardsRef->SpinnerDidSpin();
    };
    Ref<RouletteSpinner> s(spinner);
    // The buttons come back when the coin count ends and not when the wheel stops, so a new spin
    // does not cut into a running count.
    payout->OnCountCoinsDone += [s] {
        if (s) s->EnableButtons();
    };

    jam::Button* free =
        EconomyUi::WideButton(dialogue, "FreeSpin", "FREE SPIN", -420, Palette::Green);
    spinner->FreeSpinCount =
        Label(&free->object(), "Count", "", {290, 0}, {90, 90}, 48, Palette::Light, true);
    spinner->FreeSpinButton = free;
    EconomyUi::ShadowFollows(free);
    EconomyUi::OnClick(free, [s] {
        if (s) s->FreeSpinDidPressed();
    });
    // Shares its place with FREE SPIN, so only one of the two should show at a time; the spinner
    // is given both buttons for that.
    jam::Button* video =
        EconomyUi::WideButton(dialogue, "VideoSpin", "WATCH VIDEO TO SPIN", -420, Palette::Orange);
    spinner->WatchVideoSpinButton = video;
    EconomyUi::ShadowFollows(video);
    EconomyUi::OnClick(video, [s] {
        // A press during a turn is ignored, so no video is shown for a spin that could not start.
        if (!s || s->spinning()) return;
        ILevelAds::Current().ShowRewardedVideo([s] {
            if (!s) return;
            // The spin is the player's once earned; the wheel turns once the video has gone.
            s->AddVideoSpin();
            auto spin = [s] {
                if (s) s->FreeSpinDidPressed();
            };
            // The spin is credited before this wait, so it does not depend on the delayed call.
            // Without a mediation manager there is no ad to wait for and the wheel turns at once.
            if (auto* m = ads::MediationManager::instance.get())
                m->AfterFullScreenAd(spin);
            else
                spin();
        });
    });
    Ref<Object> self(dialogue);
    jam::Button* close = EconomyUi::WideButton(dialogue, "CloseSpin", "CLOSE", -590, Palette::Grey);
    // If the spinner is gone, it counts as not turning and the dialogue can still be closed.
    EconomyUi::OnClick(close, [self, s] {
        if (self && !(s && s->spinning())) self->SetActive(false);
    });
    // The back key closes the wheel too; while it turns neither closes it.
    auto* back = dialogue->AddComponent<ui::CloseOnBack>();
    // Copies the spinner's state to the back key handler and the close button every frame, so both
    // are released by themselves once the turn ends.
    struct HoldWhileSpinning : Component {
        Ref<RouletteSpinner> spinner;
        Ref<ui::CloseOnBack> back;
        Ref<jam::Button> close;
        void LateUpdate() override {
            const bool turning = spinner && spinner->spinning();
            if (auto* b = back.get()) b->MustAnswer = turning;
            if (auto* c = close.get()) c->interactable = !turning;
        }
    };
    auto* hold = dialogue->AddComponent<HoldWhileSpinning>();
    hold->spinner = spinner;
    hold->back = back;
    hold->close = close;
    // The balance shown is the one when the wheel opens.
    struct ShowBalance : Component {
        Ref<Text> label;
        // Read only on opening, because the prize is already in the balance at the press; a label
        // refreshed each frame would give the result away before the wheel stops.
        void OnEnable() override {
            if (auto* t = label.get()) t->text = std::to_string(Balances::Coins());
        }
    };
    dialogue->AddComponent<ShowBalance>()->label = counter;
    return dialogue;
}

Object* Button(Object* parent, Vec2 pos, Object* dialogue) {
    EconomyPictures::RegisterAll();
    jam::Button* b = TextButton(parent, "SpinButton", "", pos, {170, 170}, Palette::Blue);
    Object* o = &b->object();
    EconomyUi::Picture(o, "Wheel", EconomyPictures::Wheel(kCells), {0, 18}, 110);
    Label(o, "Caption", "SPIN", {0, -58}, {170, 48}, 36, Palette::Light, true);
    Ref<Object> d(dialogue);
    // The dialogue is activated before UpdateUI, so the refresh works on an enabled spinner and
    // its free spin count is current on opening.
    b->onClick.Add([d] {
        if (!d) return;
        d->SetActive(true);
        // Right from the first frame the wheel is seen.
        if (auto* s = d->GetComponentInChildren<RouletteSpinner>()) s->UpdateUI();
    });
    return o;
}

// The same multiplier list makes the labels and goes to the rewards manager, so what is printed
// under the needle is what is paid. The caller supplies the payout animation and the base reward.
Object* BonusNeedle(Object* screen, float y, CoinReward* payout, std::function<int()> reward) {
    static const std::vector<int> kMultipliers = {1, 2, 3, 5, 3, 2, 1};
    constexpr float kWidth = 700, kHeight = 90;
    const int cells = static_cast<int>(kMultipliers.size());
    Object* root = &Node(screen, "BonusNeedle", {0, y}, {kWidth, kHeight + 120})->object();
    Object* bar = &Node(root, "Bar", {0, 60}, {kWidth, kHeight})->object();
    const float cellW = kWidth / static_cast<float>(cells);
    const Color shades[] = {Palette::Blue, Palette::Green, Palette::Orange, Palette::Red};
    for (int i = 0; i < cells; ++i) {
        // Cells are 700 / 7 = 100 wide, so the centres run from -300 for cell 0 through 0 for cell
        // 3 to 300 for cell 6.
        const float x = -kWidth / 2 + cellW * (static_cast<float>(i) + 0.5f);
        const int m = kMultipliers[static_cast<size_t>(i)];
        // Multipliers 1, 2 and 3 take shades 0, 1 and 2, and 5 or more takes the last. The cap
        // keeps m - 1 inside the four shades.
        Box(bar, "Cell" + std::to_string(i), {x, 0}, {cellW - 6, kHeight},
            LookFor(shades[m >= 5 ? 3 : m - 1]).face, 14)
            ->raycastTarget = false;
        Label(bar, "Multiplier" + std::to_string(i), "x" + std::to_string(m), {x, 0},
              {cellW, kHeight}, 40, Palette::Light, true);
    }
    // The needle moves in a track whose origin is the bar's left edge.
    Object* track = &Node(bar, "Track", {-kWidth / 2, 0}, {0, 0})->object();
    Image* needle = Box(track, "Needle", {0, 0}, {14, kHeight + 40}, Palette::Ink, 7);
    needle->raycastTarget = false;

    auto* mover = root->AddComponent<meta::CellMover>();
    mover->Needle = &needle->object();
    // Measured from the track's origin at the left edge, the travel covers the whole bar; a needle
    // at 250 stands over cell 2, which is x3.
    mover->endPosition = kWidth;
    mover->CellCount = cells;
    auto* rewards = root->AddComponent<meta::CellMoverRewardsManager>();
    rewards->cellMover = mover;
    rewards->multipliers = kMultipliers;
    rewards->coinRewardAnimation = payout;
    // Handed over as a function, so the base amount is not fixed when the screen is built.
    rewards->LevelCompleteReward = std::move(reward);
    jam::Button* stop = TextButton(root, "BonusStop", "STOP FOR A BONUS", {0, -60},
                                   {560, kMinTouch}, Palette::Gold, {0.5f, 0.5f}, 44);
    Ref<meta::CellMoverRewardsManager> r(rewards);
    EconomyUi::ShadowFollows(stop);
    Ref<Object> stopRef(&stop->object());
    // The button goes away after the press, which keeps a second press from paying the bonus
    // again.
    stop->onClick.Add([r, stopRef] {
        if (r) r->GiveRewardNow();
        if (stopRef) stopRef->SetActive(false);
    });
    return root;
}

}  // namespace jam::shell::SpinnerScreens
