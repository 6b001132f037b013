/*
 * Checks that the stored colour theme reaches the menu screens, and that the sky keeps its
 * rotation between them. The theme tests store an index first and load a scene after, then compare
 * the live images, labels and buttons with that theme's colour block. One test looks at named
 * objects under two themes; another walks the object tree of four screens under every theme,
 * measuring label contrast and checking button shadows. The sky test compares a rotation value
 * before and after a scene change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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
#include "ui/ColorTheme.h"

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
    // A missing object is reported here and yields the clear colour, so the test goes on to its
    // other checks instead of dereferencing null.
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
        // Stored before the scene is loaded, so the screen comes up in this theme.
        ColorThemes::Store(index);
        const auto& t = ColorThemes::All()[static_cast<size_t>(index)].Block;
        Open(SceneNames::MainMenu);
        EXPECT_EQ(ImageOf("MainMenuCanvas/Safe/Coins"), t.SecondaryColor);
        EXPECT_EQ(TextOf("MainMenuCanvas/Safe/Coins/Count"), t.TextColor);
        auto* lives = Object::Find("LivesBar")->GetComponent<jam::Button>();
        // A button keeps a colour for each state, so the theme is checked in the button's own
        // colour set: secondary at rest, main while pressed.
        EXPECT_EQ(lives->colors.normalColor, t.SecondaryColor);
        EXPECT_EQ(lives->colors.pressedColor, t.MainColor);
        EXPECT_EQ(Object::Find("LivesBar")->FindChild("Full")->GetComponent<jam::Text>()->color,
                  t.TextColor);
        auto* rate = Object::Find("MainMenuCanvas/Safe/RateUs")->GetComponent<jam::Button>();
        EXPECT_EQ(rate->colors.normalColor, t.SecondaryColor);
        // Switched on directly rather than through its menu button; the frame after it lets the
        // screen start up before its label is read.
        Object::Find("MainMenuCanvas")->FindChild("SettingsScreen")->SetActive(true);
        Step();
        EXPECT_EQ(TextOf("MainMenuCanvas/SettingsScreen/Panel/Music Label"), t.SecondaryTextColor);

        Open(SceneNames::LevelSelection);
        EXPECT_EQ(ImageOf("LevelSelectionCanvas/Background"), t.MainColor);
        EXPECT_EQ(ImageOf("LevelSelectionCanvas/Safe/LevelList"), t.SecondaryColor);
    }
    // The original look, colour for colour.
    const auto& night = ColorThemes::All()[0].Block;
    // Compared with the fixed palette constants, because the checks above would still pass if the
    // first theme's own values were changed.
    EXPECT_EQ(night.SecondaryColor, jam::shell::UiKit::Palette::Deep);
    EXPECT_EQ(night.TextColor, jam::shell::UiKit::Palette::Light);
    EXPECT_EQ(night.SecondaryTextColor, jam::shell::UiKit::Palette::Ink);
}

// WCAG's contrast ratio of two colours.
double Contrast(jam::Color a, jam::Color b) {
    // Relative luminance: each channel, from 0 to 1, is made linear and then weighted. The weights
    // add up to 1, so white gives 1 and black 0. Alpha plays no part.
    auto lum = [](jam::Color c) {
        auto ch = [](float v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch(c.r) + 0.7152 * ch(c.g) + 0.0722 * ch(c.b);
    };
    const double la = lum(a), lb = lum(b);
    // Lighter over darker, so the order of the arguments does not matter. Black on white gives
    // 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// In every theme, on every menu screen: each label that sits on a panel, pill or button in the
// theme's secondary colour reads against it (4.5:1), every small themed button (the social
// pages too) takes the theme, and its shadow follows the theme instead of staying navy.
TEST_F(ThemeAcrossScreensTest, EveryThemeKeepsItsLabelsReadableAndItsButtonsAndShadowsThemed) {
    for (int index = 0; index < static_cast<int>(ColorThemes::All().size()); ++index) {
        ColorThemes::Store(index);
        const auto& t = ColorThemes::All()[static_cast<size_t>(index)].Block;
        for (const std::string& scene : {SceneNames::MainMenu, SceneNames::LevelSelection,
                                         SceneNames::Store, SceneNames::ProductPurchase}) {
            Open(scene);
            SCOPED_TRACE(ColorThemes::All()[static_cast<size_t>(index)].Name + " " + scene);
            for (auto& root : engine().scenes().active().roots()) {
                // In drawing order: each label against what was drawn last where it stands.
                std::vector<jam::Image*> drawn;
                // Visits a parent before its children and siblings in order, so the list grows
                // from back to front. A std::function is used because the lambda calls itself.
                std::function<void(Object*)> walk = [&](Object* o) {
                    // Leaving here skips the whole subtree, which is why activeSelf is enough:
                    // every ancestor has already been found active.
                    if (!o->activeSelf()) return;
                    // Images at half opacity or fainter do not count as a background, so a label
                    // over one is judged by what lies beneath it.
                    if (auto* img = o->GetComponent<jam::Image>();
                        img && img->isActiveAndEnabled() && img->color.a > 0.5f)
                        drawn.push_back(img);
                    auto* text = o->GetComponent<jam::Text>();
                    if (text && text->isActiveAndEnabled() && !text->text.empty()) {
                        const jam::Vec2 at = text->rectTransform()->ScreenCenter();
                        // Searched from the front backwards; the first image containing the
                        // label's centre is the one it sits on. The list starts empty for each
                        // root, so images under other roots are not considered.
                        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
                            if (!(*it)->rectTransform()->ContainsScreenPoint(at)) continue;
                            // Labels on a picture, on another theme colour or on an inverted
                            // element are left out, since the secondary colour is not what lies
                            // behind them.
                            auto* apply = (*it)->GetComponent<jam::ui::UI_ColorApply>();
                            if (apply &&
                                apply->Type == jam::ui::UI_ColorApply::ContentType::Secondary &&
                                !apply->Inverted) {
                                EXPECT_GE(Contrast(text->color, t.SecondaryColor), 4.5)
                                    << o->name << " '" << text->text << "' on "
                                    << (*it)->object().name;
                            }
                            // Stops at the topmost image even when it was not checked; going
                            // further would measure the label against a panel that is covered at
                            // that point.
                            break;
                        }
                    }
                    for (int i = 0; i < o->childCount(); ++i) walk(o->GetChild(i));
                };
                walk(root.get());
            }
            // The lookup may find nothing on a given screen, and the check is then passed over.
            for (const char* social : {"Facebook", "Youtube", "Instagram", "Twitter"})
                if (Object* b = Object::Find(std::string("MainMenuCanvas/") + social)) {
                    EXPECT_EQ(b->GetComponent<jam::Button>()->colors.normalColor, t.SecondaryColor)
                        << social;
                }
            for (auto& root : engine().scenes().active().roots())
                for (auto* apply : root->GetComponentsInChildren<jam::ui::UI_ColorApply>(false)) {
                    if (!apply->GetComponent<jam::Button>()) continue;
                    Object* parent = apply->object().parent();
                    // A button's shadow is a sibling named after it with " Shadow" added; buttons
                    // without one are skipped.
                    Object* shadow =
                        parent ? parent->FindChild(apply->object().name + " Shadow") : nullptr;
                    if (!shadow) continue;
                    // The shadow is the secondary colour moved 35% of the way to black: a channel
                    // of 0.8 becomes 0.52.
                    EXPECT_EQ(shadow->GetComponent<jam::Image>()->color,
                              jam::Color::Lerp(t.SecondaryColor, jam::Color::Black(), 0.35f))
                        << apply->object().name;
                }
        }
    }
}

TEST_F(ThemeAcrossScreensTest, TheMenuSkyKeepsTurningFromScreenToScreen) {
    Open(SceneNames::MainMenu);
    StepSeconds(5);
    float before = jam::GetSky().GetFloat("_Rotation");
    // The tolerance leaves room for the few frames stepped while opening the screen.
    EXPECT_NEAR(before, 5, 0.2f);  // a degree a second
    jam::Vec2 rest{-460, 700};
    auto* glow = Object::Find("MainMenuCanvas/Glow A")->GetComponent<jam::RectTransform>();
    // Turning (-460, 700) clockwise by 5 degrees about the origin gives a y of about 737, above
    // the 700 it rests at.
    EXPECT_GT(glow->anchoredPosition.y, rest.y);  // turned clockwise: the top-left glow rises

    Open(SceneNames::LevelSelection);
    // Only three frames pass in Open, so a rotation that started again from zero would read far
    // below the earlier value of about 5.
    EXPECT_GE(jam::GetSky().GetFloat("_Rotation"), before);
}

}  // namespace
