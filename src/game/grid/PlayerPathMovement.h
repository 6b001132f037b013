#pragma once
#include "game/grid/GridTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/Tween.h"

namespace jam::game::grid {

// Walks a passenger along the line path to its place in the line, in distance units.
class PlayerPathMovement : public jam::Component {
public:
    jam::Ref<jam::SplineFollower> pathCart;
    PathFollowState state = PathFollowState::Idle;
    float MaxSpeed = 100;
    float TargretPosition = 0;
    float pathCompleteRatio = 0;
    float CurrentPosition = 0;

    void Update() override;

    void FollowPath();
    void StopFollowPath();
    bool isMovingInPath() const { return state == PathFollowState::Following; }
    bool isPathCompleted() const;

private:
    jam::Tween walk_;
    float walkingTo_ = -1;
};

}  // namespace jam::game::grid
