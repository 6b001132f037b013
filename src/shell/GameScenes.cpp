/*
 * Assembles the start and loading scenes out of plain shapes and sets up the services they need.
 * Both scenes add the services first, then build the same loading screen, whose loader is handed
 * the bar, the percentage label and the black cover. They differ in the starter put on the
 * loader's object: the start scene names the main menu as its target, the loading scene sets no
 * name. The scene buttons' component at the end covers the screen, waits, and then loads, with one
 * flag that turns down further requests.
 */
#include "shell/GameScenes.h"

#include <cmath>

#include "ads/AdServices.h"
#include "game/flow/AudioManager.h"
#include "game/flow/VibrationManager.h"
#include "meta/economy/Balances.h"
#include "meta/economy/CoinsDiamondsDisplayCount.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/AdScreens.h"
#include "shell/ColorThemes.h"
#include "shell/GameAudio.h"
#include "shell/GameSounds.h"
#include "shell/LoadingAnimationSelector.h"
#include "shell/LoadingScreenAdvertisementManager.h"
#include "shell/MenuDialogues.h"
#include "shell/QELTApplication.h"
#include "shell/RatingSystem.h"
#include "shell/SceneNames.h"
#include "shell/SceneStarters.h"
#include "shell/SettingsScreenManager.h"
#include "shell/StoreSceneHandlers.h"
#include "shell/TextChangerDisplay.h"
#include "shell/UiKit.h"
#include "ui/Decorations.h"
#include "ui/UIFade.h"
#include "ui/UIViewAnimationEvents.h"

using jam::ui::RotateLoop;
using jam::ui::UIFade;

using jam::game::flow::AudioManager;
using jam::game::flow::kSoundNameCount;
using jam::game::flow::Sound;
using jam::game::flow::SoundName;
using jam::game::flow::SoundNameText;
using jam::game::flow::VibrationManager;

using namespace jam;

