/*
 * Turns touch input into the movement of one tracked finger. Update feeds each touch to the finger
 * handlers by phase, and GetSwipeScreenDelta reads the result. Only a new touch while the
 * component is enabled starts tracking.
 */
#include "game/flow/InputManager.h"

#include "platform/input/Input.h"

using jam::Vec2;

namespace jam::game::flow {

void InputManager::Awake() {
    jam::RegisterReplacingInstance(Instance, this);
}

void InputManager::OnEnable() {
    subscribed = true;
}

void InputManager::OnDisable() {
    subscribed = false;
    // Dropping the finger here keeps a swipe from carrying over to the next enable.
    tracked.reset();
}

Vec2 InputManager::GetSwipeScreenDelta() const {
    if (!tracked) return {};
    // Total movement, not per frame: down at (100, 200) and now at (160, 190) gives (60, -10).
    return tracked->screenPosition - tracked->startScreenPosition;
}

void InputManager::OnFingerDown(int id, Vec2 screen) {
    // Later fingers are ignored while one is tracked, and one still resting when the first lifts
    // is not taken up, as only Began leads here.
    if (!subscribed || tracked) return;
    tracked = Finger{id, screen, screen};
}

void InputManager::OnFingerUp(int id) {
    if (tracked && tracked->id == id) tracked.reset();
}

void InputManager::OnFingerMove(int id, Vec2 screen) {
    if (tracked && tracked->id == id) tracked->screenPosition = screen;
}

void InputManager::Update() {
    auto& input = jam::GetInput();
    for (int i = 0; i < input.touchCount(); ++i) {
        jam::Touch t = input.GetTouch(i);
        switch (t.phase) {
            case jam::Touch::Phase::Began:
                OnFingerDown(t.fingerId, t.position);
                break;
            case jam::Touch::Phase::Moved:
            case jam::Touch::Phase::Stationary:
                OnFingerMove(t.fingerId, t.position);
                break;
            case jam::Touch::Phase::Ended:
                OnFingerMove(t.fingerId, t.position);
                OnFingerUp(t.fingerId);
                break;
        }
    }
}

}  // namespace jam::game::flow
