/*
 * Checks that choices made on the settings screen are stored, take effect on the mixer, the
 * device, the menu and a board, and still hold in other scenes and after a restart. Most tests
 * find objects by path, tap them, and read the result back from the preferences, the mixer, the
 * device or a component. SettingsTest starts each test in the main menu. After Restart the game
 * has to be registered and a scene loaded again before anything can be looked up. The tests built
 * directly on EngineTest cover the alternative quality pickers, the volume sliders and the start
 * of the music, creating or loading just what they need.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ads/MediationManager.h"
#include "game/flow/EventManager.h"
#include "game/flow/VibrationManager.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayground.h"
#include "game/look/ColorBlindMode.h"
#include "harness/DailyRewardState.h"
#include "harness/Harness.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/device/Device.h"
#include "platform/device/Paths.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEffects.h"
#include "shell/ButtonClickSound.h"
#include "shell/ColorThemes.h"
#include "shell/Game.h"
#include "shell/GameSounds.h"
#include "shell/QualityPickers.h"
#include "shell/SceneNames.h"
#include "shell/SettingsScreenManager.h"
#include "shell/VolumeSliders.h"

using jam::shell::BackgroundMusicVolume;
using jam::shell::ButtonClickSound;
namespace ColorThemes = jam::shell::ColorThemes;
using jam::shell::EffectsVolume;
namespace GameSounds = jam::shell::GameSounds;
using jam::shell::QualitySettingsDropDown;
using jam::shell::QualitySettingsToggleGroup;
namespace SceneNames = jam::shell::SceneNames;
using jam::shell::SettingsScreenManager;

namespace {

using jam::Object;
using jam::test::EngineTest;

float Db(const char* parameter) {
    // A start value that no check expects: if the parameter is not filled in, 1234 comes back and
    // the comparison fails.
    float v = 1234;
    jam::GetAudioMixer().GetFloat(parameter, &v);
    return v;
}

class SettingsTest : public EngineTest {
protected:
    SettingsTest() { Boot(); }
    // Kept apart from the constructor because a test calls it again after Restart, which leaves
    // the preferences but not the registered scenes.
    void Boot() {
        jam::test::DailyRewardAlreadyClaimed();
        jam::shell::RegisterGame(engine());
        // A player who has accepted the privacy notice: it would cover the settings button.
        jam::Prefs::SetInt("PrivacyPolicy", 1);
        engine().scenes().LoadScene(SceneNames::MainMenu);
        Step(2);
    }
    void TapSwitch(const char* name) {
        // Leaves only this helper on failure, but keeps the tap below from following a null
        // pointer.
        ASSERT_NE(Switch(name), nullptr) << name;
        Tap(&Switch(name)->object());
    }
    jam::Toggle* Switch(const char* name) {
        // Find sees active objects only, so this gives null while the settings screen is closed as
        // well as for an unknown name.
        Object* o = Object::Find(std::string("MainMenuCanvas/SettingsScreen/Panel/") + name);
        return o ? o->GetComponent<jam::Toggle>() : nullptr;
    }
    void OpenSettings() {
        // Gives the menu's cover time to clear, as it would otherwise take the tap.
        StepSeconds(1);
        Tap(Object::Find("Settings"));
        ASSERT_NE(Object::Find("SettingsScreen"), nullptr);
    }
};

TEST_F(SettingsTest, AFreshInstallStoresTheDefaultsAndPlaysAtFullLevel) {
    // The default of -1 tells a stored 0 from a key that was never written, which matters for the
    // two settings below that start at 0.
    EXPECT_EQ(jam::Prefs::GetInt("Sound", -1), 1);
    EXPECT_EQ(jam::Prefs::GetInt("Effect", -1), 1);
    EXPECT_EQ(jam::Prefs::GetInt("Vibrate", -1), 0);
    EXPECT_EQ(jam::Prefs::GetInt("Quality", -1), 0);
    EXPECT_EQ(Db("MusicVolume"), 0.f);
    EXPECT_EQ(Db("EffectsVolume"), 0.f);
    // Vibration starts switched off, so even the pulse with which the main menu greets must be
    // absent.
    EXPECT_TRUE(jam::Device::Vibrations().empty());
}

TEST_F(SettingsTest, SwitchesOnTheScreenMuteTheMixerAndStayOffInOtherScenesAndAfterARestart) {
    OpenSettings();
    TapSwitch("Music");
    TapSwitch("Effects");
    EXPECT_EQ(jam::Prefs::GetInt("Sound"), 0);
    EXPECT_EQ(jam::Prefs::GetInt("Effect"), 0);
    EXPECT_EQ(Db("MusicVolume"), -80.f);
    EXPECT_EQ(Db("EffectsVolume"), -80.f);
    // A click is routed under the effects level, so it is silent too.
    EXPECT_EQ(jam::GetAudioMixer().GroupGain("UI"), 0.f);

    engine().scenes().LoadScene(SceneNames::Store);
    Step(3);
    // The new scene must not bring the level back up when it applies the settings.
    EXPECT_EQ(Db("MusicVolume"), -80.f);

    Step();
    Restart();
    Boot();
    EXPECT_EQ(jam::Prefs::GetInt("Sound"), 0);
    EXPECT_EQ(Db("MusicVolume"), -80.f);
    EXPECT_EQ(Db("EffectsVolume"), -80.f);
    OpenSettings();
    // Stops the test here if the screen did not open, before the switches are dereferenced.
    ASSERT_NE(Switch("Music"), nullptr);
    EXPECT_FALSE(Switch("Music")->isOn());
    EXPECT_FALSE(Switch("Effects")->isOn());
}

TEST_F(SettingsTest, RateAndPrivacyOnTheSettingsScreenOpenWhatTheMainMenusButtonsOpen) {
    StepSeconds(1);
    // A reference to the device's own list, so its size grows with each tap and openedBy can
    // compare before and after.
    const auto& opened = jam::Device::OpenedURLs();
    auto openedBy = [&](const char* path) {
        const size_t before = opened.size();
        Tap(Object::Find(path));
        Step();
        // Exactly one new address counts. A button that opens nothing and one that opens two pages
        // both give "<nothing>".
        return opened.size() == before + 1 ? opened.back() : std::string("<nothing>");
    };
    const std::string rate = openedBy("MainMenuCanvas/Safe/RateUs");
    const std::string privacy = openedBy("MainMenuCanvas/Safe/PrivacyPolicy");
    // Needed before the comparisons below: two dead buttons would both give "<nothing>" and pass
    // as equal.
    ASSERT_NE(rate, "<nothing>");
    ASSERT_NE(privacy, "<nothing>");
    OpenSettings();
    StepSeconds(0.5);
    EXPECT_EQ(openedBy("MainMenuCanvas/SettingsScreen/Panel/RateSettings"), rate);
    EXPECT_EQ(openedBy("MainMenuCanvas/SettingsScreen/Panel/PrivacySettings"), privacy);
}

// An open picker's list stays on the settings panel and covers none of its switches.
TEST_F(SettingsTest, ThePickersListsStayOnThePanelAndCoverNoSwitch) {
    OpenSettings();
    StepSeconds(0.5);
    Object* panel = Object::Find("MainMenuCanvas/SettingsScreen/Panel");
    ASSERT_NE(panel, nullptr);
    const jam::Rect inside = panel->GetComponent<jam::RectTransform>()->GetScreenRect();
    // Strict comparisons, so rectangles that only touch do not overlap: with a from 0 to 10 and b
    // from 10 to 20, b.x < a.x + a.w is 10 < 10 and the result is false.
    auto overlap = [](const jam::Rect& a, const jam::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const char* name : {"Quality", "Theme"}) {
        auto* picker = panel->FindChild(name)->GetComponent<jam::Dropdown>();
        Tap(&picker->object());
        Step();
        ASSERT_TRUE(picker->IsExpanded()) << name;
        const jam::Rect list =
            picker->list()->GetComponentInChildren<jam::RectTransform>()->GetScreenRect();
        // Only the top and bottom are compared with the panel, since a list grows in height with
        // its options.
        EXPECT_GE(list.y, inside.y) << name;
        EXPECT_LE(list.y + list.h, inside.y + inside.h) << name;
        for (const char* sw : {"Music", "Effects", "Vibration", "ColorBlind"})
            EXPECT_FALSE(
                overlap(list, Switch(sw)->GetComponent<jam::RectTransform>()->GetScreenRect()))
                << name << " covers " << sw;
        EXPECT_EQ(picker->object().FindChild("Arrow")->GetComponent<jam::Text>()->text, "\u25BC");
        // The list has to be gone before the next round, or it could lie over the next picker and
        // take its tap.
        Tap(&picker->object());  // closes it again
        Step();
    }
}

// Each graphics level changes what the player sees: the confetti over a won level (how many
// flakes, and whether they fall), the band of light across Play, the dialogues' shadows, and at
// Ultra the frame rate. The level is picked on the settings screen.
TEST_F(SettingsTest, EachGraphicsLevelChangesWhatThePlayerSees) {
    jam::Prefs::SetInt("RatingSystemDisabled", 1);  // no visit prompt over the menu
    jam::Prefs::SetInt("HelpShown0", 1);            // nor the first level's help
    // What one level looks like to the player. The defaulted comparison covers all five values, so
    // two levels count as different as soon as one of them differs.
    struct Seen {
        int flakes;
        bool falls, shine, shadow;
        int fps;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // A shown object by its name (or path), or the test stops.
    auto at = [](const std::string& name) {
        Object* o = Object::Find(name);
        EXPECT_NE(o, nullptr) << name;
        // An ASSERT cannot be used in a function that returns a value, so the test is stopped by
        // an exception, which gtest reports as a failure.
        if (!o) throw std::runtime_error(name + " is not shown");
        return o;
    };
    for (int level = 0; level < jam::Device::QualityLevelCount(); ++level) {
        SCOPED_TRACE(level);
        OpenSettings();
        StepSeconds(0.5);
        Tap(at("MainMenuCanvas/SettingsScreen/Panel/Quality"));
        Step();
        Tap(at("Item " + std::to_string(level)));
        Step();
        EXPECT_EQ(jam::Prefs::GetInt("Quality"), level);
        // The panel is closed first because the next checks and taps concern the menu behind it.
        Tap(at("MainMenuCanvas/SettingsScreen/Panel/Close"));
        StepSeconds(0.5);
        // The braces set the flake count to zero, which the loop further down adds to.
        Seen s{};
        s.fps = jam::Device::TargetFrameRate();
        auto* shine = at("Play")->GetComponent<jam::UiShiny>();
        // A missing effect and a disabled one count the same, as the player sees no shine in
        // either case.
        s.shine = shine && shine->enabled();
        Tap(at("Quit"));
        StepSeconds(0.3);
        Object* panel = at("ExitDialogue")->FindChild("Panel");
        ASSERT_NE(panel, nullptr);
        auto* shadow = panel->GetComponent<jam::UiSoftShadow>();
        s.shadow = shadow && shadow->enabled();
        Tap(at("ExitNo"));
        StepSeconds(0.3);

        jam::Prefs::SetInt("CurrentLevel", 0);  // the first level each time, won again
        engine().scenes().LoadScene(SceneNames::Gameplay);
        StepSeconds(2);
        // The win is announced directly instead of being played, which brings up the win screen
        // and its confetti.
        jam::game::flow::EventManager::InvokeOnGameWin();
        StepSeconds(0.2);
        Object* confetti = at("Confetti");
        // Counts active children only, so flakes that exist but are switched off at a lower level
        // are left out.
        for (int i = 0; i < confetti->childCount(); ++i)
            s.flakes += confetti->GetChild(i)->activeSelf() ? 1 : 0;
        auto* flake = confetti->GetChild(0)->GetComponent<jam::RectTransform>();
        const float y = flake->anchoredPosition.y;
        StepSeconds(0.3);
        // The first flake's height is read twice, 0.3 s apart; any change at all counts as
        // falling.
        s.falls = flake->anchoredPosition.y != y;
        seen.push_back(s);
        StepSeconds(2);
        // The win's interstitial goes with the back key, then HOME leads to the menu.
        if (jam::ads::MediationManager::AnyFullScreenAdShowing()) {
            // Press and release are sent with a step between them, so that the key is down for a
            // whole frame.
            jam::GetInput().PushKey(jam::Key::Escape, true);
            Step();
            jam::GetInput().PushKey(jam::Key::Escape, false);
            StepSeconds(0.5);
        }
        Tap(at("HomeButton"));
        // Leaves time to get back to the main menu, where the next round starts with OpenSettings.
        StepSeconds(2);
    }
    // Neighbouring rows differ in at least one value: falling from row 0 to 1, 40 to 60 flakes
    // from 1 to 2, the shine from 2 to 3, flakes and shadow from 3 to 4, flakes and frame rate
    // from 4 to 5.
    const std::vector<Seen> expected = {{40, false, false, false, 60}, {40, true, false, false, 60},
                                        {60, true, false, false, 60},  {60, true, true, false, 60},
                                        {90, true, true, true, 60},    {130, true, true, true, -1}};
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].flakes, expected[i].flakes) << i;
        EXPECT_EQ(seen[i].falls, expected[i].falls) << i;
        EXPECT_EQ(seen[i].shine, expected[i].shine) << i;
        EXPECT_EQ(seen[i].shadow, expected[i].shadow) << i;
        EXPECT_EQ(seen[i].fps, expected[i].fps) << i;
        if (i > 0) {
            EXPECT_FALSE(seen[i] == seen[i - 1]) << "levels " << i - 1 << " and " << i;
        }
    }
    // Ultra's frame rate holds after a restart, past the ad start-up's own frame rate.
    Restart();
    jam::shell::RegisterGame(engine());
    engine().scenes().LoadScene(SceneNames::MainMenu);
    StepSeconds(1);
    // Shows that the ad start-up has already run and set its frame rate; without it, the -1 below
    // might merely not have been overwritten yet.
    EXPECT_TRUE(log_.Contains("Initializing Frame Rate"));
    EXPECT_EQ(jam::Device::TargetFrameRate(), -1);
}

TEST_F(SettingsTest, SwitchingVibrationOnVibratesOnceAndApplyingSavedSettingsNever) {
    OpenSettings();
    TapSwitch("Vibration");
    EXPECT_EQ(jam::Prefs::GetInt("Vibrate"), 1);
    EXPECT_EQ(jam::Device::Vibrations(), std::vector<int>{75});
    // Applying the stored settings goes over the vibration switch too, which is on by now, and
    // must not pulse. The list is compared as a whole below, so a second pulse would show as a
    // second entry.
    SettingsScreenManager::Instance->ApplySavedSettings();
    engine().scenes().LoadScene(SceneNames::LevelSelection);
    Step(3);
    EXPECT_EQ(jam::Device::Vibrations(), std::vector<int>{75});
    // After a restart, in a scene other than the main menu (which greets with one pulse).
    Restart();
    jam::shell::RegisterGame(engine());
    engine().scenes().LoadScene(SceneNames::LevelSelection);
    Step(2);
    EXPECT_TRUE(jam::Device::Vibrations().empty());
    // The setting is still on, so the empty list above means that it was applied silently, not
    // that it was lost.
    EXPECT_TRUE(SettingsScreenManager::GetVibrate());
}

TEST_F(SettingsTest, TheQualityPickerAppliesItsLevelAndAStoredLevelOutOfRangeIsClamped) {
    OpenSettings();
    auto* quality =
        Object::Find("MainMenuCanvas/SettingsScreen/Panel/Quality")->GetComponent<jam::Dropdown>();
    // Takes effect within the call: the preference and the device are checked without a step.
    quality->SetValue(2);
    EXPECT_EQ(jam::Prefs::GetInt("Quality"), 2);
    EXPECT_EQ(jam::Device::GetQualityLevel(), 2);

    // Written past the picker, as a damaged or older store might hold it. The loading of the next
    // scene is what applies it.
    jam::Prefs::SetInt("Quality", 99);
    engine().scenes().LoadScene(SceneNames::Store);
    Step(3);
    int top = jam::Device::QualityLevelCount() - 1;
    EXPECT_EQ(jam::Device::GetQualityLevel(), top);
    EXPECT_EQ(SettingsScreenManager::GetQualitySettings(), top);
    // The clamped level is also written back, so 99 does not stay in the store. With six levels,
    // top is 5.
    EXPECT_EQ(jam::Prefs::GetInt("Quality"), top);
}

TEST_F(EngineTest, AlternativeQualityPickersUseTheirOwnKeyAndStartAtLevelOne) {
    // Set to 0 so that a picker writing to this key by mistake would be noticed at the end of the
    // block.
    jam::Prefs::SetInt("Quality", 0);
    auto* d = Object::Create("Picker")->AddComponent<jam::Dropdown>();
    d->AddOptions(jam::Device::QualityNames());
    d->object().AddComponent<QualitySettingsDropDown>();
    Step();
    // Nothing was stored under this key, and the picker starts at level 1, not at the first entry
    // of its list.
    EXPECT_EQ(jam::Prefs::GetInt("QualityLevel"), 1);
    EXPECT_EQ(jam::Device::GetQualityLevel(), 1);
    EXPECT_EQ(jam::Prefs::GetInt("Quality"), 0);

    auto* row = Object::Create("Row")->AddComponent<QualitySettingsToggleGroup>();
    for (int i = 0; i < 3; ++i)
        row->AllToggles.emplace_back(
            Object::Create("T", &row->object())->AddComponent<jam::Toggle>());
    // Stored before the step in which the row starts, so the row has to pick its third toggle from
    // the preference.
    jam::Prefs::SetInt("QualityLevel", 2);
    Step();
    EXPECT_EQ(row->GetSelectedToggleIndex(), 2);
    EXPECT_EQ(jam::Device::GetQualityLevel(), 2);
    // With no toggle on, nothing is stored or applied.
    for (auto& t : row->AllToggles) t->SetIsOnWithoutNotify(false);
    // The toggles were switched off without notifying the row, so this call is where it finds none
    // selected. The 2 stored earlier has to survive.
    row->SetValue();
    EXPECT_EQ(jam::Prefs::GetInt("QualityLevel"), 2);
}

TEST_F(EngineTest, VolumeSlidersStoreAndApplyTheirLevelAndASliderlessOneReappliesTheStoredValue) {
    jam::shell::RegisterGame(engine());
    jam::Prefs::SetFloat("EffectsVolume", -12.f);
    // Has no slider assigned, so the stored -12 is the one source for the level checked below.
    auto* fx = Object::Create("Fx")->AddComponent<EffectsVolume>();
    Step();
    EXPECT_EQ(Db("EffectsVolume"), -12.f);
    (void)fx;
    auto* music = Object::Create("Music")->AddComponent<BackgroundMusicVolume>();
    auto* slider = music->object().AddComponent<jam::Slider>();
    // The range is in decibels, the unit in which the value is stored and handed to the mixer
    // without conversion.
    slider->minValue = -80;
    slider->maxValue = 0;
    music->Slide = slider;
    Step();
    // Moves the slider silently, so that the explicit SetValue call alone accounts for what is
    // stored and heard.
    slider->SetValueWithoutNotify(-30);
    music->SetValue();
    // The preference key and the mixer parameter have different names here, whereas the effects
    // use "EffectsVolume" for both.
    EXPECT_EQ(jam::Prefs::GetFloat("BackgroundMusicVolume"), -30.f);
    EXPECT_EQ(Db("MusicVolume"), -30.f);
    music->ResetToDefault();
    EXPECT_EQ(Db("MusicVolume"), 0.f);
}

// The click of a button that closes its own dialogue is heard to its end: the press switches
// the button's source off within the same click.
TEST_F(SettingsTest, ButtonsThatCloseTheirOwnDialogueStillClick) {
    auto device = std::make_unique<jam::NullAudioDevice>();
    // Ownership moves to Audio in the next line; this pointer stays usable only as long as that
    // device is in use.
    auto* dev = device.get();
    jam::Audio::UseDevice(std::move(device));
    // With the music silenced, what Render returns further down can be put down to the click.
    jam::GetAudioMixer().SetFloat("MusicVolume", jam::AudioMixer::kSilenceDb);
    StepSeconds(1);
    struct Case {
        const char* open;  // what brings the dialogue up
        const char* button;
    } cases[] = {{"MainMenuCanvas/Safe/Quit", "ExitDialogue/ExitNo"},
                 {"MainMenuCanvas/Safe/LivesBar", "FullLivesDialogue/CloseLives"},
                 {"DailyRewardSlot/DailyRewardButton", "DailyRewardDialogue/CloseDailyReward"}};
    auto at = [](const std::string& path) {
        const size_t slash = path.find('/');
        Object* o = Object::Find(path.substr(0, slash));
        // Splits at the first slash only: "MainMenuCanvas/Safe/Quit" becomes
        // Find("MainMenuCanvas") and FindChild("Safe/Quit"). A path without a slash is looked up
        // whole. The child found this way may be inactive, hence the activeInHierarchy check in
        // the loop.
        return o && slash != std::string::npos ? o->FindChild(path.substr(slash + 1)) : o;
    };
    for (const Case& c : cases) {
        Tap(at(c.open));
        StepSeconds(0.5);
        Object* button = at(c.button);
        ASSERT_TRUE(button && button->activeInHierarchy()) << c.button;
        // Cleared after the dialogue has opened, so that the tap which opened it does not add to
        // the one play expected below.
        dev->ClearPlays();
        log_.Clear();
        // Becomes null if the tap destroys the button, so the check after it works whether the
        // dialogue is destroyed or just hidden.
        jam::Ref<Object> pressed(button);
        Tap(button);
        EXPECT_TRUE(!pressed || !pressed->activeInHierarchy()) << c.button << " stays up";
        ASSERT_EQ(dev->plays().size(), 1u) << c.button << log_.Joined();
        EXPECT_EQ(dev->plays()[0].clip, "Click");
        EXPECT_EQ(dev->plays()[0].group, "UI");
        // Still sounding after the dialogue went.
        std::vector<float> mix = dev->Render(512);
        EXPECT_GT(*std::max_element(mix.begin(), mix.end()), 0.01f) << c.button;
        EXPECT_FALSE(log_.Contains("ignored while the source is disabled")) << log_.Joined();
        // Lets the click run out and the screen settle before the next dialogue is opened.
        StepSeconds(1);
    }
}

TEST_F(EngineTest, TheFirstScreenStartsTheMusicWithoutWaitingAndTheWorkerMakesItWhole) {
    auto device = std::make_unique<jam::NullAudioDevice>();
    auto* dev = device.get();
    jam::Audio::UseDevice(std::move(device));
    jam::shell::RegisterGame(engine());
    engine().scenes().LoadScene(jam::shell::StartScene());
    // A single step: the music has to be playing in the first frame, whether or not all its
    // samples exist yet.
    Step();
    auto* music = Object::Find("BackgroundMusic")->GetComponent<jam::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    // Compares the clip itself, so the source must play the shared loop that the worker completes
    // and not a copy.
    EXPECT_EQ(music->clip(), GameSounds::MusicLoop());
    ASSERT_FALSE(dev->plays().empty());
    EXPECT_EQ(dev->plays()[0].clip, "Music");

    GameSounds::MakeMusicNow();  // waits for the worker if it is on it
    auto clip = GameSounds::MusicLoop();
    ASSERT_TRUE(clip->ready());
    ASSERT_EQ(static_cast<int>(clip->samples().size()), clip->sampleCount());
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
    // The loudest sample, positive or negative, has to sit at exactly half of full scale.
    EXPECT_FLOAT_EQ(peak, 0.5f);
    // 32 * 60 / 112 is about 17.14 s. The float divisor keeps the result from being cut to 17.
    EXPECT_NEAR(clip->length(), 32 * 60 / 112.f, 1e-3f);  // 32 beats at 112 bpm
}

TEST_F(SettingsTest, AThemePickedOnTheSettingsScreenColoursTheBackdropNowAndAfterARestart) {
    // Looks the image up on each call, because the restart below replaces the menu and its
    // objects.
    auto background = [] {
        return Object::Find("MainMenuCanvas/Background")->GetComponent<jam::Image>()->color;
    };
    const auto& night = ColorThemes::All()[0].Block.MainColor;
    EXPECT_EQ(background().r, night.r);
    EXPECT_EQ(background().b, night.b);

    OpenSettings();
    auto* theme =
        Object::Find("MainMenuCanvas/SettingsScreen/Panel/Theme")->GetComponent<jam::Dropdown>();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->value(), 0);
    theme->SetValue(2);
    Step();
    // This reference is read again after the restart, so the list behind All() has to outlive the
    // engine.
    const auto& picked = ColorThemes::All()[2].Block;
    EXPECT_EQ(jam::Prefs::GetInt("UIThemeIndex"), 2);
    EXPECT_EQ(background().r, picked.MainColor.r);
    EXPECT_EQ(background().g, picked.MainColor.g);
    // The glow takes the theme's secondary colour, which shows that the theme reaches more than
    // the backdrop.
    auto* glow = Object::Find("MainMenuCanvas/Glow A")->GetComponent<jam::Image>();
    EXPECT_EQ(glow->color.b, picked.SecondaryColor.b);

    Restart();
    Boot();
    EXPECT_EQ(background().r, picked.MainColor.r);
    EXPECT_EQ(background().b, picked.MainColor.b);
    OpenSettings();
    EXPECT_EQ(Object::Find("MainMenuCanvas/SettingsScreen/Panel/Theme")
                  ->GetComponent<jam::Dropdown>()
                  ->value(),
              2);

    // A stored index past the list reads as the first theme.
    jam::Prefs::SetInt("UIThemeIndex", 99);
    // Unlike the quality level, which is clamped to the highest, an index out of range here goes
    // back to 0.
    EXPECT_EQ(ColorThemes::StoredIndex(), 0);
}

TEST_F(SettingsTest, TheColourBlindSwitchShowsSymbolsOnABoardAlreadyOnScreenAndIsKept) {
    // A goods board in the scene behind the settings screen.
    jam::game::RegisterBuiltInLevelKinds();
    std::ifstream in(jam::Paths::ApplicationDataPath() + "/" + jam::game::LevelFileName(1));
    std::stringstream text;
    text << in.rdbuf();
    Object* board = jam::game::LevelPlayground::Open(text.str(), "Board");
    ASSERT_NE(board, nullptr);
    // Counts the symbols as shown and hidden: a board with 30 of them gives (0, 30) with the mode
    // off and (30, 0) with it on.
    auto shown = [board] {
        int on = 0, off = 0;
        for (auto* s : board->GetComponentsInChildren<jam::game::look::ColorSymbol>())
            (s->sprite->isActiveAndEnabled() ? on : off)++;
        return std::pair{on, off};
    };
    OpenSettings();
    ASSERT_NE(Switch("ColorBlind"), nullptr);
    EXPECT_FALSE(Switch("ColorBlind")->isOn());
    EXPECT_EQ(shown().first, 0);
    // Makes sure that the board has symbols at all; without any, the zero above would prove
    // nothing.
    EXPECT_GT(shown().second, 0);

    TapSwitch("ColorBlind");  // the board shows its symbols in the frame of the tap
    EXPECT_EQ(jam::Prefs::GetInt("ColorBlindMode"), 1);
    EXPECT_GT(shown().first, 0);
    EXPECT_EQ(shown().second, 0);

    Restart();
    // The board went with the restart, so from here on only the switch and its stored value are
    // checked.
    Boot();
    OpenSettings();
    EXPECT_TRUE(Switch("ColorBlind")->isOn());
    TapSwitch("ColorBlind");
    EXPECT_EQ(jam::Prefs::GetInt("ColorBlindMode"), 0);
}

}  // namespace
