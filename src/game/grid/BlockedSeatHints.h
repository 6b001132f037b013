#pragma once
#include "platform/core/Component.h"

namespace jam::game::grid {

// When the head of the line stands at the entrance, free to board, and no free seat of its
// colour can be walked to, each such seat shows a "no way in" mark (the seat object's child
// "NoWay_k", over cushion k) until the head boards or the board changes: the player sees which
// seats to open.
class BlockedSeatHints : public jam::Component {
public:
    // Seconds the head waits before the marks show, so a passing moment shows nothing.
    static constexpr float kAfterSeconds = 0.5f;
    void LateUpdate() override;
};

}  // namespace jam::game::grid
