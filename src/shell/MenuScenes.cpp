/*
 * Builds the menu scenes in code: each builder makes a canvas with its backdrop and widgets, then
 * wires the widgets to the components that do the work. RegisterAll hands the builders to the
 * scene manager by scene name, so a tree is made when its scene is built, not at registration.
 * Leaving a scene goes through the CoveredSceneChange on the canvas, which the handlers share and
 * which holds the black cover. Build order matters: later siblings are drawn over earlier ones,
 * and some objects are looked up by name after they are made. Listeners keep Refs and test them
 * before use.
 */
#include <functional>
#include <map>
#include <tuple>

#include "game/look/ColorBlindMode.h"
#include "meta/economy/CoinsDiamondsDisplayCount.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEffects.h"
#include "shell/AdScreens.h"
#include "shell/BackHandlers.h"
#include "shell/BrandLinks.h"
#include "shell/ColorThemes.h"
#include "shell/DailyRewardScreens.h"
#include "shell/GameScenes.h"
#include "shell/GraphicsQuality.h"
#include "shell/LevelSelectionScene.h"
#include "shell/LivesScreens.h"
#include "shell/MainMenu.h"
#include "shell/MenuDialogues.h"
#include "shell/SceneNames.h"
#include "shell/SettingsScreenManager.h"
#include "shell/SpinnerScreens.h"
#include "shell/StoreSceneHandlers.h"
#include "shell/StoreScreens.h"
#include "shell/UiKit.h"
#include "ui/CloseOnBack.h"
#include "ui/QELTUIStyleApply.h"
#include "ui/UIFade.h"
#include "ui/UIViewAnimationEvents.h"
#include "ui/UiBehaviours.h"

using jam::ui::AnimationMethod;
using jam::ui::UIFade;
using jam::ui::UIViewAnimationEvents;

using jam::meta::CoinsDiamondsDisplayCount;

using namespace jam;