namespace jam::shell {

using namespace UiKit;

namespace GameScenes {

namespace {

// A full-screen black cover over everything else on its canvas.
UIFade* AddCover(Object* canvas, float alpha) {
    // Must be added after the canvas's other pieces to lie over them. It takes no taps itself,
    // even when fully opaque.
    RectTransform* rt = FullScreen(canvas, "BlackGui");
    auto* img = rt->object().AddComponent<Image>();
    img->color = Color::Black();
    img->raycastTarget = false;
    rt->object().AddComponent<CanvasGroup>()->alpha = alpha;
    return rt->object().AddComponent<UIFade>();
}

// The loading screens in the picked theme, as the menus are.
void Background(Object* canvas) {
    if (!canvas->GetComponent<ui::UI_ColorSelector>()) ColorThemes::AddSelector(canvas);
    Image* back = FullScreen(canvas, "Background")->object().AddComponent<Image>();
    back->color = Palette::Night;
    ColorThemes::Themed(back, false);
    ColorThemes::Themed(Circle(canvas, "Glow A", {-420, 760}, 640, Palette::Deep), true);
    ColorThemes::Themed(Circle(canvas, "Glow B", {460, -820}, 720, Palette::Deep), true);
}

void Wheel(Object* parent, Vec2 pos, float d) {
    // The hub comes second so that it lies on the tyre; a tyre of 110 gets a hub of 49.5.
    Circle(parent, "Tyre", pos, d, Palette::Ink);
    Circle(parent, "Hub", pos, d * 0.45f, Palette::Grey);
}

// The loading screen's three pictures, drawn from shapes: a bus at the pick point, a shelf of
// goods and a parking jam.
Object* BusPicture(Object* parent) {
    Object* o = &Node(parent, "Bus", {0, 0}, {760, 560})->object();
    Box(o, "Road", {0, -200}, {760, 60}, Palette::Ink, 30);
    Box(o, "Body", {0, 0}, {600, 280}, Palette::Gold, 60);
    // The window centres run -210, -70, 70, 210, which leaves gaps of 40 between windows 100 wide.
    for (int i = 0; i < 4; ++i)
        Box(o, "Window", {-210 + 140.f * i, 50}, {100, 90}, Palette::Diamond, 18);
    // The door spans x from 215 to 285 and so reaches over the lower corner of the last window,
    // which ends at 260. It has to be added after the windows to cover that corner.
    Box(o, "Door", {250, -40}, {70, 160}, Palette::Orange, 14);
    Wheel(o, {-170, -150}, 110);
    Wheel(o, {170, -150}, 110);
    Label(o, "Caption", "All aboard!", {0, 230}, {700, 80}, 56, Palette::Light, true);
    return o;
}

Object* ShelfPicture(Object* parent) {
    Object* o = &Node(parent, "Shelf", {0, 0}, {760, 560})->object();
    const Color goods[] = {Palette::Red, Palette::Green, Palette::Blue, Palette::Orange};
    for (int row = 0; row < 2; ++row) {
        // Row 0 is the lower one at y = -110, row 1 the upper at 90. Goods are centred at y + 10
        // and 130 high, so their lower edge at y - 55 ends just above the board's top at y - 58.
        float y = -110 + 200.f * row;
        Box(o, "Board", {0, y - 70}, {660, 24}, Palette::Panel, 8);
        for (int i = 0; i < 3; ++i) {
            // The lower row is all gold, the three of a kind the caption speaks of; the upper row
            // gets green, blue and orange from indices 1 to 3.
            Color c = row == 0 ? Palette::Gold : goods[(i + row) % 4];
            if (i % 2 == 0)
                Circle(o, "Good", {-200 + 200.f * i, y + 10}, 130, c);
            else
                Box(o, "Good", {-200 + 200.f * i, y + 10}, {130, 130}, c, 20);
        }
    }
    Label(o, "Caption", "Match three!", {0, 230}, {700, 80}, 56, Palette::Light, true);
    return o;
}

Object* JamPicture(Object* parent) {
    Object* o = &Node(parent, "Jam", {0, 0}, {760, 560})->object();
    Box(o, "Lot", {0, -30}, {700, 400}, Palette::Ink, 30);
    const Color cars[] = {Palette::Red, Palette::Blue, Palette::Green, Palette::Orange,
                          Palette::Gold};
    for (int i = 0; i < 5; ++i) {
        // Cars 0, 2 and 4 lie across at y = 50, cars 1 and 3 stand upright at y = -90. The outer
        // two, centred at x = -250 and 250 and 200 wide, end exactly at the lot's edges of -350
        // and 350.
        bool across = i % 2 == 0;
        Vec2 size = across ? Vec2{200, 110} : Vec2{110, 200};
        Box(o, "Car", {-250 + 125.f * i, -30 + (across ? 80.f : -60.f)}, size, cars[i], 24);
    }
    Label(o, "Caption", "Clear the jam!", {0, 230}, {700, 80}, 56, Palette::Light, true);
    return o;
}

const std::vector<std::string>& Tips() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> tips = {
        "Three equal goods on a shelf are cleared at once.",
        "Full vehicles drive off and the next one pulls in.",
        "Keep an eye on the waiting area: when it is full, the level is lost.",
        "Fill vehicles one after another to raise the combo and earn more coins.",
        "The goods behind come forward once a shelf's front row has gone.",
        "On countdown levels the clock starts with your first move.",
    };
    return tips;
}

// The animated loading screen, shared by the start scene and the loading scene.
ASyncSceneLoader* LoadingScreen() {
    Object* canvas = &MakeCanvas("LoadingCanvas")->object();
    Background(canvas);
    Label(canvas, "Title", "JAMBOREE", {0, 720}, {1000, 170}, 140, Palette::Gold, true);
    Label(canvas, "Subtitle", "Sort, load and drive!", {0, 600}, {1000, 80}, 52, Palette::Light);

    ColorThemes::Themed(Box(canvas, "PictureFrame", {0, 140}, {840, 640}, Palette::Deep, 48), true);
    Object* pictures = &Node(canvas, "Pictures", {0, 140}, {760, 560})->object();
    pictures->AddComponent<CanvasGroup>();
    pictures->AddComponent<UIFade>();
    // The three pictures are built on the same spot and would cover one another if shown together,
    // so the rotator below is put on their common parent.
    BusPicture(pictures);
    ShelfPicture(pictures);
    JamPicture(pictures);
    auto* pictureRotator = pictures->AddComponent<ChildEnablerDisplay>();
    pictureRotator->displayType = DisplayType::Random;
    pictureRotator->DelayPerObject = 4.f;

    Object* animation = &Node(canvas, "LoadingAnimation", {0, -290}, {160, 160})->object();
    animation->AddComponent<LoadingAnimationSelector>();
    Object* spinner = &Node(animation, "Spinner", {0, 0}, {160, 160})->object();
    spinner->tag = "AnimatedIcon";
    // Eight dots sit 45 degrees apart on a circle of radius 62, growing from 18 to 39 while the
    // colour runs from Deep to Gold. Dividing by 7 rather than 8 lets the last dot reach full
    // Gold. Dot 2, for example, is at about (0, 62) with size 24.
    for (int i = 0; i < 8; ++i) {
        float a = i * 3.14159265f / 4;
        Circle(spinner, "Dot", {62 * std::cos(a), 62 * std::sin(a)}, 18.f + 3.f * i,
               Color::Lerp(Palette::Deep, Palette::Gold, i / 7.f));
    }
    auto* spin = spinner->AddComponent<RotateLoop>();
    spin->RotateZ = true;
    spin->Speed = -240;

    Label(canvas, "LoadingLabel", "Loading", {0, -420}, {600, 70}, 52, Palette::Light, true);
    Slider* bar = Bar(canvas, "LoadingBar", {0, -500}, {820, 56}, Palette::Green, false);
    // The number is pinned by its right edge at x = 14 and the sign by its left edge at x = 18,
    // through the pivots set below. Going from "7" to "100" the number grows to the left, and the
    // gap of 4 and the sign stay put.
    Text* percent = Label(canvas, "LoadingPercentage", "0", {14, -580}, {200, 70}, 52,
                          Palette::Gold, true, TextAlign::Right);
    Label(canvas, "PercentSign", "%", {18, -580}, {80, 70}, 52, Palette::Gold, true,
          TextAlign::Left, {0.5f, 0.5f})
        ->rectTransform()
        ->pivot = {0, 0.5f};
    percent->rectTransform()->pivot = {1, 0.5f};

    // Kept clear of the bottom banner.
    Image* tipFace = Box(canvas, "TipBox", {0, -715}, {940, 180}, Palette::Deep, 36);
    ColorThemes::Themed(tipFace, true);
    Object* tipBox = &tipFace->object();
    Text* tip = Label(tipBox, "Tip", "", {0, 0}, {880, 160}, 44, Palette::Light);
    ColorThemes::Themed(tip, false);
    // The tips are whole sentences, too long for one line of this box.
    tip->wrap = true;
    // The group and the fade sit on the text alone, so fading a tip leaves the box behind it as it
    // is.
    tip->object().AddComponent<CanvasGroup>();
    tip->object().AddComponent<UIFade>();
    auto* tips = tip->object().AddComponent<TextChangerDisplay>();
    tips->displayType = DisplayType::Random;
    tips->texts = Tips();
    tips->DelayPerText = 4.f;

    // Added last to lie on top, and opaque from the start, so the screen begins black until the
    // cover is faded.
    UIFade* cover = AddCover(canvas, 1.f);

    // The loader gets an object of its own outside the canvas; the scene builders add their
    // starter to that same object.
    auto* loader = Object::Create("SceneLoader")->AddComponent<ASyncSceneLoader>();
    loader->BlackGui = cover;
    loader->LoadingBarDisplay = bar;
    loader->LoadingPercentage = percent;
    return loader;
}

void PersistentServices() {
    GameAudio::EnsureMusic();
    // This runs again for each scene that adds its services, so the manager is created only while
    // there is none. DontDestroyOnLoad then carries it through scene changes.
    if (!VibrationManager::Instance) {
        Object* o = Object::Create("VibrationManager");
        Object::DontDestroyOnLoad(o);
        o->AddComponent<VibrationManager>();
    }
}

}  // namespace

void AddSceneServices(bool withSettingsManager) {
    PersistentServices();
    // The mediation manager and the analytics reporters live for the process from the first
    // scene on.
    jam::ads::EnsureAdServices();
    // The rating prompt lives for the process too; it counts this launch once.
    jam::shell::RatingSystem::Ensure(jam::shell::RatingDialogue);
    // Unlike the services above, the settings manager is made anew on every call; passing false
    // leaves it out.
    if (withSettingsManager)
        Object::Create("SettingsManager")->AddComponent<SettingsScreenManager>();
}

void AddAudioManager(Object* parent) {
    Object* o = Object::Create("AudioManager", parent);
    auto* manager = o->AddComponent<AudioManager>();
    // The cast relies on the sound names being numbered from 0 without gaps. Entries are pushed in
    // that order, so on a new manager's empty table an entry's index equals the value of its name.
    for (int i = 0; i < kSoundNameCount; ++i) {
        auto name = static_cast<SoundName>(i);
        Object* so = Object::Create(SoundNameText(name), o);
        auto* source = so->AddComponent<AudioSource>();
        // Otherwise the effects would sound as soon as the scene is built.
        source->playOnAwake = false;
        source->SetOutputGroup(GameAudio::EffectsGroup);
        // Asking for an effect that the warm-up is still making waits for it, so building the
        // scene can pause here.
        manager->musicSounds.push_back(
            Sound{name, source, GameSounds::Effect(name), GameSounds::PulseFor(name)});
    }
}

void BuildStart() {
    AddSceneServices();
    jam::shell::AddAdInitializer();  // the ad start-up runs here, once per process
    ASyncSceneLoader* loader = LoadingScreen();
    auto* starter = loader->object().AddComponent<LoadCustomSceneOnStartWithSceneName>();
    starter->SceneName = SceneNames::MainMenu;
    starter->Loader = loader;
}

void BuildLoading() {
    AddSceneServices();
    ASyncSceneLoader* loader = LoadingScreen();
    Object::Create("LoadingScreenAdvertisement")->AddComponent<LoadingScreenAdvertisementManager>();
    loader->object().AddComponent<LoadCustomSceneOnStart>()->Loader = loader;
}

}  // namespace GameScenes

