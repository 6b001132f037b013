#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::cars {

// Authoring help for scattering scenery: whether to place an object at a grid point, and which
// template and turn to use. It places nothing in play.
class ObjectsCreator : public Component {
public:
    Vec3 Grid{}, Spacing{};
    float Density = 100;
    std::vector<Template> Prefabs;
    std::vector<Vec3> RandomRotations;
    int CreatedObjects = 0;

    bool CanCreateObject() const;
    Vec3 GetRandomRotation() const;
    const Template* GetRandomPrefab() const;
    // Destroys every child (first child first) and resets the count.
    void DestroyAll();
};

}  // namespace jam::game::cars
