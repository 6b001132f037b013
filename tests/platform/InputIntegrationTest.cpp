#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiService.h"

namespace jam {
namespace {

struct WorldClicks : Component {
    int downs = 0, clicks = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

// The real pickers together: a button drawn over a box on the board takes the tap; beside the
// button the same tap reaches the box through the camera ray.
using InputIntegrationTest = test::EngineTest;

TEST_F(InputIntegrationTest, UiControlOverABoardObjectTakesTheTapAndTheBoardGetsTheRest) {
    Engine::Current().Service<UiService>();
    GetPhysicsWorld();

    Object* cam = Object::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 20, 0};
    cam->AddComponent<Camera>()->orthographicSize = 10;  // 1920 px show 20 units: 96 px a unit

    Object* box = Object::Create("Box");
    box->AddComponent<BoxCollider>()->size = {6, 1, 6};
    auto* world = box->AddComponent<WorldClicks>();

    Canvas* canvas = test::MakeCanvas();
    Button* button = test::MakeButton(&canvas->object(), "Button", {0, 0}, {200, 200});
    int buttonClicks = 0;
    button->onClick.Add([&] { ++buttonClicks; });
    Step();

    Tap(Vec2{540, 960});  // the screen's centre: the button covers the box here
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(world->downs, 0);

    Tap(Vec2{540 + 200, 960});  // 200 px right: off the button, still on the 6-unit box
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(world->downs, 1);
    EXPECT_EQ(world->clicks, 1);

    Tap(Vec2{540 + 400, 960});  // past the box's edge at 3 units (288 px): nothing
    EXPECT_EQ(world->downs, 1);
}

}  // namespace
}  // namespace jam