void CoveredSceneChange::OnEnable() {
    if (auto* v = View.get(); v && LiftsView) {
        // The view is switched on before Hide, so that there is a view on the screen to lift.
        v->object().SetActive(true);
        v->Hide();
    }
}

bool CoveredSceneChange::Open(const std::string& scene) {
    // Nothing resets the flag, so a component opens one scene in its lifetime and every later call
    // returns false.
    if (leaving_) return false;
    leaving_ = true;
    // Cover and view are both optional. With neither set the scene still changes, after the same
    // wait.
    if (auto* c = Cover.get()) c->FadeIn();
    if (auto* v = View.get()) v->Show();
    // The scene name is captured by value because the caller's string may be gone when the wait is
    // over. CoverSeconds should be no shorter than the cover's own animation, or the load starts
    // with the screen partly visible.
    Invoke(CoverSeconds, [scene] { QELTApplication::LoadLevel(scene); });
    return true;
}

void CoveredSceneChange::OpenStore(const std::string& from) {
    // Open makes the same test, but it has to come before the write too: a late tap would
    // otherwise replace the stored way back while another change is running.
    if (leaving_) return;
    meta::keys::StoreBackScene.Set(from);
    Open(SceneNames::Store);
}

void CoveredSceneChange::StoreBack() {
    // The way back goes through Open as well, so it gets the same cover and is ignored once a
    // change is under way.
    Open(jam::shell::StoreBackTarget(SceneNames::StoreBackSceneKey));
}

}  // namespace jam::shell
