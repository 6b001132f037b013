#pragma once
#include "game/flow/EventManager.h"
#include "platform/core/Ref.h"

namespace jam::game::cars {

// Subscribes a component's handler to the checkpoint event; the handler does nothing once the
// component is gone.
template <class T>
game::flow::EventManager::HandlerId SubscribeToCheckPoints(T* self, void (T::*fn)()) {
    Ref<T> ref(self);
    return game::flow::EventManager::AddOnCollideCheckPointTrigger([ref, fn] {
        if (auto* t = ref.get()) (t->*fn)();
    });
}

inline void UnsubscribeFromCheckPoints(game::flow::EventManager::HandlerId& id) {
    if (id) game::flow::EventManager::RemoveOnCollideCheckPointTrigger(id);
    id = 0;
}

}  // namespace jam::game::cars
