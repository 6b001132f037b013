/*
 * Builds lists of scripted visits that bring the game to one screen each, and the driver that
 * plays them. A stop gives a name, a scene, a setup that writes preferences, and a script of
 * waits, taps and keys. StartTourPrefs has to come before a stop's setup, because some setups
 * delete or overwrite what it stores. TourDriver moves the engine in fixed steps, so waiting is
 * simulated time, and it notes a missing object or scene instead of stopping the tour.
 */
#include "shell/ScreenTour.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "ads/AdInitializer.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/QELTGameplaySettings.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/TestNetwork.h"
#include "platform/ui/RectTransform.h"
#include "shell/AdScreens.h"
#include "shell/SceneNames.h"
#include "ui/UIViewAnimationEvents.h"

using jam::game::flow::EventManager;
using jam::game::flow::QELTGameplaySettings;
using jam::game::flow::Managers::GameManager;

namespace jam::shell {

namespace {

constexpr float kStep = 1.f / 60.f;
// The clock starts at this moment and the stored times default to it, so a stop sees no time gone
// by unless its setup says otherwise.
const char* kMorning = "2026-12-24T08:00:00Z";

PrefStore& Store() {
    return Engine::Current().Service<PrefStore>();
}

// Any object of that name, shown or not.
Object* Named(const std::string& name) {
    if (Object* o = Object::Find(name)) return o;
    for (auto* rt : Object::FindComponents<RectTransform>())
        if (rt->object().name == name) return &rt->object();
    return nullptr;
}

// The index counts from 0: 99 is level 100. With helpSeen the marks for the four help screens are
// set; without it they are left alone, not cleared.
void Level(int index, bool helpSeen) {
    Store().SetInt("CurrentLevel", index);
    if (helpSeen)
        for (int k = 0; k < 4; ++k) Store().SetInt("HelpShown" + std::to_string(k), 1);
}

void NoLives() {
    Store().SetInt("Lives", 0);
    Store().SetString("LiveConsumedTime", kMorning);
}

template <class Fn>
void WithGame(TourDriver& d, const char* what, Fn fn) {
    if (auto* g = GameManager::Instance.get())
        fn(*g);
    else
        d.Note(std::string("no level is open for ") + what);
}

// A start-up dialogue of the ad settings document, with the texts a document may give.
void StartupDialogue(TourDriver& d, Object* (*build)(Object*)) {
    auto& s = ads::AdInitializer::Shared();
    s.UpdateDialogueText =
        "A new version of Jamboree is ready, with twenty new levels, a faster garage and "
        "smoother cars. Update now to keep your progress and play them first.";
    s.InformationDialogueHeading = "What's new in this update";
    s.InformationDialogueText =
        "Twenty new levels across every board, a daily streak that remembers your best week, "
        "colour-blind symbols on every car and good, and a quieter wheel. Thank you for "
        "playing!";
    build(nullptr);
    d.Wait(1);
}

}  // namespace

// The first part of the path is looked up anywhere, the rest below it: 'GamePauseScreen/Leave'
// finds GamePauseScreen and then its child Leave, which keeps apart buttons of one name on
// different screens. A missing first part gives null.
Object* TourDriver::At(const std::string& path) {
    const size_t slash = path.find('/');
    Object* o = Named(path.substr(0, slash));
    return o && slash != std::string::npos ? o->FindChild(path.substr(slash + 1)) : o;
}

void TourDriver::Wait(double seconds) {
    // Wait(1) takes 60 steps. The small margin stops a sum that rounding left just short of the
    // target from costing one more step.
    for (double t = 0; t < seconds - 1e-9; t += kStep) engine_.Step(kStep);
}

// Press and release go into separate steps, so the engine sees the pointer down for a frame before
// it lifts; a tap thus takes two steps.
void TourDriver::TapAt(Vec2 at) {
    Input& input = engine_.Service<Input>();
    input.PushPointer(PointerEvent::Type::Down, 0, at);
    engine_.Step(kStep);
    input.PushPointer(PointerEvent::Type::Up, 0, at);
    engine_.Step(kStep);
}

void TourDriver::CloseAd() {
    auto* net = sdk::Sdks().testNetwork();
    // The button's place is read again on each try, and the tap repeated at most three times. With
    // no test network or no ad up it does nothing, so scripts can call it just in case.
    for (int tries = 0; net && net->overlayShown() && tries < 3; ++tries) {
        auto box = net->closeButton();
        TapAt({box.cx(), box.cy()});
        Wait(0.3);
    }
}

bool TourDriver::Reach(const std::string& scene, double limit) {
    // The limit is in simulated seconds. A scene already open takes no step, and the name is
    // tested again below because the loop also ends on the limit.
    for (double t = 0; engine_.scenes().activeName() != scene && t < limit; t += kStep)
        engine_.Step(kStep);
    if (engine_.scenes().activeName() == scene) return true;
    Note("the game did not reach " + scene);
    return false;
}

bool TourDriver::Tap(const std::string& path) {
    Object* o = At(path);
    auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt || !o->activeInHierarchy()) {
        Note("'" + path + "' is not on screen to tap");
        return false;
    }
    // The tap goes to the centre of the object on screen, not to the object itself, so a view
    // lying over it can get the pointer instead. True means the tap was sent, not that anything
    // reacted.
    TapAt(rt->ScreenCenter());
    return true;
}

