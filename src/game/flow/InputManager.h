#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace jam::game::flow {

// Tracks the first finger on the screen for the swipe control of the spline cars.
class InputManager : public jam::Component {
public:
    struct Finger {
        int id = 0;
        jam::Vec2 startScreenPosition;
        jam::Vec2 screenPosition;
    };

    // Every new instance replaces the registered one.
    static inline jam::Ref<InputManager> Instance;

    // The tracked finger's movement in screen pixels since it touched down; zero when none.
    jam::Vec2 GetSwipeScreenDelta() const;
    const std::optional<Finger>& finger() const { return tracked; }

    // Touch events; the component feeds them from the engine's input each frame, and a caller
    // may feed them directly.
    void OnFingerDown(int id, jam::Vec2 screen);
    void OnFingerUp(int id);
    void OnFingerMove(int id, jam::Vec2 screen);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::optional<Finger> tracked;
    bool subscribed = false;
};

}  // namespace jam::game::flow
