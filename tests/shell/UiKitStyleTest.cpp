#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ButtonClickSound.h"
#include "shell/Game.h"
#include "shell/StylePreviewScene.h"
#include "shell/UiKit.h"
#include "ui/QELTUIStyle.h"
#include "ui/QELTUIStyleApply.h"

using jam::shell::ButtonClickSound;
namespace StylePreview = jam::shell::StylePreview;
namespace UiKit = jam::shell::UiKit;

namespace {

using namespace jam::ui;

class UiKitStyleTest : public jam::test::EngineTest {
protected:
    // Takes one style as a JSON object and makes it the whole content of "ui/T", the only file the
    // database lists. Each call replaces the previous content, so styles from an earlier call,
    // switch styles included, are gone. Without the reset the database could still hold what it
    // had read before.
    void UseButtonStyle(const std::string& style) {
        jam::GetResources().RegisterText("ui/T", "{\"ButtonStyles\": [" + style + "]}");
        jam::GetResources().RegisterText("ui/QELT UI Styling Database",
                                         R"({"selectedStyleIndex": 0, "styles": ["ui/T"]})");
        QELTUIStyleDatabase::Reset();
    }
};

// One click a press: a kit button or switch whose style brings a sound has no kit click besides
// it, and one whose style is silent keeps the kit's click.
TEST_F(UiKitStyleTest, AKitButtonOrSwitchClicksWithItsStylesSoundOrTheKitsNeverBoth) {
    auto* canvas = &jam::test::MakeCanvas()->object();
    UseButtonStyle(R"({"stylename": "Button", "Sound": {"enabled": true}})");
    jam::Button* loud =
        UiKit::TextButton(canvas, "Loud", "GO", {0, 0}, {300, 120}, UiKit::Palette::Green);
    EXPECT_EQ(loud->GetComponent<ButtonClickSound>(), nullptr);
    // Asserted, not just expected, because the next line dereferences the component.
    ASSERT_NE(loud->GetComponent<QELTUIStyleApply>(), nullptr);
    EXPECT_TRUE(loud->GetComponent<QELTUIStyleApply>()->HasStyleSound());

    // The new style is in place before the second button is made; the loud one has already been
    // checked by then.
    UseButtonStyle(R"({"stylename": "Button", "Sound": {"enabled": false}})");
    jam::Button* quiet =
        UiKit::TextButton(canvas, "Quiet", "GO", {0, 200}, {300, 120}, UiKit::Palette::Green);
    EXPECT_NE(quiet->GetComponent<ButtonClickSound>(), nullptr);
    EXPECT_FALSE(quiet->GetComponent<QELTUIStyleApply>()->HasStyleSound());

    // Switches too.
    jam::GetResources().RegisterText(
        "ui/T", R"({"ToggleStyles": [{"stylename": "Switch", "Sound": {"enabled": true}}]})");
    // The database entry from UseButtonStyle still lists "ui/T", so only that file's text was
    // replaced, and the reset makes it count.
    QELTUIStyleDatabase::Reset();
    jam::Toggle* loudSwitch = UiKit::Switch(canvas, "LoudSwitch", {0, -200});
    EXPECT_EQ(loudSwitch->GetComponent<ButtonClickSound>(), nullptr);
    EXPECT_TRUE(loudSwitch->GetComponent<QELTUIStyleApply>()->HasStyleSound());
    UseButtonStyle(R"({"stylename": "Button"})");  // no switch style: the kit's click
    jam::Toggle* kitSwitch = UiKit::Switch(canvas, "KitSwitch", {0, -400});
    EXPECT_NE(kitSwitch->GetComponent<ButtonClickSound>(), nullptr);
    // With no matching style the switch gets no apply component at all, unlike the quiet button
    // above, which has one that reports no sound.
    EXPECT_EQ(kitSwitch->GetComponent<QELTUIStyleApply>(), nullptr);
}

// The shipped first style file keeps today's look: the menu title in gold, buttons tinted as
// the engine's default.
TEST_F(UiKitStyleTest, TheShippedClassicStyleKeepsTodaysLook) {
    QELTUIStyleDatabase::Reset();
    const QELTUIStyle& s = QELTUIStyle::Instance();
    int title = s.IndexOf(UIComponentType::Text, "MainMenuTitle");
    // The index is cast to size_t below, where a negative "not found" would turn into a huge
    // number.
    ASSERT_GE(title, 0);
    const auto& t = s.TextStyles[static_cast<size_t>(title)];
    EXPECT_EQ(t.color.r, UiKit::Palette::Gold.r);
    EXPECT_EQ(t.color.g, UiKit::Palette::Gold.g);
    EXPECT_EQ(t.color.b, UiKit::Palette::Gold.b);
    EXPECT_EQ(t.FontSize, 150);
    int button = s.IndexOf(UIComponentType::Button, "Button");
    ASSERT_GE(button, 0);
    // A default-constructed block holds the engine's own tints, so the comparison follows the
    // engine's defaults and repeats no numbers here.
    const jam::Selectable::ColorBlock engine;
    const auto& b = s.ButtonStyles[static_cast<size_t>(button)].colorBlock;
    EXPECT_EQ(b.pressedColor.r, engine.pressedColor.r);
    EXPECT_EQ(b.disabledColor.a, engine.disabledColor.a);
    EXPECT_FALSE(s.ButtonStyles[static_cast<size_t>(button)].Sound.enabled);
}

// The development scene shows every style of every file: here two files, the second broken.
TEST_F(UiKitStyleTest, StylePreviewShowsOneControlPerStyleOfEachFile) {
    jam::shell::RegisterGame(engine());
    jam::GetResources().RegisterText(
        "ui/T", R"({"TextStyles": [{"stylename": "Big", "FontSize": 90, "color": "#ff0000"}],
                    "ButtonStyles": [{"stylename": "Go"}]})");
    jam::GetResources().RegisterText("ui/Broken", "{");
    jam::GetResources().RegisterText(
        "ui/QELT UI Styling Database",
        R"({"selectedStyleIndex": 0, "styles": ["ui/T", "ui/Broken"]})");
    QELTUIStyleDatabase::Reset();
    engine().scenes().LoadScene(StylePreview::kSceneName);
    Step(2);
    auto* big = jam::Object::Find("StylePreviewCanvas/View/Content/Sheet/Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetComponent<jam::Text>()->fontSize, 90);
    EXPECT_EQ(big->GetComponent<jam::Text>()->color.g, 0);
    ASSERT_NE(jam::Object::Find("StylePreviewCanvas/View/Content/Sheet/Go"), nullptr);
    EXPECT_NE(
        jam::Object::Find("StylePreviewCanvas/View/Content/Sheet/Go")->GetComponent<jam::Button>(),
        nullptr);
}

// Every sample of the shipped files says what it is, and the sheet scrolls to the last one.
TEST_F(UiKitStyleTest, StylePreviewNamesEverySampleAndScrollsToTheLast) {
    jam::shell::RegisterGame(engine());
    QELTUIStyleDatabase::Reset();
    engine().scenes().LoadScene(StylePreview::kSceneName);
    Step(2);
    jam::Object* sheet = jam::Object::Find("StylePreviewCanvas/View/Content/Sheet");
    ASSERT_NE(sheet, nullptr);
    std::set<std::string> names;
    for (auto* t : sheet->GetComponentsInChildren<jam::Text>(false))
        if (t->object().name == "Name") names.insert(t->text);
    const auto& db = QELTUIStyleDatabase::Instance();
    const auto& classic = db.GetAllStyles().at(0);
    for (const char* kind : {"Text", "Image", "Button", "Toggle", "Slider", "Scroll bar",
                             "Drop-down", "Input field", "Scroll view"}) {
        const bool some = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
            return n.rfind(std::string(kind) + ": ", 0) == 0;
        });
        EXPECT_TRUE(some) << kind;
    }
    EXPECT_TRUE(names.count("Text: " + classic.TextStyles.at(0).stylename));
    // Far taller than a screen: a drag up brings the samples below into view.
    auto* content =
        jam::Object::Find("StylePreviewCanvas/View/Content")->GetComponent<jam::RectTransform>();
    ASSERT_GT(content->sizeDelta.y, 1920);
    const float before = content->anchoredPosition.y;
    const float w = static_cast<float>(jam::GetRenderer().screenWidth);
    const float h = static_cast<float>(jam::GetRenderer().screenHeight);
    Drag({w * 0.03f, h * 0.8f}, {w * 0.03f, h * 0.3f}, 0.3f);  // at the edge, clear of samples
    StepSeconds(0.5);
    // At its end: the last sample at the bottom of the screen.
    EXPECT_NEAR(content->anchoredPosition.y, before + content->sizeDelta.y - 1920, 1);
}

