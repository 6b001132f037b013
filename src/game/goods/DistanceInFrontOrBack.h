#pragma once
#include "platform/core/Component.h"
#include "platform/physics/BoxCollider.h"

namespace jam::game::goods {

// Front and back distance probe of a box volume. The goods board keeps it on its templates but
// asks nothing of it: its queries answer zero or none.
class DistanceInFrontOrBack : public jam::Component {
public:
    jam::Ref<jam::BoxCollider> boxCollider;
    float frontDistance = 0;
    float backDistance = 0;

    float GetDistanceInFront() const { return 0; }
    float GetDistanceInBack() const { return 0; }
    jam::Object* GetObjectInFront() const { return nullptr; }
    jam::Object* GetObjectInBack() const { return nullptr; }
};

}  // namespace jam::game::goods
