#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace jam {

class Object;

// Screen positions are pixels with the origin at the top-left corner, y growing downward.
struct PointerEvent {
    enum class Type { Down, Drag, Up };
    Type type = Type::Down;
    int finger = 0;  // the mouse is finger 0
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // since the previous event of this finger
};

enum class Key {
    Unknown,
    Escape,
    Space,
    Enter,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F12,
    Count
};

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// The layers of pointer routing, lowest first. A press asks the routes from the top: the
// newest route of the highest layer first. The first object named takes the press; a modal
// route ends the search even when it names nothing, so nothing below it hears the press.
enum class InputLayer { World = 0, Ui = 1, Overlay = 2 };

// Pointer, touch and key input. Backends and scripts push raw events; in the input phase of
// the next frame they are routed through the routing stack (full-screen overlays, then the
// topmost UI control under the pointer, then the world collider under the pointer ray), and
// the polling state (GetMouseButtonDown, touches, GetKeyDown) is updated for that frame.
class Input : public EngineService {
public:
    static constexpr int kMaxFingers = 10;
    using Picker = std::function<Object*(Vec2 screen)>;

    void PushPointer(PointerEvent::Type type, int finger, Vec2 screenPos);
    void PushKey(Key key, bool down);

    // Adds a route on its layer, above the routes already there, and returns its id;
    // RemoveRoute(id) takes exactly that one away, in any order (an unknown id is ignored).
    // Presses that a route on Ui or Overlay takes count as over the UI.
    uint64_t PushRoute(InputLayer layer, Picker pick, bool modal = false);
    void RemoveRoute(uint64_t id);
    size_t routeCount() const { return routes_.size(); }

    // Polling state of the current frame.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return fingers_[0].position; }
    int touchCount() const;
    Touch GetTouch(int index) const;
    bool GetKeyDown(Key k) const;
    bool GetKey(Key k) const;
    bool GetKeyUp(Key k) const;
    // The UI consumed the current press of this finger (a control is under it).
    bool IsPointerOverUi(int finger = 0) const;
    // The object that took the current (or last) press of this finger, if it still exists.
    Object* PressTarget(int finger) const {
        return finger >= 0 && finger < kMaxFingers ? fingers_[finger].target.get() : nullptr;
    }

    void RunPhase(Phase p) override;
    // The player's input is routed before the SDKs' callbacks and the audio pump of its frame.
    int phaseOrder() const override { return PhaseOrder::kPointerRouting; }

    // A raw event waiting for the next input phase, as a backend, a script or a bot pushed it.
    struct Raw {
        bool isKey;
        PointerEvent::Type type;
        int finger;
        Vec2 pos;
        Key key;
        bool down;
    };
    // What the next frame's input phase will route, in the order it was pushed (a recorder
    // reads it just before the step).
    const std::vector<Raw>& queued() const { return queue_; }

private:
    struct Finger {
        bool held = false, down = false, up = false, moved = false;
        Vec2 position, pressPosition, last;
        Ref<Object> target;  // object that took the press
        bool targetIsUi = false;
    };
    void Dispatch(Object* target, const PointerEvent& e, bool click);
    struct Hit {
        Object* object = nullptr;
        bool ui = false;
    };
    Hit Route(Vec2 screen);
    struct RouteEntry {
        uint64_t id;
        InputLayer layer;
        Picker pick;
        bool modal;
    };
    std::vector<RouteEntry> routes_;  // lowest first
    uint64_t nextRouteId_ = 1;

    std::vector<Raw> queue_;
    std::array<Finger, kMaxFingers> fingers_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyHeld_{}, keyDown_{}, keyUp_{};
};

inline Input& GetInput() {
    return Engine::Current().Service<Input>();
}

}  // namespace jam
