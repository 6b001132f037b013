/*
 * Builds the level list screen in code and connects its taps to two components on the canvas. The
 * level count sets both the height of the scrolled content and the number of badges, and each
 * badge's button hands its index to SelectionSceneHandler, which also takes the Play button. Back,
 * Store, Products and the back key go through CoveredSceneChange instead. Both components share
 * one cover, made before everything else and attached at the very end.
 */
#include "shell/LevelSelectionScene.h"

#include <algorithm>

#include "game/flow/QELTGameplaySettings.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/BackHandlers.h"
#include "shell/ColorThemes.h"
#include "shell/GameScenes.h"
#include "shell/LevelSelection.h"
#include "shell/LivesScreens.h"
#include "shell/SceneNames.h"
#include "shell/UiKit.h"
#include "ui/UIViewAnimationEvents.h"

using jam::ui::UIViewAnimationEvents;

using jam::game::flow::QELTGameplaySettings;

namespace jam::shell {

namespace {

using namespace UiKit;

// Each row is as tall as the step to the next one. The largest badge, the current one, is 150 *
// 1.25 = 187.5 across and so still fits a row of 190.
constexpr float kRowHeight = 190;
constexpr float kBadge = 150;

// A lock drawn from shapes: a shackle ring over a body.
void LockIcon(Object* parent) {
    Circle(parent, "Shackle", {0, 36}, 56, Palette::Light)->raycastTarget = false;
    Circle(parent, "ShackleHole", {0, 36}, 32, LookFor(Palette::Grey).face)->raycastTarget = false;
    Box(parent, "Body", {0, 4}, {68, 50}, Palette::Light, 10)->raycastTarget = false;
}

// One level's badge: a round button on a winding road, green when completed, gold and larger
// when it is the level to play, grey with a lock after it.
LevelSelectionDisplay* Badge(Object* content, int index) {
    // The road winds: badges step left and right down the list.
    static const float kOffsets[] = {0, 170, 250, 170, 0, -170, -250, -170};
    // The pattern repeats every eight badges: index 9 gives 9 % 8 = 1, so x is 170. The index must
    // not be negative.
    const float x = kOffsets[index % 8];
    // Names count from 1 while positions count from 0: index 3 makes "Level 4" at y = -570.
    Object* row = &Node(content, "Level " + std::to_string(index + 1), {x, -kRowHeight * index},
                        {260, kRowHeight}, {0.5f, 1})
                       ->object();
    auto* display = row->AddComponent<LevelSelectionDisplay>();
    row->AddComponent<Image>()->color = Color(0, 0, 0, 0);  // the whole row takes the tap
    auto* button = row->AddComponent<Button>();
    AddClickSound(row);

    // Makes one look and returns its circle with its number label, which stays empty until the
    // display fills it. The circle takes no taps, so they reach the button on the row. The font
    // follows the diameter: 150 gives 63, and 187.5 gives 78.75.
    auto look = [&](const char* name, float d, Color colour, Color ink) {
        Object* o = &Circle(row, name, {0, 0}, d, colour)->object();
        o->GetComponent<Image>()->raycastTarget = false;
        return std::pair{o, Label(o, "Number", "", {0, 0}, {d, d}, d * 0.42f, ink, true)};
    };
    auto [done, doneNo] = look("Completed", kBadge, LookFor(Palette::Green).face, Palette::Light);
    Label(done, "Done", "DONE", {0, -52}, {kBadge, 30}, 26, Palette::Light, true);
    auto [current, currentNo] = look("Current", kBadge * 1.25f, Palette::Gold, Palette::Ink);
    // The number moves up to make room for the PLAY caption below it; in the locked look it moves
    // down instead, under the lock and in a smaller font.
    currentNo->rectTransform()->anchoredPosition.y = 12;
    Label(current, "PlayCaption", "PLAY", {0, -58}, {kBadge, 34}, 30, Palette::Ink, true);
    auto [locked, lockedNo] = look("Locked", kBadge, LookFor(Palette::Grey).face, Palette::Light);
    lockedNo->rectTransform()->anchoredPosition.y = -48;
    lockedNo->fontSize = 34;
    LockIcon(locked);

    // All three looks exist in every badge, and the display switches between them, so each needs
    // its object and its number label set here.
    display->CompletedDisplay = done;
    display->CurrentLevelDisplay = current;
    display->LockDisplay = locked;
    display->levelNoDisplayCompleted = doneNo;
    display->levelNoDisplayCurrent = currentNo;
    display->levelNoDisplayLocked = lockedNo;
    (void)button;
    return display;
}

}  // namespace

void BuildLevelSelection() {
    GameScenes::AddSceneServices();
    // Made first, so it is awake when the screen lifts it.
    UIViewAnimationEvents* cover = CoverView("LevelSelectionCover");
    Object* canvas = &MakeCanvas("LevelSelectionCanvas")->object();
    GameScenes::Backdrop(canvas);
    Object* safe = &SafeRoot(canvas)->object();
    GameScenes::BalanceBar(safe);
    GameScenes::AddAudioManager(canvas);
    Label(safe, "Title", "LEVELS", {0, -128}, {1000, 150}, 110, Palette::Gold, true,
          TextAlign::Center, {0.5f, 1});

    // The list: a scroll view between the title and the buttons, as tall as the screen allows.
    Image* frame = Box(safe, "LevelList", {0, 0}, {960, 0}, Palette::Deep, 48);
    constexpr float kListTop = 290, kListBottom = 360;  // from the safe area's edges
    // The anchors tie the frame to the bottom and top edges, so its height is the parent's less
    // 650. In a safe area 1920 high the list is 1270 high, and its centre sits (360 - 290) / 2 =
    // 35 above the middle, which leaves 290 free above and 360 below.
    RectTransform* frameRect = frame->rectTransform();
    frameRect->anchorMin = {0.5f, 0};
    frameRect->anchorMax = {0.5f, 1};
    frameRect->sizeDelta = {960, -(kListTop + kListBottom)};
    frameRect->anchoredPosition = {0, (kListBottom - kListTop) / 2};
    ColorThemes::Themed(frame, true);
    auto* scroll = frame->object().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // At least one badge is built, even when the settings report no levels.
    const int levels = std::max(1, QELTGameplaySettings::getTotalNoOfLevels());
    // With 30 levels the content is 190 * 30 + 40 = 5740 high. The width of 0 is an addition to
    // the anchored width: the anchors set next stretch the content across the frame.
    RectTransform* content = Node(&frame->object(), "Content", {0, 0},
                                  {0, kRowHeight * static_cast<float>(levels) + 40}, {0.5f, 1});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    scroll->content = content;
    Object* badges = &Node(&content->object(), "Levels", {0, -20}, {0, 0}, {0.5f, 1})->object();
    auto* handler = canvas->AddComponent<SelectionSceneHandler>();
    for (int i = 0; i < levels; ++i) {
        LevelSelectionDisplay* d = Badge(badges, i);
        // The click keeps a Ref, tested at the tap, and its own copy of the index, because the
        // loop variable is gone by then.
        Ref<SelectionSceneHandler> h(handler);
        d->GetComponent<Button>()->onClick.Add([h, i] {
            if (h) h->LevelDidPicked(i);
        });
    }
    // The handler gets the parent of the badges, whose children stand in level order; LevelButtons
    // is not filled here.
    handler->LevelDisplayParent = badges;
    handler->scroll = scroll;
    handler->GamePlaySceneName = SceneNames::Gameplay;

    auto* change = canvas->AddComponent<CoveredSceneChange>();
    Ref<SelectionSceneHandler> h(handler);
    const Vec2 bottom{0.5f, 0};
    TextButton(safe, "Play", "PLAY", {0, 180}, {640, 160}, Palette::Green, bottom, 84)
        ->onClick.Add([h] {
            if (h) h->PlayButtonPressed();
        });
    Ref<CoveredSceneChange> c(change);
    TextButton(safe, "Back", "BACK", {-330, 20}, {280, kMinTouch}, Palette::Blue, bottom, 52)
        ->onClick.Add([c] {
            if (c) c->Open(SceneNames::MainMenu);
        });
    TextButton(safe, "Store", "STORE", {0, 20}, {280, kMinTouch}, Palette::Orange, bottom, 52)
        ->onClick.Add([c] {
            if (c) c->OpenStore(SceneNames::LevelSelection);
        });
    TextButton(safe, "Products", "PRODUCTS", {330, 20}, {280, kMinTouch}, Palette::Orange, bottom,
               40)
        ->onClick.Add([c] {
            // The return scene is written only for a tap that can still change the scene. Without
            // this test a tap made while another change is running would overwrite the key.
            if (!c || c->leaving()) return;
            meta::keys::ProductBackScene.Set(SceneNames::LevelSelection);
            c->Open(SceneNames::ProductPurchase);
        });

    // No life left: the level buttons open the lives dialogue instead of a level.
    LivesScreens::Dialogues(canvas);

    Object* keys = Object::Create("BackKey");
    keys->AddComponent<SelectionScreenBackHandler>();
    // The back key does the same as the BACK button, through the same scene change, so both obey
    // its rules.
    keys->AddComponent<BackHandler>()->GoBack = [c] {
        if (c) c->Open(SceneNames::MainMenu);
    };

    handler->BlackOut = cover;
    change->View = cover;
    change->LiftsView = true;
}

}  // namespace jam::shell
