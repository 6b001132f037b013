#pragma once
#include "platform/core/Component.h"

namespace jam {

// Marks an object (and the colliders on it and its children) as a rigid body, which is what
// makes trigger volumes report it. Bodies are not simulated: objects move by their transforms.
class Body : public Component {
public:
    bool isKinematic = false;
};

}  // namespace jam