namespace jam::shell {

using namespace UiKit;

namespace GameScenes {

// Makes a black sheet over the whole canvas and starts fading it out at once. Call it after the
// rest of the screen is built, as BuildPlaceholder does, so that the sheet is the last sibling and
// hides everything beneath it. It takes no raycasts, so the buttons below can be pressed even
// while it is still fading.
UIFade* AddCover(Object* canvas) {
    RectTransform* rt = FullScreen(canvas, "BlackOut");
    auto* img = rt->object().AddComponent<Image>();
    img->color = Color::Black();
    img->raycastTarget = false;
    rt->object().AddComponent<CanvasGroup>()->alpha = 1.f;
    auto* fade = rt->object().AddComponent<UIFade>();
    fade->FadeOut();  // the screen comes up out of black
    return fade;
}

// Lays the themed sky and its two glows. Call it before adding other content to the canvas, since
// what is made later is drawn on top. The selector is added only when the canvas has none, so a
// canvas keeps a single source for its theme colours.
void Backdrop(Object* canvas) {
    // The picked colour theme: the background takes its main colour, the glows its secondary.
    if (!canvas->GetComponent<ui::UI_ColorSelector>()) ColorThemes::AddSelector(canvas);
    // The Night colour is only the starting value; the UI_ColorApply added below lets the theme
    // recolour the image.
    Object* back = &FullScreen(canvas, "Background")->object();
    back->AddComponent<Image>()->color = Palette::Night;
    back->AddComponent<ui::UI_ColorApply>();
    // The sky turns slowly behind every menu, the glows circling the centre with it; the turn
    // carries over from screen to screen.
    back->AddComponent<ui::SkyboxRotation>();
    auto* sky = back->AddComponent<ui::SkyBackdrop>();
    // Each tuple is a name, an offset from the centre and a diameter. The glows are children of
    // the canvas rather than of the background, so each has to be handed to the SkyBackdrop to
    // turn with the sky.
    for (auto [name, pos, d] : {std::tuple{"Glow A", Vec2{-460, 700}, 700.f},
                                std::tuple{"Glow B", Vec2{480, -760}, 760.f}}) {
        Image* glow = Circle(canvas, name, pos, d, Palette::Deep);
        glow->object().AddComponent<ui::UI_ColorApply>()->Type =
            ui::UI_ColorApply::ContentType::Secondary;
        sky->Add(glow->rectTransform());
    }
}

// Coin and diamond counters along the top of the screen's safe area, under the top banner's
// band. A long balance shrinks into its pill rather than running over the icon.
void BalanceBar(Object* safe) {
    // The two pills mirror each other about the top centre: at 380 wide and 250 off centre they
    // cover -440 to -60 and 60 to 440, which leaves 120 units between them.
    Image* coinPill = Box(safe, "Coins", {-250, -20}, {380, 100}, Palette::Deep, 50, {0.5f, 1});
    ColorThemes::Themed(coinPill, true);
    Object* coins = &coinPill->object();
    Image* coinIcon = Circle(coins, "Icon", {-140, 0}, 76, Palette::Gold);
    Label(&coinIcon->object(), "Mark", "C", {0, 0}, {76, 76}, 44, Palette::CoinMark, true);
    Text* coinCount = Label(coins, "Count", "0", {45, 0}, {270, 90}, 52, Palette::Light, true);
    Image* diamondPill =
        Box(safe, "Diamonds", {250, -20}, {380, 100}, Palette::Deep, 50, {0.5f, 1});
    ColorThemes::Themed(diamondPill, true);
    Object* diamonds = &diamondPill->object();
    Image* gem = Box(diamonds, "Icon", {-140, 0}, {62, 62}, Palette::Diamond, 8);
    // Turned by 45 degrees the square becomes a diamond. Its 62 unit side gives a diagonal of
    // about 88, which still fits the pill's height of 100.
    gem->object().transform.SetLocalEulerAngles({0, 0, 45});
    Text* diamondCount =
        Label(diamonds, "Count", "0", {45, 0}, {270, 90}, 52, Palette::Light, true);
    for (Text* count : {coinCount, diamondCount}) {
        count->bestFit = true;
        count->minFontSize = 24;
    }
    ColorThemes::Themed(coinCount, false);
    ColorThemes::Themed(diamondCount, false);
    // The counts start as "0" and are handed to the display component, so nothing here reads the
    // balance.
    auto* display = safe->AddComponent<CoinsDiamondsDisplayCount>();
    display->CoinsCountDisplay = coinCount;
    display->DiamondsCountDisplay = diamondCount;
}

namespace {

// The settings screen over the menu: the sound and vibration switches, the quality and theme
// pickers, the colour-blind switch and a close button.
// The manager sits outside the screen so the stored choices apply whether or not it is open.
Object* SettingsScreen(Object* canvas) {
    // Builds the screen as a dimmed full-screen image with the panel on it, wires every control
    // and returns it switched off; the caller shows it through its UIViewAnimationEvents. The loop
    // at the end gives the theme's colour only to direct children of the panel whose text is
    // exactly Palette::Ink. A new ink label must therefore be added to the panel before that loop,
    // and text nested inside buttons or pickers is not touched by it.
    Object* screen = &FullScreen(canvas, "SettingsScreen")->object();
    screen->AddComponent<Image>()->color = Color(0, 0, 0, 0.65f);  // also keeps clicks off the menu
    Object* panel = &Box(screen, "Panel", {0, 0}, {900, 1400}, Palette::Panel, 56)->object();
    const ButtonLook header = LookFor(Palette::Blue);
    Box(panel, "Header", {0, 610}, {900, 180}, header.face, 56);
    TitleText(Label(panel, "Title", "SETTINGS", {0, 610}, {800, 140}, 84, header.caption, true));

    // One switch row: an ink caption on the left and its switch on the right at the same height.
    // The rows are spaced 140 apart, from 450 down to 30, and the two pickers carry on at that
    // spacing from -110.
    auto row = [&](const char* name, const char* caption, float y) {
        Label(panel, std::string(name) + " Label", caption, {-120, y}, {560, 100}, 58, Palette::Ink,
              true, TextAlign::Left);
        return Switch(panel, name, {290, y});
    };
    Toggle* music = row("Music", "Music", 450);
    Toggle* effects = row("Effects", "Sound effects", 310);
    Toggle* vibrate = row("Vibration", "Vibration", 170);
    // The pickers come last: their open lists reach down over the buttons, never a switch.
    Toggle* colorBlind = row("ColorBlind", "Colour-blind", 30);
    Label(panel, "Quality Label", "Graphics", {-120, -110}, {560, 100}, 58, Palette::Ink, true,
          TextAlign::Left);
    Dropdown* quality = Picker(panel, "Quality", {200, -110}, {360, 100}, Device::QualityNames());
    Label(panel, "Theme Label", "Theme", {-120, -250}, {560, 100}, 58, Palette::Ink, true,
          TextAlign::Left);
    Dropdown* theme = Picker(panel, "Theme", {200, -250}, {360, 100}, ColorThemes::Names());
    // Set without notifying and before the listener is added, so opening the menu does not store
    // the theme again or publish it a second time.
    theme->SetValueWithoutNotify(ColorThemes::StoredIndex());
    Ref<Object> canvasRef(canvas);
    // The choice is stored first, even if the canvas has gone, and then read back through
    // StoredIndex, so the colours shown are those of the stored theme rather than of the raw
    // index. StoredIndex has to be a valid position in ColorThemes::All(), because it is used
    // there without a check. Publish comes last, once the new block is in place.
    theme->onValueChanged.Add([canvasRef](int index) {
        ColorThemes::Store(index);
        Object* c = canvasRef.get();
        if (!c) return;
        auto* selector = c->GetComponent<ui::UI_ColorSelector>();
        if (!selector) selector = ColorThemes::AddSelector(c);
        selector->SelectedColorBlock =
            ColorThemes::All()[static_cast<size_t>(ColorThemes::StoredIndex())].Block;
        selector->Publish();
    });

    // Colour-blind symbols on every play colour; boards already on screen follow at once.
    colorBlind->SetIsOnWithoutNotify(game::look::ColorBlindMode::On());
    // This switch bypasses the settings manager: it reads and writes ColorBlindMode directly, and
    // as the listener captures nothing it needs no Ref.
    colorBlind->onValueChanged.Add([](bool on) { game::look::ColorBlindMode::Set(on); });

    Button* close = TextButton(panel, "Close", "CLOSE", {0, -560}, {520, 150}, Palette::Green);
    // One group over the whole screen lets the dimmed background and the panel fade together.
    screen->AddComponent<CanvasGroup>();
    auto* view = screen->AddComponent<UIViewAnimationEvents>();
    view->OnShow.Time = 0.3f;
    view->OnShow.easeType = Ease::OutQuad;
    view->OnShow.Fade.enabled = true;
    // With From, the alpha of 0 is where the show animation starts, so the screen fades in over
    // 0.3 seconds. The hide animation leaves Method at its default and has 0 as its alpha, taking
    // 0.2 seconds.
    view->OnShow.Fade.Method = AnimationMethod::From;
    view->OnShow.Fade.Alpha = 0;
    view->OnHide.Time = 0.2f;
    view->OnHide.easeType = Ease::OutQuad;
    view->OnHide.Fade.enabled = true;
    view->OnHide.Fade.Alpha = 0;
    Ref<UIViewAnimationEvents> viewRef(view);
    close->onClick.Add([viewRef] {
        if (viewRef) viewRef->Hide();
    });

    auto* manager =
        Object::Create("SettingsManager", canvas)->AddComponent<SettingsScreenManager>();
    // The store page and the privacy policy, as from the main menu.
    Button* rate = TextButton(panel, "RateSettings", "RATE US", {-205, -400}, {380, kMinTouch},
                              Palette::Blue, {0.5f, 0.5f}, 44);
    Bind(rate, manager, &SettingsScreenManager::RateButtonPressed);
    Button* privacy = TextButton(panel, "PrivacySettings", "PRIVACY", {205, -400}, {380, kMinTouch},
                                 Palette::Blue, {0.5f, 0.5f}, 44);
    Bind(privacy, manager, &SettingsScreenManager::PrivacyPolicyButtonPressed);
    // The manager is given these four controls themselves, and no starting value is set for them
    // here, unlike the theme and colour-blind controls, which are filled in above.
    manager->SoundDisplay = music;
    manager->EffectsDisplay = effects;
    manager->VibrateDisplay = vibrate;
    manager->QualityDisplay = quality;
    Ref<SettingsScreenManager> m(manager);
    // This listener and the three after it drop the new value and only tell the manager that its
    // control has changed. The Ref is tested because the control may fire after the manager is
    // gone.
    music->onValueChanged.Add([m](bool) {
        if (m) m->SoundSettingsDidChangedPressed();
    });
    effects->onValueChanged.Add([m](bool) {
        if (m) m->EffectSettingsDidChangedPressed();
    });
    vibrate->onValueChanged.Add([m](bool) {
        if (m) m->VibrateSettingsDidChangedPressed();
    });
    quality->onValueChanged.Add([m](int) {
        if (m) m->QualitySettingsDidChangedPressed();
    });
    // Switched off only after all components and listeners are in place. The Settings button in
    // BuildMainMenu calls Show on the view.
    screen->SetActive(false);
    // The panel's ink labels take the theme's secondary text colour.
    for (int i = 0; i < panel->childCount(); ++i)
        if (auto* t = panel->GetChild(i)->GetComponent<Text>(); t && t->color == Palette::Ink)
            ColorThemes::Themed(t, true);
    return screen;
}

}  // namespace

namespace {

// The level strip: the level to play in a large badge between the one before and the one after.
void LevelStrip(Object* safe, shell::MainMenuManager* manager) {
    // Builds the strip and hands its labels to the manager, which must already exist. The labels
    // are left empty here; only the hiding of the previous badge is decided in this function,
    // once, from the stored level at build time.
    Object* strip = &Node(safe, "LevelStrip", {0, 225}, {1000, 300})->object();
    ColorThemes::Themed(Box(strip, "Road", {0, 0}, {640, 24}, Palette::Deep, 12), true);
    // Returns the number label, not the badge, since the label is what the manager keeps. The
    // label is as large as the circle, so the number is centred in it.
    auto badge = [&](const std::string& name, float x, float d, Color colour, float font) {
        Object* b = &Circle(strip, name, {x, 0}, d, colour)->object();
        return Label(b, "Number", "", {0, 0}, {d, d}, font, Palette::Light, true);
    };
    manager->prevLevel = badge("PrevLevel", -330, 150, Palette::Green, 64);
    manager->nextLevel = badge("NextLevel", 330, 150, LookFor(Palette::Grey).face, 64);
    Object* current = &Circle(strip, "LevelToPlay", {0, 0}, 250, Palette::Gold)->object();
    manager->currentLevelCaption =
        Label(current, "Caption", "LEVEL", {0, 62}, {240, 56}, 42, Palette::Ink, true);
    // The manager needs the whole next badge as well as its number, and the lambda returned only
    // the label, so the badge is found by its name. Renaming it above means renaming it here too.
    manager->nextLevelBadge = strip->FindChild("NextLevel");
    manager->currentLevelText =
        Label(current, "Number", "", {0, -22}, {240, 140}, 110, Palette::Ink, true);
    // No level comes before the first: its badge stays hidden while the label holds 0.
    if (meta::keys::CurrentLevel.Get() <= 0) strip->FindChild("PrevLevel")->SetActive(false);
}

// Places kept for the daily reward and spinner buttons of the economy, beside the title.
void EconomySlots(Object* safe) {
    // BuildMainMenu looks these empty nodes up by name to put the daily reward and spinner buttons
    // in them, so the names must match there and this must run first.
    Node(safe, "DailyRewardSlot", {-400, 430}, {180, 180});
    Node(safe, "SpinSlot", {400, 430}, {180, 180});
}

// The small link buttons along the bottom of the safe area: rate, more apps (when the brand has
// them), privacy, quit; the brand's social pages below them when it has any.
void LinkButtons(Object* safe, shell::MainMenuButtons* buttons, shell::ExitDialogueWatcher* back) {
    using shell::MainMenuButtons;
    // One button of a row: its object name, its caption, the MainMenuButtons method it calls and
    // whether it is made at all. The same type serves the links and the social pages.
    struct Link {
        const char* name;
        const char* caption;
        void (MainMenuButtons::*fn)();
        bool shown;
    };
    const Link links[] = {
        {"RateUs", "RATE", &MainMenuButtons::RateUsButtonClick, true},
        {"MoreApps", "MORE", &MainMenuButtons::MoreAppsButtonClick,
         shell::BrandLinks::HasMoreApps()},
        {"PrivacyPolicy", "PRIVACY", &MainMenuButtons::PrivacyPolicyButtonPress, true},
    };
    const Vec2 bottom{0.5f, 0};
    const float linkY = 178, socialY = 18;  // bottom edges above the safe area's bottom
    // The links and QUIT in one row, centred.
    constexpr float kLinkW = 230, kLinkGap = 12;
    // Starts at 1 for QUIT, which is always there but is not in the table.
    int count = 1;
    for (const Link& l : links) count += l.shown ? 1 : 0;
    // The centre of the first button, with 242 from one centre to the next. With all three links
    // shown count is 4, so x starts at -363 and the buttons stand at -363, -121, 121 and 363.
    // Without MORE there are three, at -242, 0 and 242.
    float x = -0.5f * (kLinkW + kLinkGap) * static_cast<float>(count - 1);
    for (const Link& l : links) {
        if (!l.shown) continue;
        Button* link = TextButton(safe, l.name, l.caption, {x, linkY}, {kLinkW, kMinTouch},
                                  Palette::Deep, bottom, 38);
        ColorThemes::ThemedButton(link);
        Bind(link, buttons, l.fn);
        // Moves on only past a button that was made, so a hidden link leaves no gap. After the
        // loop x is already the place for QUIT.
        x += kLinkW + kLinkGap;
    }
    // QUIT goes to the component made for the back key rather than to the menu's buttons, so both
    // ways out share one exit dialogue watcher.
    Bind(
        TextButton(safe, "Quit", "QUIT", {x, linkY}, {kLinkW, kMinTouch}, Palette::Red, bottom, 38),
        back, &shell::ExitDialogueWatcher::GameExitButtonPressed);

    using shell::BrandLinks::Social;
    // A page is shown only when the brand has an address for it, and the row closes up around
    // those left out.
    const Link social[] = {
        {"Facebook", "FB", &MainMenuButtons::FBButtonClick,
         !shell::BrandLinks::Url(Social::Facebook).empty()},
        {"Youtube", "YT", &MainMenuButtons::YoutubeButtonClick,
         !shell::BrandLinks::Url(Social::Youtube).empty()},
        {"Instagram", "IG", &MainMenuButtons::InstagramButtonClick,
         !shell::BrandLinks::Url(Social::Instagram).empty()},
        {"Twitter", "X", &MainMenuButtons::TwitterButtonClick,
         !shell::BrandLinks::Url(Social::Twitter).empty()},
        {"GPlus", "G+", &MainMenuButtons::GPlusButtonClick,
         !shell::BrandLinks::Url(Social::GPlus).empty()},
    };
    // Counted first, as the row's start depends on it. Centres are 180 apart, so five buttons run
    // from -360 to 360 and a single one stands at 0. With none shown the loop below makes nothing
    // and x is not used.
    int shown = 0;
    for (const Link& l : social) shown += l.shown ? 1 : 0;
    x = -90.f * static_cast<float>(shown - 1);  // the row is centred
    for (const Link& l : social) {
        if (!l.shown) continue;
        Button* b = TextButton(safe, l.name, l.caption, {x, socialY}, {150, kMinTouch},
                               Palette::Blue, bottom, 40);
        ColorThemes::ThemedButton(b);
        Bind(b, buttons, l.fn);
        x += 180;
    }
}

}  // namespace

// Builds the main menu from the bottom layer up and joins its parts: MainMenuManager drives Play
// and the level strip, MainMenuButtons takes the other links, and the back handler owns quitting.
// The slots, the manager and the dialogue canvas must each exist before the calls that use them,
// so check those uses before moving a step.
void BuildMainMenu() {
    AddSceneServices(false);
    // Made first, so it is awake when the menu lifts it.
    UIViewAnimationEvents* cover = CoverView("MainMenuCover");
    Object* canvas = &MakeCanvas("MainMenuCanvas")->object();
    Backdrop(canvas);
    // The menu stands in the safe area: its counters and title at the top, its links at the
    // bottom, the rest in the middle, so a taller phone spreads it out.
    Object* safe = &SafeRoot(canvas)->object();
    BalanceBar(safe);
    AddAudioManager(canvas);

    Text* title = Label(safe, "Title", "JAMBOREE", {0, -128}, {940, 180}, 150, Palette::Gold, true,
                        TextAlign::Center, {0.5f, 1});
    ui::ApplyNamedStyle(&title->object(), ui::UIComponentType::Text, "MainMenuTitle");
    // Set after the named style is applied, so the title still shrinks, down to 80, whatever the
    // style did to the label.
    title->bestFit = true;
    title->minFontSize = 80;
    EconomySlots(safe);
    auto* manager = canvas->AddComponent<shell::MainMenuManager>();
    LevelStrip(safe, manager);

    auto* change = canvas->AddComponent<CoveredSceneChange>();
    auto* buttons = canvas->AddComponent<shell::MainMenuButtons>();
    // The buttons leave the menu through this scene change, which receives its cover at the end of
    // the function.
    buttons->Change = change;
    canvas->AddComponent<shell::MainMenuHandler>();
    Button* play =
        TextButton(safe, "Play", "PLAY", {0, -20}, {640, 210}, Palette::Green, {0.5f, 0.5f}, 96);
    Bind(play, manager, &shell::MainMenuManager::StartButtonPressed);
    // From High up a band of light sweeps across Play.
    auto* shine = play->object().AddComponent<UiShiny>();
    shine->updateMode = 1;
    shine->loopDelay = 2.5f;
    auto* gate = play->object().AddComponent<shell::GraphicsGate>();
    gate->from = 3;
    gate->target = shine;
    Bind(TextButton(safe, "Levels", "LEVELS", {-170, -250}, {300, 150}, Palette::Blue), buttons,
         &shell::MainMenuButtons::StartButtonPressed);
    Bind(TextButton(safe, "Store", "STORE", {170, -250}, {300, 150}, Palette::Orange), buttons,
         &shell::MainMenuButtons::StoreButtonPressed);
    Bind(TextButton(safe, "Products", "PRODUCTS", {-170, -420}, {300, 150}, Palette::Orange,
                    {0.5f, 0.5f}, 44),
         buttons, &shell::MainMenuButtons::ProductsPurchaseButtonPressed);
    Button* settings = TextButton(safe, "Settings", "SETTINGS", {170, -420}, {300, 150},
                                  Palette::Grey, {0.5f, 0.5f}, 44);

    // Dialogues sit above the menu and its settings screen.
    Object* dialogues = &MakeCanvas("MainMenuDialogues", 50)->object();
    auto* back = Object::Create("BackKey")->AddComponent<shell::MainMenuBackHandler>();
    // This is the template function itself, not a finished dialogue. The handler can build the
    // dialogue under DialogueParent when it is needed, so nothing has to be made and hidden here.
    back->ExitDialogue = shell::MainMenuExitDialogue;
    back->DialogueParent = dialogues;
    LinkButtons(safe, buttons, back);

    // The lives bar is made before the settings screen, so the open screen covers it.
    jam::shell::LivesScreens::Bar(safe, {0, 430});
    Object* settingsScreen = SettingsScreen(canvas);
    // Made after the settings screen on the same canvas, so these dialogues are drawn over it.
    jam::shell::LivesScreens::Dialogues(canvas);
    jam::shell::DailyRewardScreens::Button(safe->FindChild("DailyRewardSlot"), {0, 0});
    jam::shell::DailyRewardScreens::AddHandler();
    // The wheel dialogue is built first, on the upper canvas, because the button in the slot needs
    // it as its target.
    jam::shell::SpinnerScreens::Button(safe->FindChild("SpinSlot"), {0, 0},
                                       jam::shell::SpinnerScreens::WheelDialogue(dialogues));
    settingsScreen->AddComponent<ui::CloseOnBack>();
    Ref<UIViewAnimationEvents> view(settingsScreen->GetComponent<UIViewAnimationEvents>());
    settings->onClick.Add([view] {
        if (view) view->Show();
    });

    // The template brings the prompt without its buttons; they are added here because they call
    // this menu's MainMenuButtons.
    Object* rateUs = shell::RateUsVisitDialogue(dialogues);
    Button* rate =
        TextButton(rateUs, "Rate", "RATE", {0, -90}, {640, 140}, Palette::Green, {0.5f, 0.5f}, 56);
    // Rate is bound twice, so one press runs both RateUsButtonClick and CloseRateUs. NOT NOW has
    // only the second.
    Bind(rate, buttons, &shell::MainMenuButtons::RateUsButtonClick);
    Bind(rate, buttons, &shell::MainMenuButtons::CloseRateUs);
    Bind(TextButton(rateUs, "NotNow", "NOT NOW", {0, -250}, {640, 140}, Palette::Grey, {0.5f, 0.5f},
                    56),
         buttons, &shell::MainMenuButtons::CloseRateUs);
    // Gives the prompt to the component whose CloseRateUs both of its buttons call.
    buttons->RateusDialogue = rateUs;

    // The manager and the scene change share the one cover made at the top, so starting a level
    // and opening another scene use the same black view.
    manager->BlackOut = cover;
    change->View = cover;
    jam::shell::AddAdInitializer();
    jam::shell::AddStartupDialogues();
}

void BuildPlaceholder(const std::string& scene) {
    AddSceneServices();
    Object* canvas = &MakeCanvas(scene + "Canvas")->object();
    Backdrop(canvas);
    Object* safe = &SafeRoot(canvas)->object();
    BalanceBar(safe);
    static const std::map<std::string, std::string> titles = {
        {SceneNames::Gameplay, "LEVEL"},
        {SceneNames::Store, "STORE"},
        {SceneNames::ProductPurchase, "PRODUCTS"},
    };
    // A scene without an entry, such as LevelSelection, is titled with its own scene name.
    auto it = titles.find(scene);
    std::string title = it != titles.end() ? it->second : scene;
    // The stored level counts from 0 and the player sees it from 1, so a stored 0 gives "LEVEL 1".
    if (scene == SceneNames::Gameplay)
        title += " " + std::to_string(meta::keys::CurrentLevel.Get() + 1);
    Label(safe, "Title", title, {0, 560}, {1000, 180}, 130, Palette::Gold, true);
    Image* cardFace = Box(safe, "Card", {0, 120}, {860, 420}, Palette::Deep, 60);
    ColorThemes::Themed(cardFace, true);
    Object* card = &cardFace->object();
    Label(card, "Message", "Coming soon", {0, 50}, {800, 120}, 80, Palette::Light, true);
    Label(card, "Detail", "This screen opens in a later update.", {0, -70}, {800, 80}, 44,
          Palette::Muted);

    auto* change = canvas->AddComponent<CoveredSceneChange>();
    Ref<CoveredSceneChange> c(change);
    float y = -300;
    // Makes a button at the current height and then lowers y by 220 for the next. The first stands
    // at -300 and a second would be at -520, 50 units clear of it at a height of 170.
    auto button = [&](const char* name, const char* caption, Color color) {
        Button* b = TextButton(safe, name, caption, {0, y}, {640, 170}, color);
        y -= 220;
        return b;
    };
    // The back key does what the screen's back button does.
    auto* backKey = Object::Create("BackKey")->AddComponent<shell::BackHandler>();
    if (scene == SceneNames::Store || scene == SceneNames::ProductPurchase) {
        // Held in one variable so that the button and the back key get the same action. The two
        // handler classes are separate types, and std::function lets either be stored here.
        std::function<void()> back;
        if (scene == SceneNames::Store) {
            auto* h = canvas->AddComponent<shell::StoreSceneHandler>();
            h->Change = change;
            // The handler is held by Ref and tested on each call, so a late press does nothing
            // once the canvas and its handler are gone.
            back = [r = Ref<shell::StoreSceneHandler>(h)] {
                if (r) r->StoreBackPressed();
            };
        } else {
            auto* h = canvas->AddComponent<shell::ProductSceneHandler>();
            h->Change = change;
            back = [r = Ref<shell::ProductSceneHandler>(h)] {
                if (r) r->StoreBackPressed();
            };
        }
        button("Back", "BACK", Palette::Blue)->onClick.Add(back);
        backKey->GoBack = back;
    } else {
        backKey->GoBack = [c] {
            if (c) c->Open(SceneNames::MainMenu);
        };
        button("Home", "HOME", Palette::Blue)->onClick.Add([c] {
            if (c) c->Open(SceneNames::MainMenu);
        });
    }
    // Last, so that the cover lies over everything built above. It begins to fade out immediately
    // and is then kept by the scene change for leaving the screen.
    change->Cover = AddCover(canvas);
}

// Ties each scene name to its builder. The builders are wrapped in lambdas and run only when the
// scene manager calls them.
void RegisterAll(SceneManager& scenes) {
    scenes.Register(SceneNames::Start, [](Scene&) { BuildStart(); });
    scenes.Register(SceneNames::Loading, [](Scene&) { BuildLoading(); });
    scenes.Register(SceneNames::MainMenu, [](Scene&) { BuildMainMenu(); });
    // Placeholders go in first, and LevelSelection, Store and ProductPurchase are registered again
    // below with their real builders, so these lines must stay in this order. Within this function
    // Gameplay keeps its placeholder. The name is captured by copy because the lambda outlives the
    // loop's temporary list.
    for (const std::string& name : {SceneNames::LevelSelection, SceneNames::Gameplay,
                                    SceneNames::Store, SceneNames::ProductPurchase})
        scenes.Register(name, [name](Scene&) { BuildPlaceholder(name); });
    scenes.Register(SceneNames::LevelSelection, [](Scene&) { shell::BuildLevelSelection(); });
    scenes.Register(SceneNames::Store, [](Scene&) { shell::StoreScreens::BuildVehicleStore(); });
    scenes.Register(SceneNames::ProductPurchase,
                    [](Scene&) { shell::StoreScreens::BuildProductStore(); });
    scenes.Register(SceneNames::AdsTest, [](Scene&) { BuildAdsTest(); });
}

}  // namespace GameScenes

}  // namespace jam::shell
