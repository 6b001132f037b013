#include <map>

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
#include "shell/AdScreens.h"
#include "shell/GameScenes.h"
#include "shell/LivesScreens.h"
#include "shell/SceneNames.h"
#include "shell/SettingsScreenManager.h"
#include "shell/UiKit.h"
#include "ui/UIFade.h"
#include "ui/UIViewAnimationEvents.h"

using namespace jam;
using namespace UiKit;

namespace GameScenes {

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

void Backdrop(Object* canvas) {
    FullScreen(canvas, "Background")->object().AddComponent<Image>()->color = Palette::Night;
    Circle(canvas, "Glow A", {-460, 700}, 700, Palette::Deep);
    Circle(canvas, "Glow B", {480, -760}, 760, Palette::Deep);
}

// Coin and diamond counters at the top of the screen, just below where the top banner shows.
void BalanceBar(Object* canvas) {
    Object* coins = &Box(canvas, "Coins", {-250, 750}, {380, 100}, Palette::Deep, 50)->object();
    Circle(coins, "Icon", {-140, 0}, 76, Palette::Gold);
    Label(coins, "Mark", "C", {-140, 0}, {76, 76}, 44, Palette::Orange, true);
    Text* coinCount = Label(coins, "Count", "0", {30, 0}, {260, 90}, 52, Palette::Light, true);
    Object* diamonds =
        &Box(canvas, "Diamonds", {250, 750}, {380, 100}, Palette::Deep, 50)->object();
    Image* gem = Box(diamonds, "Icon", {-140, 0}, {62, 62}, Palette::Diamond, 8);
    gem->object().transform.SetLocalEulerAngles({0, 0, 45});
    Text* diamondCount =
        Label(diamonds, "Count", "0", {30, 0}, {260, 90}, 52, Palette::Light, true);
    auto* display = canvas->AddComponent<CoinsDiamondsDisplayCount>();
    display->CoinsCountDisplay = coinCount;
    display->DiamondsCountDisplay = diamondCount;
}

namespace {

// The settings screen over the menu: three switches, the quality picker and a close button.
// The manager sits outside the screen so the stored choices apply whether or not it is open.
Object* SettingsScreen(Object* canvas) {
    Object* screen = &FullScreen(canvas, "SettingsScreen")->object();
    screen->AddComponent<Image>()->color = Color(0, 0, 0, 0.65f);  // also keeps clicks off the menu
    Object* panel = &Box(screen, "Panel", {0, 0}, {900, 1180}, Palette::Panel, 56)->object();
    Box(panel, "Header", {0, 500}, {900, 180}, Palette::Blue, 56);
    Label(panel, "Title", "SETTINGS", {0, 500}, {800, 140}, 84, Palette::Light, true);

    auto row = [&](const char* name, const char* caption, float y) {
        Label(panel, std::string(name) + " Label", caption, {-120, y}, {560, 100}, 58, Palette::Ink,
              true, TextAlign::Left);
        return Switch(panel, name, {290, y});
    };
    Toggle* music = row("Music", "Music", 300);
    Toggle* effects = row("Effects", "Sound effects", 150);
    Toggle* vibrate = row("Vibration", "Vibration", 0);
    Label(panel, "Quality Label", "Graphics", {-120, -150}, {560, 100}, 58, Palette::Ink, true,
          TextAlign::Left);
    Dropdown* quality = Picker(panel, "Quality", {200, -150}, {360, 100}, Device::QualityNames());

    Button* close = TextButton(panel, "Close", "CLOSE", {0, -440}, {520, 150}, Palette::Green);
    screen->AddComponent<CanvasGroup>();
    auto* view = screen->AddComponent<UIViewAnimationEvents>();
    view->OnShow.Time = 0.3f;
    view->OnShow.easeType = Ease::OutQuad;
    view->OnShow.Fade.enabled = true;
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
    manager->SoundDisplay = music;
    manager->EffectsDisplay = effects;
    manager->VibrateDisplay = vibrate;
    manager->QualityDisplay = quality;
    Ref<SettingsScreenManager> m(manager);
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
    screen->SetActive(false);
    return screen;
}

}  // namespace

void BuildMainMenu() {
    AddSceneServices(false);
    Object* canvas = &MakeCanvas("MainMenuCanvas")->object();
    Backdrop(canvas);
    BalanceBar(canvas);
    AddAudioManager(canvas);

    Label(canvas, "Title", "JAMBOREE", {0, 575}, {1000, 180}, 150, Palette::Gold, true);
    Object* card = &Box(canvas, "LevelCard", {0, 230}, {700, 380}, Palette::Deep, 60)->object();
    Label(card, "Caption", "LEVEL", {0, 110}, {600, 90}, 64, Palette::Light, true);
    int level = meta::keys::CurrentLevel.Get() + 1;
    Label(card, "LevelNumber", std::to_string(level), {0, -50}, {600, 220}, 190, Palette::Gold,
          true);

    auto* change = canvas->AddComponent<CoveredSceneChange>();
    Button* play =
        TextButton(canvas, "Play", "PLAY", {0, -180}, {640, 210}, Palette::Green, {0.5f, 0.5f}, 96);
    Button* levels =
        TextButton(canvas, "Levels", "LEVELS", {-170, -440}, {300, 150}, Palette::Blue);
    Button* store = TextButton(canvas, "Store", "STORE", {170, -440}, {300, 150}, Palette::Orange);
    Button* settings =
        TextButton(canvas, "Settings", "SETTINGS", {0, -650}, {640, 150}, Palette::Deep);
    Object* settingsScreen = SettingsScreen(canvas);
    jam::shell::LivesScreens::Bar(canvas, {0, -10});
    jam::shell::LivesScreens::Dialogues(canvas);

    Ref<CoveredSceneChange> c(change);
    play->onClick.Add([c] {
        if (c && jam::shell::LivesScreens::HasLifeOrOfferRefill()) c->Open(SceneNames::Gameplay);
    });
    levels->onClick.Add([c] {
        if (c) c->Open(SceneNames::LevelSelection);
    });
    store->onClick.Add([c] {
        if (c) c->OpenStore(SceneNames::MainMenu);
    });
    Ref<UIViewAnimationEvents> view(settingsScreen->GetComponent<UIViewAnimationEvents>());
    settings->onClick.Add([view] {
        if (view) view->Show();
    });
    change->Cover = AddCover(canvas);
    jam::shell::AddAdInitializer();
    jam::shell::AddStartupDialogues();
}

void BuildPlaceholder(const std::string& scene) {
    AddSceneServices();
    Object* canvas = &MakeCanvas(scene + "Canvas")->object();
    Backdrop(canvas);
    BalanceBar(canvas);
    static const std::map<std::string, std::string> titles = {
        {SceneNames::LevelSelection, "LEVELS"},
        {SceneNames::Gameplay, "LEVEL"},
        {SceneNames::Store, "STORE"},
        {SceneNames::ProductPurchase, "PRODUCTS"},
    };
    auto it = titles.find(scene);
    std::string title = it != titles.end() ? it->second : scene;
    if (scene == SceneNames::Gameplay)
        title += " " + std::to_string(meta::keys::CurrentLevel.Get() + 1);
    Label(canvas, "Title", title, {0, 560}, {1000, 180}, 130, Palette::Gold, true);
    Object* card = &Box(canvas, "Card", {0, 120}, {860, 420}, Palette::Deep, 60)->object();
    Label(card, "Message", "Coming soon", {0, 50}, {800, 120}, 80, Palette::Light, true);
    Label(card, "Detail", "This screen opens in a later update.", {0, -70}, {800, 80}, 44,
          Palette::Grey);

    auto* change = canvas->AddComponent<CoveredSceneChange>();
    Ref<CoveredSceneChange> c(change);
    float y = -300;
    auto button = [&](const char* name, const char* caption, Color color) {
        Button* b = TextButton(canvas, name, caption, {0, y}, {640, 170}, color);
        y -= 220;
        return b;
    };
    if (scene == SceneNames::LevelSelection) {
        button("Play", "PLAY", Palette::Green)->onClick.Add([c] {
            if (c) c->Open(SceneNames::Gameplay);
        });
        button("Store", "STORE", Palette::Orange)->onClick.Add([c] {
            if (c) c->OpenStore(SceneNames::LevelSelection);
        });
    }
    if (scene == SceneNames::Store) {
        button("Back", "BACK", Palette::Blue)->onClick.Add([c] {
            if (c) c->StoreBack();
        });
    } else if (scene == SceneNames::ProductPurchase) {
        button("Back", "BACK", Palette::Blue)->onClick.Add([c] {
            if (!c) return;
            std::string back =
                Prefs::GetString(SceneNames::ProductBackSceneKey, SceneNames::MainMenu);
            c->Open(SceneNames::IsLoadTarget(back) ? back : SceneNames::MainMenu);
        });
    } else {
        button("Home", scene == SceneNames::LevelSelection ? "BACK" : "HOME", Palette::Blue)
            ->onClick.Add([c] {
                if (c) c->Open(SceneNames::MainMenu);
            });
    }
    change->Cover = AddCover(canvas);
}

void RegisterAll(SceneManager& scenes) {
    scenes.Register(SceneNames::Start, [](Scene&) { BuildStart(); });
    scenes.Register(SceneNames::Loading, [](Scene&) { BuildLoading(); });
    scenes.Register(SceneNames::MainMenu, [](Scene&) { BuildMainMenu(); });
    for (const std::string& name : {SceneNames::LevelSelection, SceneNames::Gameplay,
                                    SceneNames::Store, SceneNames::ProductPurchase})
        scenes.Register(name, [name](Scene&) { BuildPlaceholder(name); });
    scenes.Register(SceneNames::AdsTest, [](Scene&) { BuildAdsTest(); });
}

}  // namespace GameScenes
