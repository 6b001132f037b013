/*
 * Moves an object along a list of corners, one step per Update. SetDestination only records a
 * request; the next Update searches the path, stores it through SetPath and starts walking in the
 * same call. Walking advances next_ through corners_, while the distance left along the path
 * decides speed, braking and arrival. ResetPath drops the path and motion for Warp, OnDisable and
 * a failed SetPath.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/math/Mathf.h"

namespace jam {

namespace {
// Closer than this to the halt point counts as there, so float error never leaves an agent
// a hair short of "arrived".
constexpr float kArrive = 1e-4f;
}  // namespace

NavArea* NavAgent::Area() const {
    if (NavArea* a = area.get()) return a;
    return NavArea::main.get();
}

bool NavAgent::SetDestination(Vec3 target) {
    if (!isActiveAndEnabled()) {
        Log::Warning("NavAgent on '" + object().name +
                     "' is not enabled; SetDestination is ignored");
        return false;
    }
    destination_ = target;
    pending_ = true;
    return true;
}

bool NavAgent::CalculatePath(Vec3 target, NavPath& path) const {
    NavArea* a = Area();
    path = a ? a->CalculatePath(transform().position(), target) : NavPath{};
    return path.status != PathStatus::Invalid;
}

bool NavAgent::SetPath(const NavPath& path) {
    pending_ = false;
    if (path.status == PathStatus::Invalid || path.corners.empty()) {
        ResetPath();
        // ResetPath leaves status_ as it was, so the failure has to be recorded here.
        status_ = PathStatus::Invalid;
        return false;
    }
    corners_ = path.corners;
    status_ = path.status;
    destination_ = corners_.back();
    hasPath_ = true;
    // Corner 0 is the start of the path, so walking aims at corner 1; a path of one corner has
    // only its end to aim at.
    next_ = corners_.size() > 1 ? 1 : 0;
    remaining_ = RemainingFrom(transform().position());
    return true;
}

void NavAgent::ResetPath() {
    pending_ = false;
    hasPath_ = false;
    corners_.clear();
    next_ = 0;
    currentSpeed_ = 0;
    remaining_ = 0;
    velocity_ = {};
}

// The move and the reset happen even when the result is false.
bool NavAgent::Warp(Vec3 position) {
    transform().SetPosition(position);
    ResetPath();
    NavArea* a = Area();
    return a && a->IsWalkable(position);
}

float NavAgent::remainingDistance() const {
    if (pending_) return std::numeric_limits<float>::infinity();
    return hasPath_ ? remaining_ : 0.f;
}

// Adds the straight leg from p to corners_[next_] and the legs after it. From (0,0,0) with (3,0,0)
// next and (3,0,4) last, that is 3 + 4 = 7.
float NavAgent::RemainingFrom(Vec3 p) const {
    if (corners_.empty()) return 0;
    float d = Vec3::Distance(p, corners_[next_]);
    for (size_t i = next_ + 1; i < corners_.size(); ++i)
        d += Vec3::Distance(corners_[i - 1], corners_[i]);
    return d;
}

void NavAgent::Arrive(float remaining) {
    currentSpeed_ = 0;
    velocity_ = {};
    // The cap hides float error, so remainingDistance() never reads above stoppingDistance on
    // arrival. The path is kept, so Update walks on if stoppingDistance is lowered later.
    remaining_ = std::min(remaining, stoppingDistance);
}

void NavAgent::Turn(Vec3 heading, float dt) {
    if (!updateRotation || (heading.x == 0 && heading.z == 0)) return;
    // Yaw 0 faces +z, hence x before z: heading (1,0,0) gives 90 degrees.
    float target = std::atan2(heading.x, heading.z) * 180.f / 3.14159265f;
    float current = transform().eulerAngles().y;
    float delta = Mathf::DeltaAngle(current, target);
    float step = angularSpeed * dt;
    float yaw = std::fabs(delta) <= step ? target : current + (delta > 0 ? step : -step);
    transform().SetRotation(Quat::Euler({0, yaw, 0}));
}

void NavAgent::Update() {
    if (pending_) {
        NavPath path;
        CalculatePath(destination_, path);
        if (!Area() && !warnedNoArea_) {
            warnedNoArea_ = true;
            Log::Warning("NavAgent on '" + object().name +
                         "' has no NavArea; it cannot find a path");
        }
        Vec3 wanted = destination_;
        SetPath(path);
        destination_ = wanted;  // the destination asked for, even when the path ends short of it
    }
    if (!hasPath_) return;
    float dt = Time::deltaTime();
    Vec3 pos = transform().position();
    float remaining = RemainingFrom(pos);
    remaining_ = remaining;
    float toStop = remaining - stoppingDistance;
    if (toStop <= kArrive) {
        Arrive(remaining);
        return;
    }
    if (isStopped || dt <= 0) {
        currentSpeed_ = 0;
        velocity_ = {};
        return;
    }
    float wanted = std::max(speed, 0.f);
    // Braking from v takes v*v / (2*a) of distance, so this is the highest speed that can still
    // halt in time. With acceleration 8 and 1 unit to go, the cap is 4.
    if (autoBraking && acceleration > 0)
        wanted = std::min(wanted, std::sqrt(2.f * acceleration * toStop));
    currentSpeed_ =
        acceleration > 0 ? Mathf::MoveTowards(currentSpeed_, wanted, acceleration * dt) : wanted;
    float step = currentSpeed_ * dt;
    // A step that would end within kArrive of the halt point, or beyond it, is set to end exactly
    // there.
    bool arriving = step >= toStop - kArrive;
    if (arriving) step = toStop;

    Vec3 heading{};
    // One step may round several corners: with step 5 and the next corner 3 away, it passes that
    // corner and spends the other 2 on the following leg. A leg of nearly zero length keeps the
    // previous heading, which avoids dividing by zero.
    while (step > 0 && next_ < corners_.size()) {
        Vec3 to = corners_[next_] - pos;
        float len = to.Length();
        if (len > 1e-6f) heading = to / len;
        if (len <= step) {
            pos = corners_[next_];
            step -= len;
            if (next_ + 1 < corners_.size()) {
                ++next_;
            } else {
                break;
            }
        } else {
            pos += heading * step;
            step = 0;
        }
    }
    transform().SetPosition(pos);
    Turn(heading, dt);
    remaining_ = RemainingFrom(pos);
    if (arriving) {
        Arrive(remaining_);
    } else {
        velocity_ = heading * currentSpeed_;
    }
}

void NavAgent::OnDisable() {
    ResetPath();
}

}  // namespace jam
