/*
 * Makes the random choices for scattering scenery and clears what was placed.
 */
#include "game/cars/ObjectsCreator.h"

#include "platform/core/Object.h"
#include "platform/core/Random.h"

namespace jam::game::cars {

bool ObjectsCreator::CanCreateObject() const {
    // Density works as a percentage: 30 accepts about three draws in ten, and 0 accepts none.
    return Random::Range(0.f, 100.f) < Density;
}

Vec3 ObjectsCreator::GetRandomRotation() const {
    if (RandomRotations.empty()) return {};
    return RandomRotations[Random::Range(0, static_cast<int>(RandomRotations.size()))];
}

const Template* ObjectsCreator::GetRandomPrefab() const {
    if (Prefabs.empty()) return nullptr;
    return &Prefabs[Random::Range(0, static_cast<int>(Prefabs.size()))];
}

void ObjectsCreator::DestroyAll() {
    Object& o = gameObject();
    while (o.childCount() > 0) {
        Object* child = o.GetChild(0);
        // Detaching lowers the child count at once, so the loop ends whenever Destroy takes
        // effect.
        child->SetParent(nullptr);
        child->SetActive(false);
        Object::Destroy(child);
    }
    CreatedObjects = 0;
}

}  // namespace jam::game::cars
