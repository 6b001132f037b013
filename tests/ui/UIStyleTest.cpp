/*
 * Checks how style files are found, parsed and applied by name, and how the styling copes with bad
 * fields, broken files and indices out of range. Most tests register JSON texts as resources,
 * build a database that lists them and reset the loaded one, so that the next access reads the new
 * texts. A style is then looked up in the selected file and put on a label or button, whose
 * properties are compared with the values it had before. Sounds are counted through log lines and
 * mixer voices, and effects through components and draw commands. One test leaves the resources
 * alone and loads the shipped files.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShadow.h"
#include "ui/QELTUIStyle.h"
#include "ui/QELTUIStyleApply.h"

namespace {

using jam::Color;
using jam::Object;
using namespace jam::ui;

// The resource name the database is loaded from. It has to match the one the database class asks
// for, or the texts registered by the tests would not be used.
constexpr const char* kDatabase = "ui/QELT UI Styling Database";

class UIStyleTest : public jam::test::EngineTest {
protected:
    UIStyleTest() : canvas(&jam::test::MakeCanvas()->object()) {}

    // Serves a database listing the given style files (name, JSON text) in order.
    void UseStyles(const std::vector<std::pair<std::string, std::string>>& files,
                   int selected = 0) {
        // Becomes the inside of a JSON array: files ui/A and ui/B give "ui/A", "ui/B". The names
        // go in unescaped, so they must not contain quotes or backslashes.
        std::string list;
        for (const auto& [name, text] : files) {
            jam::GetResources().RegisterText(name, text);
            list += (list.empty() ? "\"" : ", \"") + name + "\"";
        }
        jam::GetResources().RegisterText(
            kDatabase, "{\"selectedStyleIndex\": " + std::to_string(selected) + ", \"styles\": [" +
                           list + "]}");
        // The database is a shared instance. Without the reset, one loaded earlier would go on
        // serving its old list.
        QELTUIStyleDatabase::Reset();
    }
    jam::Text* MakeLabel() {
        auto* t = jam::test::MakeRect(canvas, "Label", {0, 0}, {400, 100})
                      ->object()
                      .AddComponent<jam::Text>();
        // These are the values the tests look for when a style must not apply. They differ from
        // those in the test styles, so 40 after an attempt means the size was not touched.
        t->fontSize = 40;
        t->color = Color(0.1f, 0.2f, 0.3f, 1);
        t->bold = false;
        return t;
    }
    // Looks for the text anywhere in a message, but in warnings alone; an ordinary line naming the
    // same file does not count.
    bool Warned(const std::string& part) const {
        for (const auto& e : log_.entries())
            if (e.level == jam::LogLevel::Warning && e.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    Object* canvas;
};

TEST_F(UIStyleTest, AnUnsyncedFontSizeKeepsTheLabelsSizeWhileColourAndBoldApply) {
    UseStyles({{"ui/A", R"({"TextStyles": [{"stylename": "Big", "FontSize": 90,
        "FontSize_sync": false, "fontStyle": "Bold", "color": "#ff0000"}]})"}});
    jam::Text* t = MakeLabel();
    ASSERT_NE(ApplyNamedStyle(&t->object(), UIComponentType::Text, "Big"), nullptr);
    EXPECT_EQ(t->fontSize, 40);
    EXPECT_TRUE(t->bold);
    EXPECT_EQ(t->color.r, 1);
    EXPECT_EQ(t->color.g, 0);

    // With the size synced it applies too.
    UseStyles({{"ui/B", R"({"TextStyles": [{"stylename": "Big", "FontSize": 90}]})"}});
    jam::Text* u = MakeLabel();
    ApplyNamedStyle(&u->object(), UIComponentType::Text, "Big");
    EXPECT_EQ(u->fontSize, 90);
}

TEST_F(UIStyleTest, AFieldOfTheWrongTypeOrOutOfRangeKeepsItsDefaultWithAWarning) {
    // The field is the name the warning must mention, and the JSON the fragment that is spliced
    // into a style.
    struct Case {
        const char* field;
        const char* json;
    };
    // Covers a value out of range, a wrong type, a malformed colour and an unknown name. In the
    // MinSize case both numbers are fine by themselves, but 30 is above the maximum of 10, so the
    // pair is refused and both keep their defaults.
    const Case cases[] = {
        {"FontSize", R"("FontSize": 0)"},
        {"FontSize", R"("FontSize": -3)"},
        {"FontSize", R"("FontSize": "big")"},
        {"MinSize", R"("BestFit": true, "MinSize": 30, "MaxSize": 10)"},
        {"color", R"("color": [1.5, 0, 0, 1])"},
        {"color", R"("color": "#12345")"},
        {"fontStyle", R"("fontStyle": "Heavy")"},
        {"RichText", R"("RichText": 1)"},
    };
    // Taken from a freshly made style, so the test need not repeat the default numbers and follows
    // them when they change.
    const QELTUIStyleComponentText defaults("New Style");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case, so a warning from an earlier one cannot satisfy the check
        // below.
        jam::LogCapture log;
        auto style = QELTUIStyle::FromJsonText(
            std::string(R"({"TextStyles": [{"stylename": "S", )") + c.json + "}]}", "ui/Test");
        // One bad field does not cost the whole style: the entry is still there, and can be read
        // in the next line.
        ASSERT_EQ(style.TextStyles.size(), 1u);
        const auto& t = style.TextStyles[0];
        // The same fields are compared in each case, not just the bad one, because a refused field
        // must not disturb the others.
        EXPECT_EQ(t.FontSize, defaults.FontSize);
        EXPECT_EQ(t.MinSize, defaults.MinSize);
        EXPECT_EQ(t.MaxSize, defaults.MaxSize);
        EXPECT_EQ(t.color.r, defaults.color.r);
        EXPECT_EQ(t.fontStyle, defaults.fontStyle);
        EXPECT_EQ(t.RichText, defaults.RichText);
        // The name is searched for with its quotes, so a longer field name that merely contains it
        // does not match.
        bool warned = false;
        for (const auto& e : log.entries())
            warned |= e.level == jam::LogLevel::Warning &&
                      e.text.find(std::string("\"") + c.field + "\"") != std::string::npos;
        EXPECT_TRUE(warned);
    }
}

TEST_F(UIStyleTest, ABrokenStyleFileStylesNothingAndTheOtherFilesStillLoad) {
    UseStyles({{"ui/Broken", "{\"TextStyles\": [{\"stylename\": "},
               {"ui/Good", R"({"TextStyles": [{"stylename": "T", "FontSize": 70}]})"},
               {"ui/NotAnObject", "[1, 2, 3]"}});
    auto& db = QELTUIStyleDatabase::Instance();
    // Files that fail keep their place as empty styles. Dropping them would shift the later ones,
    // and the selected index would point at the wrong file.
    ASSERT_EQ(db.GetAllStyles().size(), 3u);
    EXPECT_TRUE(db.GetAllStyles()[0].TextStyles.empty());
    EXPECT_EQ(db.GetAllStyles()[1].TextStyles.size(), 1u);
    EXPECT_TRUE(db.GetAllStyles()[2].TextStyles.empty());
    EXPECT_TRUE(Warned("ui/Broken"));
    EXPECT_TRUE(Warned("ui/NotAnObject"));

    // The broken file is the selected one: nothing is styled.
    jam::Text* t = MakeLabel();
    EXPECT_EQ(ApplyNamedStyle(&t->object(), UIComponentType::Text, "T"), nullptr);
    EXPECT_EQ(t->fontSize, 40);

    db.SetSelectedStyleIndexWithStyleName("ui/Good");
    EXPECT_EQ(db.GetSelectedStyleIndex(), 1);
    // An unknown name leaves the selection where it was, at 1.
    db.SetSelectedStyleIndexWithStyleName("ui/Nowhere");
    EXPECT_EQ(db.GetSelectedStyleIndex(), 1);
    db.ApplySelectedQELTUIStyle();
    ApplyNamedStyle(&t->object(), UIComponentType::Text, "T");
    EXPECT_EQ(t->fontSize, 70);
}

TEST_F(UIStyleTest, AMissingDatabaseOrASelectedIndexOutsideTheListStylesNothing) {
    // A database that cannot be read styles nothing.
    jam::GetResources().RegisterText(kDatabase, "not json");
    QELTUIStyleDatabase::Reset();
    EXPECT_EQ(QELTUIStyleDatabase::Instance().GetSelectedStyle(), nullptr);
    // With nothing selected the current style is still an object that can be read, with an empty
    // list.
    EXPECT_TRUE(QELTUIStyle::Instance().TextStyles.empty());

    const std::string file = R"({"TextStyles": [{"stylename": "T", "FontSize": 70}]})";
    // The list has one file, so 0 is the one valid index. These lie just below it, just past it
    // and well past it.
    for (int selected : {-1, 1, 7}) {
        SCOPED_TRACE(selected);
        UseStyles({{"ui/Only", file}}, selected);
        EXPECT_EQ(QELTUIStyleDatabase::Instance().GetSelectedStyle(), nullptr);
        jam::Text* t = MakeLabel();
        EXPECT_EQ(ApplyNamedStyle(&t->object(), UIComponentType::Text, "T"), nullptr);
        EXPECT_EQ(t->fontSize, 40);
    }

    // The apply component's own index outside its kind's list leaves the control alone.
    UseStyles({{"ui/Only", file}});
    for (int index : {-1, 1}) {
        jam::Text* t = MakeLabel();
        auto* apply = t->object().AddComponent<QELTUIStyleApply>();
        apply->Type = UIComponentType::Text;
        apply->selectedStyleIndex = index;
        // Called without a style, this uses the database's selected one, which is valid here; only
        // the component's own index is wrong.
        apply->ApplyUIStyle();
        EXPECT_EQ(t->fontSize, 40);
        // The names are filled in even though the index matched nothing.
        EXPECT_EQ(apply->selectedStyleNames, std::vector<std::string>{"T"});
    }
}

TEST_F(UIStyleTest, AStyledButtonSoundsOncePerClickAndAStyleWithoutSoundAddsNone) {
    // A tenth of a second: the frame that routes the click also moves its voice on by a frame.
    jam::GetResources().RegisterClip(
        QELTUtility::kButtonClickClip,
        jam::AudioClip::Create("click", std::vector<float>(4410, 0.f)));
    UseStyles({{"ui/A", R"({"ButtonStyles": [
        {"stylename": "Loud", "Sound": {"enabled": true, "eventSoundSource": {"Volume": 0.5}}},
        {"stylename": "Quiet", "colorBlock": {"pressedColor": [0.5, 0.5, 0.5, 1]}}]})"}});
    // The styles are applied before the build ends, so the buttons start up with them in place.
    engine().BeginBuild();
    // At 300 wide and centred on -200 and 200, the buttons leave a gap of 100 between them, so a
    // tap reaches the one it is meant for.
    jam::Button* loud = jam::test::MakeButton(canvas, "Loud", {-200, 0}, {300, 150});
    jam::Button* quiet = jam::test::MakeButton(canvas, "Quiet", {200, 0}, {300, 150});
    auto* loudStyle = ApplyNamedStyle(&loud->object(), UIComponentType::Button, "Loud");
    auto* quietStyle = ApplyNamedStyle(&quiet->object(), UIComponentType::Button, "Quiet");
    engine().EndBuild();
    // Both pointers are used right below, and a name that is not found gives null.
    ASSERT_TRUE(loudStyle && quietStyle);
    EXPECT_TRUE(loudStyle->HasStyleSound());
    EXPECT_FALSE(quietStyle->HasStyleSound());
    EXPECT_EQ(quiet->colors.pressedColor.r, 0.5f);
    EXPECT_EQ(loudStyle->Source1->volume(), 0.5f);
    Step();

    auto clicks = [&] {
        int n = 0;
        for (const auto& e : log_.entries()) n += e.text == "You have clicked the button!";
        return n;
    };
    // Voices may be active already, so the tap is measured as one more than this count.
    const int voices = jam::GetAudioMixer().activeVoiceCount();
    Tap(&loud->object());
    EXPECT_EQ(clicks(), 1);
    // A voice of its own, which the button's dialogue closing would not cut short.
    EXPECT_EQ(jam::GetAudioMixer().activeVoiceCount(), voices + 1);
    Tap(&loud->object());
    EXPECT_EQ(clicks(), 2);
    // The total stays at 2: the quiet style changed a colour but gave the button no sound.
    Tap(&quiet->object());
    EXPECT_EQ(clicks(), 2);

    // A destroyed or unset source is skipped.
    QELTUIStyleApply::PlayAudio(nullptr);
    // The apply component still has its handle to the source after this. The tap after the next
    // frame must find the source gone and play nothing, leaving the count at 2.
    Object::Destroy(loudStyle->Source1.get());
    Step();
    Tap(&loud->object());
    EXPECT_EQ(clicks(), 2);
}

TEST_F(UIStyleTest, TheShippedStyleFilesLoadWithoutAWarning) {
    // No texts are registered in this test. The reset drops a database loaded earlier, so the
    // files are read afresh and their log lines appear in this test.
    QELTUIStyleDatabase::Reset();
    auto& db = QELTUIStyleDatabase::Instance();
    // The number of shipped files, to be changed along with the list.
    EXPECT_EQ(db.GetAllStyles().size(), 2u);
    ASSERT_NE(db.GetSelectedStyle(), nullptr);
    // An index of 0 or more means the name was found in the selected style.
    EXPECT_GE(db.GetSelectedStyle()->IndexOf(UIComponentType::Text, "MainMenuTitle"), 0);
    EXPECT_GE(db.GetSelectedStyle()->IndexOf(UIComponentType::Button, "Button"), 0);
    for (const auto& e : log_.entries()) EXPECT_NE(e.level, jam::LogLevel::Warning) << e.text;
    // The asset by its own name, not where the resources keep it.
    EXPECT_TRUE(log_.HasLine("Loading Style Asset QELT UI Styling Database")) << log_.Joined();
    EXPECT_TRUE(log_.HasLine("Not Null QELT UI Styling Database"));
}

TEST_F(UIStyleTest, AnEffectTurnedOffInTheStyleLeavesEveryControlUsingItAtTheNextApplication) {
    // Only the outline's switch differs between the two versions. The shadow is on in both, so it
    // shows whether removing one effect disturbs the other.
    auto styleWith = [](bool on) {
        return QELTUIStyle::FromJsonText(
            std::string(R"({"TextStyles": [{"stylename": "T", "FontSize_sync": false,
                "OutlineEffect": {"enabled": )") +
            (on ? "true" : "false") +
            R"(, "EffectColor": [0, 0, 1, 1], "EffectDistance": [3, -3]},
                "ShadowEffect": {"enabled": true, "EffectColor": "#ff0000"}}]})");
    };
    std::vector<QELTUIStyleApply*> applies;
    for (int i = 0; i < 2; ++i) {
        jam::Text* t = MakeLabel();
        t->text = "Hi";
        auto* a = t->object().AddComponent<QELTUIStyleApply>();
        a->Type = UIComponentType::Text;
        a->ApplyUIStyle(styleWith(true));
        applies.push_back(a);
    }
    Step();
    for (auto* a : applies) {
        auto* outline = a->GetComponent<jam::UiOutline>();
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->effectDistance.x, 3);
        EXPECT_EQ(outline->effectColor.b, 1);
    }
    // Each label draws four outline copies and one shadow behind its own text.
    int texts = 0;
    for (const auto& c : Render().cmds) texts += c.kind == jam::DrawCmd::Kind::Text;
    // Two labels with six text draws each, 12 in all.
    EXPECT_EQ(texts, 2 * (1 + 4 + 1));

    for (auto* a : applies) a->ApplyUIStyle(styleWith(false));
    Step();
    for (auto* a : applies) {
        EXPECT_EQ(a->GetComponent<jam::UiOutline>(), nullptr);
        ASSERT_NE(a->GetComponent<jam::UiShadow>(), nullptr);  // the shadow stays on
        // A shadow component can report itself as an outline, so this makes sure that what was
        // found is the plain shadow and not a leftover outline.
        EXPECT_FALSE(a->GetComponent<jam::UiShadow>()->IsOutline());
    }
    texts = 0;
    for (const auto& c : Render().cmds) texts += c.kind == jam::DrawCmd::Kind::Text;
    // The four outline copies are gone: each label draws its text and one shadow, 4 in all.
    EXPECT_EQ(texts, 2 * 2);
}

}  // namespace
