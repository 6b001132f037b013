#pragma once
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavArea.h"

namespace jam {

// Walks its object along paths over a NavArea (its own area, else NavArea::main). A new
// destination is searched in the agent's next Update, so pathPending reads true until then.
// The agent speeds up and slows down at `acceleration`, follows the path's corners exactly
// (it never cuts or overshoots them), turns its yaw towards its heading at `angularSpeed`
// degrees per second, and halts stoppingDistance short of the end of the path, where its
// velocity becomes exactly zero. It moves on the plane at the height it had when the path was
// found.
class NavAgent : public Component {
public:
    Ref<NavArea> area;
    float speed = 3.5f;
    float acceleration = 8.f;
    float angularSpeed = 120.f;
    float stoppingDistance = 0.f;
    bool autoBraking = true;  // slow down in time to halt at the end
    bool updateRotation = true;
    bool isStopped = false;  // holds still (velocity zero) while set; the path is kept

    // False (with a warning) when the agent is not enabled.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    // A path from where the agent stands, without following it.
    bool CalculatePath(Vec3 target, NavPath& path) const;
    // Follows a path found earlier; false for an Invalid or empty path.
    bool SetPath(const NavPath& path);
    void ResetPath();
    // Moves there at once, dropping the path; true when the point is on the area.
    bool Warp(Vec3 position);

    bool pathPending() const { return pending_; }
    // An agent that was never given a path has an empty, complete one.
    PathStatus pathStatus() const { return status_; }
    bool hasPath() const { return hasPath_; }
    // Along the path from the agent to its end; infinity while a path is pending, 0 without one.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    const std::vector<Vec3>& corners() const { return corners_; }

    void Update() override;
    void OnDisable() override;

private:
    NavArea* Area() const;
    float RemainingFrom(Vec3 p) const;
    void Arrive(float remaining);
    void Turn(Vec3 heading, float dt);

    Vec3 destination_{};
    bool pending_ = false;
    bool hasPath_ = false;
    PathStatus status_ = PathStatus::Complete;
    std::vector<Vec3> corners_;
    size_t next_ = 0;  // the corner walked towards
    float currentSpeed_ = 0;
    float remaining_ = 0;
    Vec3 velocity_{};
    bool warnedNoArea_ = false;
};

}  // namespace jam