// A designer's save shows without a restart: the scene reads the style files again once one of
// them changes on disk.
TEST_F(UiKitStyleTest, StylePreviewReadsTheStyleFileAgainWhenItChanges) {
    namespace fs = std::filesystem;
    jam::test::TempDir assets;
    fs::create_directories(assets.File("ui"));
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(assets.File("ui/" + name)) << text;
    };
    write("QELT UI Styling Database.json", R"({"selectedStyleIndex": 0, "styles": ["ui/T"]})");
    write("T.json", R"({"TextStyles": [{"stylename": "Big", "FontSize": 90}]})");
    engine_.reset();
    jam::EngineConfig config = MakeConfig();
    config.assetsDir = assets.path();
    engine_ = std::make_unique<jam::Engine>(config);
    StylePreview::Register(engine().scenes());
    QELTUIStyleDatabase::Reset();
    engine().scenes().LoadScene(StylePreview::kSceneName);
    Step(2);
    auto size = [] {
        auto* big = jam::Object::Find("StylePreviewCanvas/View/Content/Sheet/Big");
        return big ? big->GetComponent<jam::Text>()->fontSize : -1.f;
    };
    EXPECT_EQ(size(), 90);
    StepSeconds(1.5);
    EXPECT_EQ(size(), 90);  // nothing changed: nothing read again

    write("T.json",
          R"({"TextStyles": [{"stylename": "Big", "FontSize": 60, "color": "#00ff00"}]})");
    // The file's time must differ from the one seen, however coarse the file system's clock.
    fs::last_write_time(assets.File("ui/T.json"),
                        fs::last_write_time(assets.File("ui/T.json")) + std::chrono::seconds(2));
    StepSeconds(1.5);
    EXPECT_EQ(size(), 60);
    EXPECT_EQ(jam::Object::Find("StylePreviewCanvas/View/Content/Sheet/Big")
                  ->GetComponent<jam::Text>()
                  ->color.g,
              1);
}

}  // namespace
