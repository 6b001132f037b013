/*
 * Builds the lives bar and the two lives dialogues, and decides whether a level may open.
 * Dialogues creates the LivesManager and the dialogue manager and hands the latter the labels and
 * boxes it works with. The bar and LifeLeftForPlay hold no link to them: they reach the dialogue
 * through LivesDialoguesDisplayManager::Instance, so a scene that uses either should also call
 * Dialogues.
 */
#include "shell/LivesScreens.h"

#include <string>

#include "game/flow/ILevelAds.h"
#include "meta/economy/Balances.h"
#include "meta/economy/LivesBarDisplayManager.h"
#include "meta/economy/LivesDialoguesDisplayManager.h"
#include "meta/economy/LivesManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ColorThemes.h"
#include "shell/EconomyPictures.h"
#include "shell/EconomyUi.h"
#include "shell/UiKit.h"
#include "ui/CloseOnBack.h"

using jam::game::flow::ILevelAds;
using jam::meta::Balances;

namespace jam::shell::LivesScreens {

namespace {

using meta::LivesDialoguesDisplayManager;
using meta::LivesManager;
using namespace UiKit;
using namespace EconomyUi;

// A big heart with the count on it.
Text* HeartWithCount(Object* parent, Vec2 pos, float size) {
    // The label scales with the heart: at size 200 it sits 8 above the centre in a font of 84. The
    // label is returned, not the picture, so that the caller can change the count.
    EconomyUi::Picture(parent, "Heart", EconomyPictures::Heart, pos, size);
    return Label(parent, "LivesCount", "5", pos + Vec2{0, size * 0.04f}, {size, size * 0.6f},
                 size * 0.42f, Palette::Light, true);
}

// Takes no arguments, so it also serves as the click listener of the bar.
void OpenLivesDialogue() {
    if (auto* d = LivesDialoguesDisplayManager::Instance.get())
        d->AddLivesButtonPressed();
    else
        Log::Warning("no lives dialogue in this scene");
}

}  // namespace

// A false answer has already opened the dialogue, so the caller only has to return. Ask it when
// the player tries to enter a level, not just to read the state.
bool LifeLeftForPlay() {
    if (!LivesManager::isLivesFinished()) return true;
    OpenLivesDialogue();
    return false;
}

LivesDialoguesDisplayManager* Dialogues(Object* canvas) {
    // Bar makes this call too, so neither depends on the other having run first.
    EconomyPictures::RegisterAll();
    Object* host = Object::Create("Lives", canvas);
    host->AddComponent<RectTransform>()->Stretch();
    host->AddComponent<LivesManager>();
    auto* manager = host->AddComponent<LivesDialoguesDisplayManager>();

    Object* refill = UiKit::Dialogue(host, "RefillLivesDialogue", "MORE LIVES", Palette::Red, 1150);
    manager->LivesCount = HeartWithCount(refill, {0, 290}, 200);
    Label(refill, "NextLifeCaption", "Next life in", {0, 120}, {600, 60}, 44, Palette::Ink);
    manager->GiveHeartTimeRemaining =
        Label(refill, "GiveHeartTimeRemaining", "30:00", {0, 55}, {400, 80}, 60,
              DarkenedAgainst(Palette::Red, Palette::Panel), true);
    // The callbacks below keep this Ref and test it before use, since they can run after the
    // manager is gone.
    Ref<LivesDialoguesDisplayManager> m(manager);
    // The caption takes the price once, at build time; a LivePrice changed later needs a new
    // caption.
    Button* buy = WideButton(refill, "BuyLife", "BUY 1 LIFE  " + std::to_string(manager->LivePrice),
                             -60, Palette::Orange);
    // The price ends before the coin picture at the right end of the button.
    EconomyUi::Picture(&buy->object(), "Coin", EconomyPictures::Coin, {250, 0}, 80);
    // The coin is 80 wide around x = 250, so its left edge is at 210; a caption that ends at 195
    // stays 15 clear of it.
    EconomyUi::CaptionBetween(buy, -315, 195);
    OnClick(buy, [m] {
        if (m) m->GetLivesWithCoinsButtonPressed();
    });
    // The life is given in the inner callback, not at the tap. That callback carries its own copy
    // of the Ref because it can outlast the click.
    OnClick(WideButton(refill, "VideoLife", "WATCH VIDEO  +1 LIFE", -230, Palette::Blue, 760), [m] {
        ILevelAds::Current().ShowRewardedVideo([m] {
            if (m) m->GetLivesWithVideoDidWatched();
        });
    });
    OnClick(WideButton(refill, "CloseLives", "CLOSE", -400, Palette::Grey), [m] {
        if (m) m->CloseDialogues();
    });
    Text* notice =
        Label(refill, "NotEnoughCoins", "", {0, -510}, {860, 60}, 40, Palette::Red, true);
    notice->object().SetActive(false);
    Ref<Text> noticeRef(notice);
    // Coins and price are read when the event fires: with 40 coins and a price of 100 the notice
    // reads "Not enough coins: 40 of 100".
    manager->OnNotEnoughCoins += [noticeRef, m] {
        if (m)
            Flash(noticeRef.get(), "Not enough coins: " + std::to_string(Balances::Coins()) +
                                       " of " + std::to_string(m->LivePrice));
    };
    manager->RefillLivesDialogue = refill;

    Object* full = UiKit::Dialogue(host, "FullLivesDialogue", "LIVES FULL", Palette::Green, 850);
    // This count is fixed at the maximum, so its label is not handed to the manager.
    HeartWithCount(full, {0, 130}, 260)->text = std::to_string(LivesManager::MaxLives);
    Label(full, "Message", "You have every life. Go and play!", {0, -60}, {860, 70}, 46,
          Palette::Ink);
    OnClick(WideButton(full, "CloseLives", "CLOSE", -230, Palette::Grey), [m] {
        if (m) m->CloseDialogues();
    });
    manager->FullLivesDialogue = full;
    // The back key closes whichever is up.
    for (Object* d : {refill, full})
        d->AddComponent<ui::CloseOnBack>()->OnBack = [m] {
            if (m) m->CloseDialogues();
        };
    return manager;
}

Object* Bar(Object* parent, Vec2 pos) {
    EconomyPictures::RegisterAll();
    Image* pill = Box(parent, "LivesBar", pos, {380, kMinTouch}, Palette::Deep, kMinTouch / 2);
    Object* bar = &pill->object();
    auto* display = bar->AddComponent<meta::LivesBarDisplayManager>();
    EconomyUi::Picture(bar, "Heart", EconomyPictures::Heart, {-140, 0}, 96);
    display->LivesCount =
        Label(bar, "LivesCount", "5", {-140, 2}, {96, 60}, 42, Palette::Light, true);
    // The FULL label and the NotFull group share the same place, and the display gets both as
    // alternatives. The plus and the timer are children of NotFull, so they show and hide
    // together.
    Text* fullText = Label(bar, "Full", "FULL", {40, 0}, {240, 90}, 50, Palette::Light, true);
    ColorThemes::Themed(fullText, false);
    Object* full = &fullText->object();
    display->LivesFullDisplay = full;
    Object* notFull = &Node(bar, "NotFull", {40, 0}, {240, 90})->object();
    Box(notFull, "Plus", {100, 0}, {56, 56}, Palette::Green, 28)->raycastTarget = false;
    Label(notFull, "PlusMark", "+", {100, 2}, {56, 56}, 48, Palette::Light, true);
    display->LivesNotFullDisplay = notFull;
    display->GiveHeartTimeRemaining =
        Label(notFull, "GiveHeartTimeRemaining", "", {-30, 0}, {180, 90}, 50, Palette::Light, true);
    auto* button = bar->AddComponent<Button>();
    ColorThemes::ThemedButton(button);  // the pill in the theme's secondary colour
    AddClickSound(bar);
    // The dialogue is looked up at the tap, so the bar may be built before Dialogues is called.
    button->onClick.Add(OpenLivesDialogue);
    return bar;
}

}  // namespace jam::shell::LivesScreens
