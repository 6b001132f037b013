#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace jam::game::grid {

// Looks ahead of a passenger with five short rays for another passenger in front. Its answers
// are kept for whoever wants them; nothing in play reads them.
class PlayerCollisionDetection : public jam::Component {
public:
    float Distance = 5;
    jam::Vec3 Center{0, 0, 0};
    float width = 3;
    float height = 2;
    bool isPlayerInFront = false;
    bool canGoForward = true;
    bool isPathClearToGo = true;

    void Update() override { isPathClear(); }
    bool isPathClear();
};

}  // namespace jam::game::grid
