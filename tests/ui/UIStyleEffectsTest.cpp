/*
 * Checks the soft shadow, gradient and shine effects in two ways. The first test switches each
 * effect on and off through an image style and looks at the components on the boxes. The others
 * add the effect components directly, step, render, and read the resulting draw commands. Commands
 * are in drawing order, so what lies behind the box comes before the box's own command. Colours,
 * sizes and times are picked so that the expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEffects.h"
#include "ui/QELTUIStyle.h"
#include "ui/QELTUIStyleApply.h"

namespace {

using jam::DrawCmd;
using namespace jam::ui;

class UIStyleEffectsTest : public jam::test::EngineTest {
protected:
    UIStyleEffectsTest() : canvas(&jam::test::MakeCanvas()->object()) {}
    // The box is opaque, so its alpha of 1 leaves a shadow's own alpha unchanged when the two are
    // multiplied.
    jam::Image* MakeBox(jam::Vec2 pos = {0, 0}) {
        auto* img = jam::test::MakeImage(canvas, "Box", pos, {200, 100});
        img->color = jam::Color(0.5f, 0.5f, 0.5f, 1);
        return img;
    }
    // Takes the inside of a JSON object, without outer braces or a trailing comma. Colour, picture
    // and type are unsynced, so the effect is all that the style should change.
    static QELTUIStyle ImageStyle(const std::string& effects) {
        return QELTUIStyle::FromJsonText(R"({"ImageStyles": [{"stylename": "S",
            "color_sync": false, "sourceImage_sync": false, "type_sync": false, )" +
                                         effects + "}]}");
    }
    jam::Object* canvas;
};

TEST_F(UIStyleEffectsTest, AnEffectTurnedOnAddsItsComponentAndTurnedOffTakesItOffEveryControl) {
    // The predicate checks both that the component exists and that its fields carry the style's
    // values. It gives false on a missing component, so it can also be used after the effect is
    // turned off.
    struct Case {
        const char* key;
        const char* fields;
        bool (*present)(jam::Object&);
    };
    const Case cases[] = {
        {"TrueShadow", R"("ShadowType": "InnerShadow", "Size": 12, "color": [1, 0, 0, 0.5])",
         [](jam::Object& o) {
             auto* s = o.GetComponent<jam::UiSoftShadow>();
             return s && s->inset && s->size == 12 && s->color.r == 1;
         }},
        {"GradientEffect", R"("m_Direction": "Diagonal", "m_Color3": "#00ff00")",
         [](jam::Object& o) {
             auto* g = o.GetComponent<jam::UiGradient>();
             return g && g->direction == jam::UiGradient::Direction::Diagonal && g->color3.g == 1 &&
                    g->color3.r == 0;
         }},
        {"ShinyEffect", R"("m_Width": 0.4, "m_Loop": false, "m_Duration": 3)",
         [](jam::Object& o) {
             auto* s = o.GetComponent<jam::UiShiny>();
             return s && s->width == 0.4f && !s->loop && s->duration == 3;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Builds text such as "TrueShadow": {"enabled": true, ...}. The other fields are the same
        // for on and off, so only the switch can cause the removal.
        auto style = [&](bool on) {
            return ImageStyle(std::string("\"") + c.key + "\": {\"enabled\": " +
                              (on ? "true" : "false") + ", " + c.fields + "}");
        };
        std::vector<QELTUIStyleApply*> applies;
        // Two boxes share the style, because turning it off has to reach each control that used
        // it.
        for (float x : {-300.f, 300.f}) {
            auto* a = MakeBox({x, 0})->object().AddComponent<QELTUIStyleApply>();
            a->Type = UIComponentType::Image;
            a->ApplyUIStyle(style(true));
            a->ApplyUIStyle(style(true));  // applied again: still one component, not two
            applies.push_back(a);
        }
        Step();
        for (auto* a : applies) {
            EXPECT_TRUE(c.present(a->object()));
            // Counts the three effect types together, so a duplicate and a stray effect of another
            // type would both raise the number.
            int n = 0;
            for (auto& comp : a->object().components())
                n += dynamic_cast<jam::UiSoftShadow*>(comp.get()) != nullptr ||
                     dynamic_cast<jam::UiGradient*>(comp.get()) != nullptr ||
                     dynamic_cast<jam::UiShiny*>(comp.get()) != nullptr;
            EXPECT_EQ(n, 1);
        }
        for (auto* a : applies) a->ApplyUIStyle(style(false));
        Step();
        for (auto* a : applies) {
            EXPECT_FALSE(c.present(a->object()));
            // The boxes go before the next case, which then starts with an empty canvas.
            jam::Object::Destroy(&a->object());
        }
        Step();
    }
}

TEST_F(UIStyleEffectsTest, ASoftShadowFallsBehindTheGraphicInLayersAndAGradientColoursOnlyIt) {
    jam::Image* box = MakeBox();
    auto* soft = box->object().AddComponent<jam::UiSoftShadow>();
    soft->size = 16;
    soft->offsetDistance = 10;  // straight down
    soft->color = jam::Color(0, 0, 0, 0.6f);
    auto* g = box->object().AddComponent<jam::UiGradient>();
    g->direction = jam::UiGradient::Direction::Vertical;
    g->color1 = jam::Color(1, 0, 0);
    g->color2 = jam::Color(0, 0, 1);
    Step();
    // The layer pointers below point into this list, so it must stay as it is while they are used.
    const auto& cmds = Render().cmds;
    ASSERT_GE(cmds.size(), 2u);
    // The last command is drawn on top, so it is the box itself.
    const DrawCmd& own = cmds.back();
    EXPECT_TRUE(own.gradient);
    EXPECT_EQ(own.corners[0].r, 1);  // the top is red, the bottom blue
    EXPECT_EQ(own.corners[3].b, 1);
    std::vector<const DrawCmd*> layers;
    for (size_t i = 0; i + 1 < cmds.size(); ++i) layers.push_back(&cmds[i]);
    ASSERT_EQ(layers.size(), 8u);
    // Holds the share of the background that still shows through. Each layer lets 1 minus its
    // alpha pass, so the product taken from 1 is the combined alpha. Were the eight layers equal,
    // each would need about 0.108, since 0.892 to the eighth power is about 0.4.
    float together = 1;
    for (const DrawCmd* l : layers) {
        EXPECT_FALSE(l->gradient);
        EXPECT_GT(l->center.y, own.center.y);  // moved down on screen
        EXPECT_GT(l->size.x, own.size.x);      // and grown
        together *= 1 - l->color.a;
    }
    // Where every layer overlaps the shadow has its own alpha (times the grey box's 1).
    EXPECT_NEAR(1 - together, 0.6f, 1e-3f);
    // The smallest layer is drawn first and the largest last.
    EXPECT_LT(layers.front()->size.x, layers.back()->size.x);
}

TEST_F(UIStyleEffectsTest, TheBandOfLightSweepsAcrossThenWaitsBeforeTheNextPass) {
    jam::Image* box = MakeBox();
    auto* s = box->object().AddComponent<jam::UiShiny>();
    // One second of sweep and one of pause make a cycle of 2 s. The checks fall at about 0.5 s and
    // 0.95 s in the first pass, 1.25 s in the pause, and 2.25 s in the second pass.
    s->duration = 1;
    s->loopDelay = 1;
    s->width = 0.2f;
    Step();
    // Renders anew on each call and gives null when no command carries the shine. The pointer
    // leads into that frame's commands, so it should be used at once and not kept across renders.
    auto band = [&]() -> const DrawCmd* {
        const auto& cmds = Render().cmds;
        for (const auto& c : cmds)
            if (c.shine) return &c;
        return nullptr;
    };
    StepSeconds(0.5);
    ASSERT_NE(band(), nullptr);
    EXPECT_NEAR(band()->shineAt, 0.5f, 0.05f);  // half way through the pass
    // The angle is not set above, so this is the component's default.
    EXPECT_EQ(band()->shineAngle, 135);
    StepSeconds(0.45);
    ASSERT_NE(band(), nullptr);
    EXPECT_GT(band()->shineAt, 0.9f);
    StepSeconds(0.3);  // in the pause between passes
    EXPECT_EQ(band(), nullptr);
    StepSeconds(1);  // the next pass
    ASSERT_NE(band(), nullptr);

    // Stopped, it rests where effectFactor puts it.
    s->play = false;
    // With a width of 0.2 the centre comes to rest at 1 + 0.1 = 1.1. No step follows the change,
    // so the render must take the new fields directly.
    s->effectFactor = 1;
    ASSERT_NE(band(), nullptr);
    EXPECT_NEAR(band()->shineAt, 1.1f, 1e-4f);  // past the far edge by half its width
}

}  // namespace
