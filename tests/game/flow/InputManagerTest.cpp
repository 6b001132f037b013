/*
 * Feeds pointer events into the engine's input queue and checks how InputManager follows one
 * finger at a time. The fixture puts the component on a new object, and Push steps a frame after
 * queueing, so the expectations that follow see the event already handled. A swipe is measured
 * from the touch-down point and reads as zero while no finger is tracked.
 */
#include <gtest/gtest.h>

#include "game/flow/InputManager.h"
#include "harness/Harness.h"
#include "platform/input/Input.h"

using jam::game::flow::InputManager;

namespace {

using jam::PointerEvent;
using jam::Vec2;
using jam::test::EngineTest;

class InputManagerTest : public EngineTest {
protected:
    InputManagerTest() {
        auto* o = jam::Object::Create("Input");
        input = o->AddComponent<InputManager>();
    }
    void Push(PointerEvent::Type t, int finger, Vec2 p) {
        jam::GetInput().PushPointer(t, finger, p);
        Step();
    }
    InputManager* input;
};

TEST_F(InputManagerTest, ReportsTheFirstFingersMovementSinceTouchDown) {
    EXPECT_EQ(InputManager::Instance.get(), input);
    EXPECT_EQ(input->GetSwipeScreenDelta(), Vec2());
    Push(PointerEvent::Type::Down, 0, {100, 200});
    Push(PointerEvent::Type::Drag, 0, {160, 150});
    EXPECT_EQ(input->GetSwipeScreenDelta(), Vec2(60, -50));
    Push(PointerEvent::Type::Up, 0, {170, 150});
    EXPECT_FALSE(input->finger().has_value());
    EXPECT_EQ(input->GetSwipeScreenDelta(), Vec2());
}

TEST_F(InputManagerTest, ASecondFingerIsIgnoredUntilANewTouchDown) {
    Push(PointerEvent::Type::Down, 0, {100, 100});
    Push(PointerEvent::Type::Down, 1, {500, 500});
    Push(PointerEvent::Type::Up, 0, {100, 100});
    // Finger 1 is still down after finger 0 lifts, but it went down while another was tracked, so
    // its drag must not be adopted.
    Push(PointerEvent::Type::Drag, 1, {600, 500});
    EXPECT_FALSE(input->finger().has_value());
    EXPECT_EQ(input->GetSwipeScreenDelta(), Vec2());
    Push(PointerEvent::Type::Down, 2, {10, 10});
    Push(PointerEvent::Type::Drag, 2, {30, 10});
    EXPECT_EQ(input->GetSwipeScreenDelta(), Vec2(20, 0));
}

TEST_F(InputManagerTest, ANewInstanceReplacesTheRegisteredOne) {
    auto* second = jam::Object::Create("Input2")->AddComponent<InputManager>();
    EXPECT_EQ(InputManager::Instance.get(), second);
}

}  // namespace