void TourDriver::Key(jam::Key key) {
    Input& input = engine_.Service<Input>();
    input.PushKey(key, true);
    engine_.Step(kStep);
    input.PushKey(key, false);
    engine_.Step(kStep);
}

bool TourDriver::Show(const std::string& path) {
    Object* o = At(path);
    if (!o) {
        Note("no view '" + path + "' in this scene");
        return false;
    }
    o->SetActive(true);
    if (auto* view = o->GetComponent<ui::UIViewAnimationEvents>()) view->Show();
    return true;
}

void StartTourPrefs() {
    // A stop may change the settings for its own view: each starts from the shipped ones.
    QELTGameplaySettings::Reload();
    WallClock::Set(*ParseUtcTime(kMorning));
    // Privacy accepted and a reward time of this morning keep those two dialogues from covering
    // the other stops; the stops that show them delete the key again.
    Store().SetInt("PrivacyPolicy", 1);
    Store().SetString("LastSavedTime", kMorning);
}

std::vector<TourStop> ScreenTour() {
    using D = TourDriver;
    const std::string start = SceneNames::Start, play = SceneNames::Gameplay;
    auto none = [] {};
    auto wait = [](D& d) { d.Wait(2); };
    // The menu as a player reaches it: from the start scene through the loading screen.
    auto menu = [](void (*then)(D&)) {
        // The script is a plain function pointer captured by value, because the returned function
        // runs after this call has ended; scripts passed here therefore cannot capture anything.
        return [then](D& d) {
            if (!d.Reach(SceneNames::MainMenu)) return;
            d.Wait(1.2);
            then(d);
        };
    };
    // Setups can also bring a dialogue up by themselves: Rating stores 20 launches, RatingSystem
    // counts the 21st, which passes its default limit of 6, and the dialogue waits until the menu
    // is open.
    std::vector<TourStop> stops = {
        {"Loading", SceneNames::Loading, none, [](D& d) { d.Wait(1); }},
        {"MainMenu", start, none, menu(wait)},
        {"Privacy", start, [] { Store().DeleteKey("PrivacyPolicy"); }, menu(wait)},
        {"DailyReward", start, [] { Store().DeleteKey("LastSavedTime"); },
         menu([](D& d) { d.Wait(0.5); })},
        // The day's reward claimed: its message says what was given.
        {"DailyRewardClaimed", start, [] { Store().DeleteKey("LastSavedTime"); }, menu([](D& d) {
             d.Wait(0.5);
             d.Tap("ClaimDailyReward");
             d.Wait(0.6);
         })},
        {"Settings", start, none, menu([](D& d) {
             d.Tap("Settings");
             d.Wait(0.6);
         })},
        {"QuitGame", start, none, menu([](D& d) {
             d.Key(jam::Key::Escape);
             d.Wait(0.6);
         })},
        {"RateUsVisit", start, none, menu([](D& d) {
             d.Show("RateUsDialogue");
             d.Wait(0.6);
         })},
        {"Rating", start, [] { Store().SetInt("LaunchedCount", 20); }, menu(wait)},
        {"Wheel", start, none, menu([](D& d) {
             d.Tap("SpinButton");
             d.Wait(0.8);
         })},
        // No free spin left: the wheel offers a video.
        {"WheelVideo", start, [] { Store().SetInt("RouletteSpinnerFreeSpins", 0); }, menu([](D& d) {
             d.Tap("SpinButton");
             d.Wait(0.8);
         })},
        // The fourth day of a streak: three days claimed before it.
        {"DailyRewardStreak", start,
         [] {
             // Index 3 counts from 0. The saved time lies 25 hours before the tour's clock, so a
             // new day has begun since the last claim.
             Store().SetInt("NextDailyRewardToShowIndex", 3);
             Store().SetString("LastSavedTime", "2026-12-23T07:00:00Z");
         },
         menu([](D& d) { d.Wait(0.5); })},
        {"MoreLives", start, NoLives, menu([](D& d) {
             d.Tap("Play");
             d.Wait(0.8);
         })},
        {"LivesFull", start, none, menu([](D& d) {
             d.Tap("LivesBar");
             d.Wait(0.8);
         })},
        {"Information", start, none,
         menu([](D& d) { StartupDialogue(d, BuildInformationDialogue); })},
        {"Update", start, none, menu([](D& d) { StartupDialogue(d, BuildUpdateDialogue); })},
        {"NoInternet", start, none,
         menu([](D& d) { StartupDialogue(d, BuildNoInternetDialogue); })},
        {"NoVideo", start, none, menu([](D& d) { StartupDialogue(d, BuildNoVideoDialogue); })},
        {"LevelSelection", SceneNames::LevelSelection, [] { Level(12, true); }, wait},
        {"Garage", SceneNames::Store, none, wait},
        {"GarageNotEnoughCoins", SceneNames::Store, none,
         [](D& d) {
             d.Wait(1.5);
             d.Tap("NextVehicle");
             d.Wait(0.5);
             d.Tap("BuyVehicle");
             d.Wait(0.6);
         }},
        {"Products", SceneNames::ProductPurchase, none, wait},
        // Rich enough that every price can be paid, and a gift box in hand.
        {"ProductsRich", SceneNames::ProductPurchase,
         [] {
             Store().SetInt("TotalCoins", 123456789);
             Store().SetInt("TotalDiamonds", 98765432);
             Store().SetInt("Product4", 3);
         },
         wait},
        {"AdsTest", SceneNames::AdsTest, none, wait},
        {"AdsTestInterstitial", SceneNames::AdsTest, none,
         [](D& d) {
             d.Wait(1.5);
             d.Tap("LoadInterstitial");
             d.Wait(1);
             d.Tap("ShowInterstitial");
             d.Wait(0.6);
         }},
    };
    // A level of each board kind with its boosters, and each kind's help screen on its first
    // level.
    const struct {
        const char* kind;
        int level, first;
    } kinds[] = {{"Goods", 5, 0}, {"Grid", 8, 4}, {"Cars", 10, 6}, {"Queue", 11, 7}};
    for (const auto& k : kinds) {
        // Copied out of the loop so the setups hold plain numbers; a reference to k would dangle
        // once this function returns.
        const int level = k.level, first = k.first;
        stops.push_back({std::string("Level") + k.kind, play, [level] { Level(level, true); },
                         [](D& d) { d.Wait(4); }});
        stops.push_back({std::string("Help") + k.kind, play, [first] { Level(first, false); },
                         [](D& d) { d.Wait(4); }});
    }
    // The level bar with a three-digit level, its neighbours and its counts: a game whose
    // settings give more levels than ship (the level file is drawn from the later templates).
    stops.push_back({"LevelBar100", play,
                     [] {
                         // Changes the settings shared by the whole game; the Reload in
                         // StartTourPrefs takes it back for the next stop.
                         QELTGameplaySettings::Instance().TotalLevels = 120;
                         Level(99, true);
                     },
                     [](D& d) { d.Wait(4); }});
    // The win and the failures ask for an interstitial; the player closes it.
    auto inLevel = [](void (*then)(D&)) {
        return [then](D& d) {
            // Four seconds let the level open, 1.2 let the ad come up after the script. CloseAd
            // does nothing when none came, so pausing and leaving use the same frame.
            d.Wait(4);
            then(d);
            d.Wait(1.2);
            d.CloseAd();
            d.Wait(0.5);
        };
    };
    auto level5 = [] { Level(5, true); };
    std::vector<TourStop> levelStops = {
        {"Pause", play, level5, inLevel([](D& d) { d.Tap("PauseButton"); })},
        {"LeaveLevel", play, level5, inLevel([](D& d) {
             d.Tap("PauseButton");
             d.Wait(0.5);
             d.Tap("GamePauseScreen/Leave");
         })},
        {"BackToMenu", play, level5, inLevel([](D& d) { d.Key(jam::Key::Escape); })},
        // After a win the card gift comes on every third level reached.
        {"LevelComplete", play, [] { Level(9, true); },
         inLevel([](D&) { EventManager::InvokeOnGameWin(); })},
        {"CardGift", play, level5, inLevel([](D& d) {
             EventManager::InvokeOnGameWin();
             d.Wait(1.5);
             // The gift waits until PromptMayOpen allows it, which it does not while a full-screen
             // ad shows, so the ad is closed here and not just at the end.
             d.CloseAd();
         })},
        // A card picked: the gift's message under the cards.
        {"CardGiftPicked", play, level5, inLevel([](D& d) {
             EventManager::InvokeOnGameWin();
             d.Wait(1.5);
             d.CloseAd();
             d.Wait(0.5);
             d.Tap("ClaimCard1");
             d.Wait(0.8);
         })},
        {"OutOfTime", play, level5,
         inLevel([](D& d) { WithGame(d, "out of time", [](GameManager& g) { g.OnTimeOut(); }); })},
        {"OutOfMoves", play, level5, inLevel([](D& d) {
             WithGame(d, "out of moves", [](GameManager& g) { g.OnMovesFinished(); });
         })},
        {"OutOfSlots", play, level5, inLevel([](D& d) {
             WithGame(d, "out of slots", [](GameManager& g) { g.OnWaitingSlotsFinished(); });
         })},
        {"OutOfExtraSlots", play, level5, inLevel([](D& d) {
             WithGame(d, "out of extra slots",
                      [](GameManager& g) { g.OnExtraWaitingSlotsFinished(); });
         })},
        {"MoreLivesInLevel", play,
         [] {
             Level(5, true);
             Store().SetInt("Lives", 1);
         },
         inLevel([](D& d) {
             WithGame(d, "the lives dialogue", [](GameManager& g) { g.OnTimeOut(); });
             d.Wait(1.2);
             d.CloseAd();
             // The level is entered with one life and the lives are taken away just before Retry,
             // so that Retry has none to spend.
             NoLives();
             d.Tap("GameFailScreenOutOfTime/Retry");
         })},
    };
    stops.insert(stops.end(), levelStops.begin(), levelStops.end());
    return stops;
}

std::vector<TourStop> BoardTour(const std::string& assetsDir) {
    // Registered first, so that the kinds are known when KindOfLevel runs below.
    game::RegisterBuiltInLevelKinds();
    std::vector<TourStop> stops;
    for (int n : game::LevelFileNumbers(assetsDir)) {
        // The file is read here just to name the stop; one whose kind is not recognised still gets
        // a stop, named Unknown, and the error text is dropped.
        std::ifstream file(assetsDir + "/" + game::LevelFileName(n));
        std::stringstream text;
        text << file.rdbuf();
        std::string error, kind = "Unknown";
        if (const game::LevelKind* k = game::KindOfLevel(text.str(), error)) kind = k->name;
        // toupper takes values in the unsigned char range, hence the casts. File 8 with a kind
        // named 'grid' becomes 'Board8Grid'.
        kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
        stops.push_back({"Board" + std::to_string(n) + kind, SceneNames::Gameplay,
                         [n] { Level(n, true); }, [](TourDriver& d) { d.Wait(3); }});
    }
    return stops;
}

}  // namespace jam::shell
