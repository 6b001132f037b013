/*
 * Follows a theme colour from the selector through the prefs to the controls. UI_ColorSelector
 * publishes its block under named prefixes, and UI_ColorApply reads the colour for its type back
 * and paints the image, text or button it sits on. The prefs are the only link between the two, so
 * several tests write colours there directly and need no selector. A Step between a change and its
 * check gives the components the frame they work in.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ColorTheme.h"

namespace {

using jam::Color;
using jam::Object;
using namespace jam::ui;

// Compares channel by channel with a tolerance of a few float steps, since an inverted value such
// as 1 - 0.2 need not equal 0.8f bit for bit.
void ExpectColour(Color c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

class ColorThemeTest : public jam::test::EngineTest {
protected:
    ColorThemeTest() : canvas(&jam::test::MakeCanvas()->object()) {}
    // The first two colours are the main and the secondary one. They differ in every channel,
    // alpha included, so a mix-up of the two shows.
    UI_ColorBlock Block() const {
        return {Color(0.2f, 0.4f, 0.6f, 1), Color(0.9f, 0.1f, 0.1f, 0.5f), Color(1, 1, 1, 1),
                Color(0, 0, 0, 1)};
    }
    // Type and Inverted are set after the component is added, so callers must let a frame or the
    // end of a build pass before they read the colour.
    jam::Image* ThemedImage(UI_ColorApply::ContentType type, bool inverted) {
        auto* img = jam::test::MakeImage(canvas, "Img", {0, 0}, {100, 100});
        auto* apply = img->object().AddComponent<UI_ColorApply>();
        apply->Type = type;
        apply->Inverted = inverted;
        return img;
    }
    Object* canvas;
};

TEST_F(ColorThemeTest, NoStoredThemeReadsTransparentBlackUntilASelectorHasRun) {
    jam::Image* img = ThemedImage(UI_ColorApply::ContentType::Main, false);
    Step();
    // With nothing stored every channel reads as 0, alpha too, so a themed image without a theme
    // is invisible.
    ExpectColour(img->color, 0, 0, 0, 0);
    ExpectColour(UI_ColorApply::GetColorWithPrefix("TextColor"), 0, 0, 0, 0);

    // A selector publishes as it is created, so the image shows the theme on the first frame.
    engine().BeginBuild();
    auto* s = Object::Create("Selector")->AddComponent<UI_ColorSelector>();
    s->SelectedColorBlock = Block();
    jam::Image* later = ThemedImage(UI_ColorApply::ContentType::Main, false);
    engine().EndBuild();
    ExpectColour(later->color, 0.2f, 0.4f, 0.6f, 1);
}

TEST_F(ColorThemeTest, InvertedImagesAndTextsFlipRgbKeepAlphaAndButtonsIgnoreInversion) {
    UI_ColorSelector::SetColorWithPrefix("MainColor", Color(0.2f, 0.4f, 0.6f, 1));
    UI_ColorSelector::SetColorWithPrefix("SecondaryColor", Color(0.9f, 0.1f, 0.1f, 0.5f));
    UI_ColorSelector::SetColorWithPrefix("SecondaryTextColor", Color(0.25f, 0.5f, 0.75f, 0.8f));
    jam::Image* inv = ThemedImage(UI_ColorApply::ContentType::Main, true);
    jam::Image* sec = ThemedImage(UI_ColorApply::ContentType::Secondary, false);
    auto* text =
        jam::test::MakeRect(canvas, "T", {0, 0}, {100, 50})->object().AddComponent<jam::Text>();
    auto* textApply = text->object().AddComponent<UI_ColorApply>();
    textApply->Type = UI_ColorApply::ContentType::Secondary;
    textApply->Inverted = true;

    jam::Button* main = jam::test::MakeButton(canvas, "Main", {0, 0}, {100, 100});
    auto* mainApply = main->object().AddComponent<UI_ColorApply>();
    // Type keeps its default here, which the colours expected below show to be the main one.
    mainApply->Inverted = true;
    jam::Button* second = jam::test::MakeButton(canvas, "Second", {0, 0}, {100, 100});
    second->object().AddComponent<UI_ColorApply>()->Type = UI_ColorApply::ContentType::Secondary;
    Step();

    // Each of r, g and b becomes 1 minus itself: 0.2, 0.4, 0.6 turn into 0.8, 0.6, 0.4, and alpha
    // stays 1.
    ExpectColour(inv->color, 0.8f, 0.6f, 0.4f, 1);
    ExpectColour(sec->color, 0.9f, 0.1f, 0.1f, 0.5f);
    // A text of the secondary type takes SecondaryTextColor, not SecondaryColor: 0.25, 0.5, 0.75
    // flip to 0.75, 0.5, 0.25 with alpha still 0.8.
    ExpectColour(text->color, 0.75f, 0.5f, 0.25f, 0.8f);
    ExpectColour(main->colors.normalColor, 0.2f, 0.4f, 0.6f, 1);
    ExpectColour(main->colors.pressedColor, 0.9f, 0.1f, 0.1f, 0.5f);
    // Secondary buttons swap pressed and normal.
    ExpectColour(second->colors.normalColor, 0.9f, 0.1f, 0.1f, 0.5f);
    ExpectColour(second->colors.pressedColor, 0.2f, 0.4f, 0.6f, 1);
    ExpectColour(UI_ColorApply::Inverse(Color(0.2f, 0.4f, 0.6f, 1)), 0.8f, 0.6f, 0.4f, 1);
}

TEST_F(ColorThemeTest, ASelectorRunningEveryFrameWritesThePrefsOnlyWhenTheThemeChanges) {
    auto* s = Object::Create("Selector")->AddComponent<UI_ColorSelector>();
    s->SelectedColorBlock = Block();
    Step();
    // Saving clears the pending change from the first publication, so any write in the 30 frames
    // below would stand out.
    ASSERT_TRUE(jam::Prefs::Store().Save());
    const auto saves = jam::Prefs::Store().snapshotsTaken();
    Step(30);
    EXPECT_FALSE(jam::Prefs::Store().dirty());
    // The dirty flag alone could miss a write that was saved in the meantime; the snapshot count
    // would have grown then.
    EXPECT_EQ(jam::Prefs::Store().snapshotsTaken(), saves);
    ExpectColour(UI_ColorApply::GetColorWithPrefix("SecondaryColor"), 0.9f, 0.1f, 0.1f, 0.5f);

    s->SelectedColorBlock.TextColor = Color(0.5f, 0.5f, 0.5f, 1);
    Step();
    // The new colour may still be waiting or may already have been saved within the frame, so
    // either sign of a write is accepted.
    EXPECT_TRUE(jam::Prefs::Store().dirty() || jam::Prefs::Store().snapshotsTaken() > saves);
    ExpectColour(UI_ColorApply::GetColorWithPrefix("TextColor"), 0.5f, 0.5f, 0.5f, 1);
}

// Applied every frame: a theme changed later shows at the next frame, and so does the theme's
// colour over one that other code painted in between.
TEST_F(ColorThemeTest, AThemedImageFollowsLaterThemeChangesAndKeepsItsThemeColour) {
    UI_ColorSelector::SetColorWithPrefix("MainColor", Color(0.2f, 0.4f, 0.6f, 1));
    jam::Image* img = ThemedImage(UI_ColorApply::ContentType::Main, false);
    Step();
    ExpectColour(img->color, 0.2f, 0.4f, 0.6f, 1);
    // Stands in for other code painting the image; the next frame must put the theme's colour
    // back.
    img->color = Color(1, 0, 0, 1);
    Step();
    ExpectColour(img->color, 0.2f, 0.4f, 0.6f, 1);
    UI_ColorSelector::SetColorWithPrefix("MainColor", Color(0.5f, 0.5f, 0.25f, 1));
    Step();
    ExpectColour(img->color, 0.5f, 0.5f, 0.25f, 1);
    // Each channel has a key of its own, the prefix plus a letter. Deleting the blue one makes
    // only blue read as 0, so 0.5, 0.5, 0.25 becomes 0.5, 0.5, 0 and alpha stays 1.
    jam::Prefs::DeleteKey("MainColorB");
    Step();
    ExpectColour(img->color, 0.5f, 0.5f, 0, 1);
}

}  // namespace
