/*
 * Compares the saved level with a threshold once, in Start, then switches the two looks and fires
 * one of the two callback lists. A level gained afterwards changes nothing on this instance.
 */
#pragma once
#include "meta/progress/PrefKeys.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace jam::game::cars {

// Shows its locked look until the saved level reaches UnlockOnLevel.
class LevelBasedLockManager : public jam::Component {
public:
    int UnlockOnLevel = 0;
    jam::Ref<jam::Object> Lock, Unlock;
    jam::CallbackList OnLocked, OnUnLocked;
    jam::Ref<jam::Component> levelDisplay;

    void Start() override {
        // With UnlockOnLevel 5, a saved level of 4 is locked and 5 is open.
        bool locked = jam::meta::keys::CurrentLevel.Get() < UnlockOnLevel;
        if (auto* l = Lock.get()) l->SetActive(locked);
        if (auto* u = Unlock.get()) u->SetActive(!locked);
        (locked ? OnLocked : OnUnLocked).Invoke();
    }
};

}  // namespace jam::game::cars
