#include <gtest/gtest.h>

#include "harness/DailyRewardState.h"
#include "harness/Harness.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/SkyMaterial.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ColorThemes.h"
#include "shell/Game.h"
#include "shell/SceneNames.h"
#include "shell/UiKit.h"

namespace {

using jam::Object;
namespace ColorThemes = jam::shell::ColorThemes;
namespace SceneNames = jam::shell::SceneNames;

class ThemeAcrossScreensTest : public jam::test::EngineTest {
protected:
    ThemeAcrossScreensTest() {
        jam::test::DailyRewardAlreadyClaimed();
        jam::shell::RegisterGame(engine());
        jam::Prefs::SetInt("PrivacyPolicy", 1);
    }
    void Open(const std::string& scene) {
        engine().scenes().LoadScene(scene);
        Step(3);
    }
    static jam::Color ImageOf(const char* path) {
        Object* o = Object::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<jam::Image>()->color : jam::Color::Clear();
    }
    static jam::Color TextOf(const char* path) {
        Object* o = Object::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<jam::Text>()->color : jam::Color::Clear();
    }
};

// The theme's colours reach the pills, small buttons, labels and panels of every menu screen,
// and the first theme is exactly the game's original look.
TEST_F(ThemeAcrossScreensTest, APickedThemeColoursPanelsPillsAndLabelsOnEveryMenuScreen) {
    for (int index : {0, 3}) {
        SCOPED_TRACE(index);
        ColorThemes::Store(index);
        const auto& t = ColorThemes::All()[static_cast<size_t>(index)].Block;
        Open(SceneNames::MainMenu);
        EXPECT_EQ(ImageOf("MainMenuCanvas/Safe/Coins"), t.SecondaryColor);
        EXPECT_EQ(TextOf("MainMenuCanvas/Safe/Coins/Count"), t.TextColor);
        auto* lives = Object::Find("LivesBar")->GetComponent<jam::Button>();
        EXPECT_EQ(lives->colors.normalColor, t.SecondaryColor);
        EXPECT_EQ(lives->colors.pressedColor, t.MainColor);
        EXPECT_EQ(Object::Find("LivesBar")->FindChild("Full")->GetComponent<jam::Text>()->color,
                  t.TextColor);
        auto* rate = Object::Find("MainMenuCanvas/Safe/RateUs")->GetComponent<jam::Button>();
        EXPECT_EQ(rate->colors.normalColor, t.SecondaryColor);
        Object::Find("MainMenuCanvas")->FindChild("SettingsScreen")->SetActive(true);
        Step();
        EXPECT_EQ(TextOf("MainMenuCanvas/SettingsScreen/Panel/Music Label"), t.SecondaryTextColor);

        Open(SceneNames::LevelSelection);
        EXPECT_EQ(ImageOf("LevelSelectionCanvas/Background"), t.MainColor);
        EXPECT_EQ(ImageOf("LevelSelectionCanvas/Safe/LevelList"), t.SecondaryColor);
    }
    // The original look, colour for colour.
    const auto& night = ColorThemes::All()[0].Block;
    EXPECT_EQ(night.SecondaryColor, jam::shell::UiKit::Palette::Deep);
    EXPECT_EQ(night.TextColor, jam::shell::UiKit::Palette::Light);
    EXPECT_EQ(night.SecondaryTextColor, jam::shell::UiKit::Palette::Ink);
}

TEST_F(ThemeAcrossScreensTest, TheMenuSkyKeepsTurningFromScreenToScreen) {
    Open(SceneNames::MainMenu);
    StepSeconds(5);
    float before = jam::GetSky().GetFloat("_Rotation");
    EXPECT_NEAR(before, 5, 0.2f);  // a degree a second
    jam::Vec2 rest{-460, 700};
    auto* glow = Object::Find("MainMenuCanvas/Glow A")->GetComponent<jam::RectTransform>();
    EXPECT_GT(glow->anchoredPosition.y, rest.y);  // turned clockwise: the top-left glow rises

    Open(SceneNames::LevelSelection);
    EXPECT_GE(jam::GetSky().GetFloat("_Rotation"), before);
}

}  // namespace
