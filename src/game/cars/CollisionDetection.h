#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace jam::game::cars {

// The hint's path test: five rays from across the car's front (or back) face, each answering
// what it meets first.
class CollisionDetection : public Component {
public:
    // Centre of the ray pattern on the car's right (x) and up (y) axes.
    Vec3 Center{};
    float width = 3, height = 2;

    bool isCarInFront = false, isPathInFront = false, isHurdlerInFront = false;
    bool isCarInBack = false, isPathInBack = false, isHurdlerInBack = false;
    bool canGoForward = false, canGoReverse = false, isPathClearToGo = false;

    // Free ahead or behind: no car and no obstacle first, a road entry first.
    bool isPathClear();
    // Any of the five rays along the direction meets an object with the tag first.
    bool AnyRayHitsTag(Vec3 direction, const std::string& tag) const;

private:
    struct Seen {
        bool car = false, path = false, hurdle = false;
    };
    // What the five rays along the direction meet first, by tag.
    Seen Look(Vec3 direction) const;
};

}  // namespace jam::game::cars
