/*
 * Queues raw pointer and key events and replays them in order once per input phase. RunPhase first
 * clears the marks of the previous frame, then updates finger and key state and sends pointer
 * events to components. A press is routed through the pickers from the top route down, and the
 * object it hits is remembered for that finger, so later drags and the release go there wherever
 * the finger is. The getters read the state RunPhase leaves, so a pushed event shows only after
 * the next input phase.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace jam {

uint64_t Input::PushRoute(InputLayer layer, Picker pick, bool modal) {
    const uint64_t id = nextRouteId_++;
    // Above every route of its layer and below every route of a higher one.
    auto at = std::find_if(routes_.begin(), routes_.end(),
                           [layer](const RouteEntry& r) { return r.layer > layer; });
    routes_.insert(at, {id, layer, std::move(pick), modal});
    return id;
}

void Input::RemoveRoute(uint64_t id) {
    // An unknown or already removed id changes nothing.
    std::erase_if(routes_, [id](const RouteEntry& r) { return r.id == id; });
}

Input::Hit Input::Route(Vec2 screen) {
    // A route may push or remove routes while it picks; the walk uses the routes as they were.
    auto routes = routes_;
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
        Object* o = it->pick ? it->pick(screen) : nullptr;
        if (o) return {o, it->layer != InputLayer::World};
        // A modal route that picks nothing still ends the walk, so no route below it sees the
        // press.
        if (it->modal) return {};
    }
    return {};
}

void Input::PushPointer(PointerEvent::Type type, int finger, Vec2 pos) {
    // RunPhase uses the finger as an array index without testing it, so numbers out of range are
    // dropped here.
    if (finger < 0 || finger >= kMaxFingers) return;
    queue_.push_back({false, type, finger, pos, Key::Unknown, false});
}

void Input::PushKey(Key key, bool down) {
    queue_.push_back({true, PointerEvent::Type::Down, 0, {}, key, down});
}

bool Input::GetMouseButtonDown(int b) const {
    // Button 0 is finger 0; other buttons always read false.
    return b == 0 && fingers_[0].down;
}
bool Input::GetMouseButton(int b) const {
    // Stays true in the frame of the release, so a press and release within one frame is still
    // seen as held once.
    return b == 0 && (fingers_[0].held || fingers_[0].up);
}
bool Input::GetMouseButtonUp(int b) const {
    return b == 0 && fingers_[0].up;
}

int Input::touchCount() const {
    int n = 0;
    for (auto& f : fingers_)
        if (f.held || f.up) ++n;
    return n;
}

// The index counts active fingers in order of id and is not the id itself: with fingers 0 and 2
// down, index 1 is finger 2. An index past the last one gives a default Touch.
Touch Input::GetTouch(int index) const {
    int n = 0;
    for (int i = 0; i < kMaxFingers; ++i) {
        auto& f = fingers_[i];
        if (!(f.held || f.up)) continue;
        if (n++ == index) {
            Touch t;
            t.fingerId = i;
            t.position = f.position;
            t.deltaPosition = f.position - f.last;
            t.phase = f.down    ? Touch::Phase::Began
                      : f.up    ? Touch::Phase::Ended
                      : f.moved ? Touch::Phase::Moved
                                : Touch::Phase::Stationary;
            return t;
        }
    }
    return {};
}

bool Input::GetKeyDown(Key k) const {
    return keyDown_[static_cast<size_t>(k)];
}
bool Input::GetKey(Key k) const {
    return keyHeld_[static_cast<size_t>(k)];
}
bool Input::GetKeyUp(Key k) const {
    return keyUp_[static_cast<size_t>(k)];
}

bool Input::IsPointerOverUi(int finger) const {
    if (finger < 0 || finger >= kMaxFingers) return false;
    // Tells what the finger's last press hit, not what lies under it now.
    return fingers_[finger].targetIsUi && fingers_[finger].target;
}

void Input::Dispatch(Object* target, const PointerEvent& e, bool click) {
    if (!target) return;
    // Handlers may add or remove components, which would disturb a walk over the object's own
    // list. The copy fixes who is asked, and each entry is tested again just before its call, so
    // one disabled by an earlier handler is skipped.
    std::vector<Ref<Component>> comps;
    for (auto& c : target->components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (e.type) {
            case PointerEvent::Type::Down:
                c->OnPointerDown(e);
                break;
            case PointerEvent::Type::Drag:
                c->OnPointerDrag(e);
                break;
            case PointerEvent::Type::Up:
                c->OnPointerUp(e);
                if (click) c->OnPointerClick(e);
                break;
        }
    }
}

void Input::RunPhase(Phase p) {
    if (p != Phase::Input) return;
    for (auto& f : fingers_) {
        f.down = f.up = f.moved = false;
        // The position at the start of the frame, against which GetTouch measures the frame's
        // whole movement.
        f.last = f.position;
    }
    keyDown_.fill(false);
    keyUp_.fill(false);
    // Taken out before any handler runs, so an event pushed by a handler waits for the next input
    // phase and does not grow the list being walked.
    auto q = std::move(queue_);
    queue_.clear();
    for (auto& raw : q) {
        if (raw.isKey) {
            auto k = static_cast<size_t>(raw.key);
            // Only a change of state sets a mark, so a repeated down for a held key is no new
            // press. A press and release in one frame set both marks and leave the key not held.
            if (raw.down && !keyHeld_[k]) keyDown_[k] = true;
            if (!raw.down && keyHeld_[k]) keyUp_[k] = true;
            keyHeld_[k] = raw.down;
            continue;
        }
        Finger& f = fingers_[raw.finger];
        PointerEvent e;
        e.type = raw.type;
        e.finger = raw.finger;
        e.position = raw.pos;
        // Measured from the finger's last known position, so it has to come before that position
        // is updated. Drags from 0 to 10 and then 15 in one frame report 10 and 5.
        e.delta = raw.pos - f.position;
        switch (raw.type) {
            case PointerEvent::Type::Down: {
                f.held = true;
                f.down = true;
                f.position = f.pressPosition = raw.pos;
                // A new press may land far from where the finger last was; that jump is no
                // movement.
                e.delta = {};
                e.pressPosition = raw.pos;
                Hit hit = Route(raw.pos);
                f.targetIsUi = hit.ui;
                // Stored before the handlers run, so IsPointerOverUi already answers for this
                // press inside OnPointerDown.
                f.target = hit.object;
                Dispatch(hit.object, e, false);
                break;
            }
            case PointerEvent::Type::Drag:
                // A drag or release with no press before it is ignored.
                if (!f.held) break;
                f.moved = true;
                f.position = raw.pos;
                e.pressPosition = f.pressPosition;
                Dispatch(f.target.get(), e, false);
                break;
            case PointerEvent::Type::Up: {
                if (!f.held) break;
                f.held = false;
                f.up = true;
                f.position = raw.pos;
                e.pressPosition = f.pressPosition;
                // A click is a release over the object that took the press. UI covers the
                // world: a world press released over a control is no click on the board.
                Hit hit = Route(raw.pos);
                // A release on the other side, UI against world, counts as being over nothing and
                // so cannot become a click.
                Object* over = hit.ui == f.targetIsUi ? hit.object : nullptr;
                Object* target = f.target.get();
                // The UI picker names the exact receiver, so a release over the control around
                // this one (a scroll view holding a button) is no click; world colliders may
                // sit on parts of the object that took the press.
                bool click =
                    target && over &&
                    (over == target ||
                     (!f.targetIsUi && (over->IsChildOf(target) || target->IsChildOf(over))));
                // The object that took the press gets the release even when the finger has left
                // it; only the click depends on where the finger came up.
                Dispatch(target, e, click);
                break;
            }
        }
    }
}

}  // namespace jam
