#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/render/SkyMaterial.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiBehaviours.h"

namespace {

using jam::Object;
using namespace jam::ui;

class HitAndSkyTest : public jam::test::EngineTest {};

// A 400 x 200 picture, left half clear and right half opaque, over a button of the same size.
TEST_F(HitAndSkyTest, APressOnATransparentPixelOfAnAlphaTestedImageGoesThroughToWhatIsBelow) {
    Object* canvas = &jam::test::MakeCanvas()->object();
    auto* below = jam::test::MakeButton(canvas, "Below", {0, 0}, {400, 200});
    auto* above = jam::test::MakeButton(canvas, "Above", {0, 0}, {400, 200});
    auto pic = std::make_shared<jam::Picture>();
    pic->width = 2;
    pic->height = 1;
    pic->rgba = {255, 255, 255, 0, 255, 255, 255, 255};
    above->GetComponent<jam::Image>()->picture = pic;
    std::vector<std::string> clicks;
    below->onClick.Add([&] { clicks.push_back("below"); });
    above->onClick.Add([&] { clicks.push_back("above"); });
    Step();
    const jam::Vec2 clear{540 - 100, 960}, opaque{540 + 100, 960};
    Tap(clear);  // without the threshold the whole rect takes the press
    EXPECT_EQ(clicks, std::vector<std::string>{"above"});

    above->object().AddComponent<ImageAlphaHitThreshold>();
    Step();
    EXPECT_EQ(above->GetComponent<jam::Image>()->alphaHitTestMinimumThreshold, 0.5f);
    clicks.clear();
    Tap(clear);
    Tap(opaque);
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "above"}));

    // Just under the threshold goes through; a shape is hit inside its outline only.
    pic->rgba[7] = 127;
    clicks.clear();
    Tap(opaque);
    EXPECT_EQ(clicks, std::vector<std::string>{"below"});
    auto* img = above->GetComponent<jam::Image>();
    img->picture = nullptr;
    img->shape = jam::Image::Shape::Ellipse;
    clicks.clear();
    Tap(jam::Vec2{540 - 190, 960 - 90});  // the rect's corner, outside the ellipse
    Tap(jam::Vec2{540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "above"}));
}

TEST_F(HitAndSkyTest, TheSkyTurnsFromWhereItWasAndTheBackdropsPartsCircleWithIt) {
    jam::GetSky().SetFloat("_Rotation", 350);
    Object* canvas = &jam::test::MakeCanvas()->object();
    auto* glow = jam::test::MakeRect(canvas, "Glow", {100, 0}, {50, 50});
    auto* back = jam::test::MakeRect(canvas, "Back", {0, 0}, {10, 10});
    auto* turn = back->object().AddComponent<SkyboxRotation>();
    turn->RotationSpeed = 2;
    back->object().AddComponent<SkyBackdrop>()->Add(glow);
    Step();
    StepSeconds(10);  // 350 + 2 x 10 = 370: once round and 10 more
    float r = jam::GetSky().GetFloat("_Rotation");
    EXPECT_NEAR(r, 10, 0.2f);
    // Turned clockwise on screen: a point right of the centre moves down (y falls).
    constexpr float kRad = 3.14159265f / 180;
    EXPECT_NEAR(glow->anchoredPosition.x, 100 * std::cos(r * kRad), 1e-3f);
    EXPECT_NEAR(glow->anchoredPosition.y, -100 * std::sin(r * kRad), 1e-3f);

    // A turn backwards stays within 0..360.
    turn->RotationSpeed = -10;
    StepSeconds(2);
    EXPECT_GT(jam::GetSky().GetFloat("_Rotation"), 340);
}

}  // namespace
