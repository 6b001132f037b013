/*
 * Builds the daily reward dialogue and the menu button for it, and leaves the reward logic to the
 * handlers. AddHandler stores BuildDialogue as a builder function, and BuildDialogue in turn
 * passes Cell to the dialogue's handler as the maker of day cells. The widgets are given to the
 * handlers through their fields, while clicks and the back action call back into the dialogue's
 * handler.
 */
#include "shell/DailyRewardScreens.h"

#include <string>

#include "ads/AdInitializer.h"
#include "meta/economy/DailyRewardDialogueHandler.h"
#include "meta/economy/DailyRewardsHandler.h"
#include "meta/economy/EconomyConfig.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/EconomyPictures.h"
#include "shell/EconomyUi.h"
#include "shell/UiKit.h"
#include "ui/CloseOnBack.h"
#include "ui/PromptView.h"

namespace jam::shell::DailyRewardScreens {

namespace {

using meta::DailyRewardDialogueHandler;
using meta::DailyRewardUI;
using namespace UiKit;

// The row scrolls the day to claim to the middle of its view: a view of three whole steps shows
// it with the days either side of it whole, never a cut cell at an edge.
constexpr float kDayCellW = 200, kDayCellH = 300, kGap = 20, kViewW = 3 * (kDayCellW + kGap);
constexpr int kDialogueSortingOrder = 200;

// Makes one day cell and fills a DailyRewardUI with its widgets. The texts start as placeholders,
// and the cell starts unclaimed.
Object* Cell(Object* parent) {
    // The cell's face is its first child, so today's glow can go behind it.
    Object* cell = &Node(parent, "DayCell", {0, 0}, {kDayCellW, kDayCellH})->object();
    Box(cell, "Face", {0, 0}, {kDayCellW, kDayCellH}, Palette::Deep, 28)->raycastTarget = false;
    auto* ui = cell->AddComponent<DailyRewardUI>();
    ui->Heading =
        Label(cell, "Heading", "Day", {0, 110}, {kDayCellW, 60}, 38, Palette::Light, true);
    ui->Icon = EconomyUi::Picture(cell, "Icon", EconomyPictures::Coin, {0, 10}, 110);
    ui->Ammount = Label(cell, "Ammount", "", {0, -75}, {kDayCellW, 56}, 44, Palette::Gold, true);
    ui->Name = Label(cell, "Name", "", {0, -120}, {kDayCellW, 40}, 28, Palette::Light);
    // A claimed day darkens behind its (grey) texts, and its mark stands over the picture.
    Object* claimed =
        &Box(cell, "Claimed", {0, 0}, {kDayCellW, kDayCellH}, Color(0, 0, 0, 0.75f), 28)->object();
    // The shade is created after the texts and the picture, so it is moved to index 1, directly
    // after the face at index 0. Left at the end, it would cover them.
    claimed->SetSiblingIndex(1);
    Image* tick = Box(cell, "Tick", {0, 10}, {kDayCellW - 20, 50}, Palette::Ink, 25);
    tick->raycastTarget = false;
    Label(&tick->object(), "Caption", "CLAIMED", {0, 0}, {kDayCellW - 30, 50}, 34, Palette::Mint,
          true)
        ->bestFit = true;
    claimed->SetActive(false);
    tick->object().SetActive(false);
    // The tick cannot be a child of the shade, which lies beneath the picture. It is tied to the
    // shade here because ui->Claimed holds the shade alone.
    EconomyUi::ShowWith(&tick->object(), claimed);
    ui->Claimed = claimed;
    return cell;
}

// Builds the whole dialogue under the parent and returns it switched on. Pictures are registered
// first because the cells refer to them by name; repeating that is harmless, as names already held
// are skipped.
Object* BuildDialogue(Object* parent) {
    EconomyPictures::RegisterAll();
    Object* dialogue =
        Dialogue(parent, "DailyRewardDialogue", "DAILY REWARD", Palette::Orange, 1250);
    auto* handler = dialogue->AddComponent<DailyRewardDialogueHandler>();
    // Width and spacing must agree with the cells that Cell makes and with the view: one step is
    // 200 + 20 = 220 units, and the view is 660 wide.
    handler->CellWidth = kDayCellW;
    handler->CellSpacing = kGap;
    handler->AutoDisplayRewards = true;

    Object* view = &Node(dialogue, "Days", {0, 200}, {kViewW, kDayCellH + 40})->object();
    view->AddComponent<RectMask2D>();
    Object* row = &Node(view, "Row", {0, 0}, {0, kDayCellH}, {0, 0.5f})->object();
    handler->RewardCellsParent = row;
    handler->RewardCellPrefab = Cell;
    // The glow is 28 units larger than a cell both ways, so a rim of 14 units shows on each side
    // when it is centred on one.
    Image* glow = Box(row, "Glow", {0, 0}, {kDayCellW + 28, kDayCellH + 28}, Palette::Gold, 40);
    glow->raycastTarget = false;
    handler->ClaimObjectGlow = &glow->object();

    Text* message = Label(dialogue, "Message", "Come back every day for a bigger reward!", {0, -20},
                          {860, 70}, 36, Palette::Ink);
    message->bestFit = true;  // the claim's message names what was given, of any length
    // The callbacks below keep Refs and test them before use, since the text or the handler may be
    // gone by the time one runs.
    Ref<Text> messageRef(message);
    Ref<DailyRewardDialogueHandler> h(handler);

    Object* claim = &Node(dialogue, "Claim", {0, -180}, {860, 160})->object();
    EconomyUi::OnClick(EconomyUi::WideButton(claim, "ClaimDailyReward", "CLAIM", 0, Palette::Green),
                       [h, messageRef] {
                           if (!h) return;
                           h->ClaimDailyReward();
                           // Read after the claim, so the text is the one the handler holds once
                           // claiming has returned. An empty message leaves the current text in
                           // place.
                           if (messageRef && !h->LastMessage.empty())
                               messageRef->text = h->LastMessage;
                       });
    handler->Claim = claim;

    // This takes the same place and size as the claim panel, so the two would overlap if both were
    // visible. The handler receives both.
    Object* noClaim = &Node(dialogue, "NoClaim", {0, -180}, {860, 160})->object();
    Label(noClaim, "Caption", "Next reward in", {0, 45}, {860, 60}, 42, Palette::Ink);
    handler->TimeDisplay = Label(noClaim, "TimeDisplay", "24:00:00", {0, -25}, {860, 90}, 72,
                                 DarkenedAgainst(Palette::Orange, Palette::Panel), true);
    handler->NoClaim = noClaim;

    EconomyUi::OnClick(
        EconomyUi::WideButton(dialogue, "CloseDailyReward", "CLOSE", -430, Palette::Grey), [h] {
            if (h) h->CloseButtonPressed();
        });
    // The back action takes the same path as the close button, so closing is handled in one place.
    dialogue->AddComponent<ui::CloseOnBack>()->OnBack = [h] {
        if (h) h->CloseButtonPressed();
    };
    dialogue->AddComponent<ui::PromptView>();
    dialogue->SetActive(true);
    return dialogue;
}

}  // namespace

// No dialogue is built here; the handler only receives the function that makes one. It sits under
// the canvas created for it.
meta::DailyRewardsHandler* AddHandler() {
    Canvas* canvas = MakeCanvas("DailyRewardCanvas", kDialogueSortingOrder);
    auto* handler = Object::Create("DailyRewards", &canvas->object())
                        ->AddComponent<meta::DailyRewardsHandler>();
    handler->DailyRewardDialoguePrefab = BuildDialogue;
    return handler;
}

// The setting is read once, while building, so changing it later does not show or hide an existing
// button. A hidden button is still returned. The click goes through AdInitializer, so no handler
// has to be passed in.
Object* Button(Object* parent, Vec2 pos) {
    EconomyPictures::RegisterAll();
    jam::Button* b = TextButton(parent, "DailyRewardButton", "", pos, {170, 170}, Palette::Orange);
    Object* o = &b->object();
    EconomyUi::Picture(o, "Gift", EconomyPictures::Gift, {0, 18}, 110);
    Label(o, "Caption", "DAILY", {0, -58}, {170, 48}, 36, Palette::Light, true);
    b->onClick.Add([] { ads::AdInitializer::DailyRewardButtonClick(); });
    // With daily rewards off there is nothing for it to open.
    if (!meta::EconomyConfig::Current().DailyRewards) o->SetActive(false);
    return o;
}

}  // namespace jam::shell::DailyRewardScreens
