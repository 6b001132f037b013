/*
 * Holds two tuning values for the goods board and hands them out through static getters, so
 * callers need no manager pointer of their own.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace jam::game::goods {

// Tuning of the goods board's feel.
class GoodsSortGameManager : public jam::Component {
public:
    // The first one created wins.
    static inline jam::Ref<GoodsSortGameManager> Instance;

    float ObjectContainerGroupSameObjectsRemoveDuration = 0.25f;
    float dragSpeed = 0.25f;

    void Awake() override { jam::RegisterFirstInstance(Instance, this); }

    // Gives 0.25, the same number as the field's initial value, when no manager is registered.
    static float RemoveDuration() {
        auto* m = Instance.get();
        return m ? m->ObjectContainerGroupSameObjectsRemoveDuration : 0.25f;
    }
    static float DragSpeed() {
        auto* m = Instance.get();
        return m ? m->dragSpeed : 0.25f;
    }
};

}  // namespace jam::game::goods
