#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cars/CarBackFire.h"
#include "game/cars/CarMovement.h"
#include "game/cars/CarSo.h"
#include "game/cars/CarSplineFollow.h"
#include "game/cars/ICollide.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/physics/Shape.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace jam::game::cars {

class CheckPointController;
class CollisionDetection;
class PlayerSlotMovement;
class SplineTrigger;

// One spline car of the jam: the player swipes it, it drives along its own axis, bounces off
// what it meets, takes the road it reaches and, at the road's end, hands over to its passenger
// behaviour (queue levels) or is removed by the exit (car-only levels).
class CarController : public Component, public ICollide {
public:
    // Seconds after a back-off at which the car stops counting as launched (real time).
    static constexpr float kInactiveAfterBackFire = 0.2f;
    static constexpr float kResumeDelay = 0.3f;
    // A press becomes a swipe once the pointer has moved this far (reference pixels of a
    // 1920-pixel-high screen).
    static constexpr float kDragThreshold = 10;
    // The gap a car on a road keeps to a car in its way (world units).
    static constexpr float kRoadGap = 2;
    // Poses a joining car's swing is checked at: close enough that no car fits between two.
    static constexpr int kJoinWaySteps = 24;
    // A barrier a car is under or about to go under stays up at least this long after.
    static constexpr float kBarHoldSeconds = 0.15f;

    // Seconds a face shows before it goes away.
    static constexpr float kEmoteSeconds = 1.5f;

    std::shared_ptr<const CarSo> carSo;
    bool isMove = false;
    bool isSwipe = false;
    bool isActive = false;
    bool _isSplineFollow = false;
    bool canDrag = false;
    bool _isSplineCompleted = false;
    Vec3 touchStartPosition{};
    Ref<SpriteRenderer> Emote;
    std::vector<std::string> HappyEmotes, AngryEmotes;
    Ref<Object> Highlight;
    Ref<Object> SmokeTrail;
    Ref<AudioSource> carDriveSound;
    CallbackList MoveStarted;
    Ref<PlayerSlotMovement> playerSlotMovement;
    // Where a press picks the car: its bay's cells, wider than its body, so a finger that lands
    // beside a parked car still picks it. Only on while the car takes presses.
    Ref<Collider> tapArea;

    // Launches in the given direction (snapped to the car's axis).
    void MoveStart(Vec3 direction);
    void MoveStop();
    void CarBackFire(const Transform& obstacle);
    void CarFollowSpline(SplineTrigger& trigger);
    void SplinePathDidCompleted();
    // The hint's question: can this car leave now? False while it is on a road.
    bool isPathClear();
    bool isFollowingPath() const { return _isSplineFollow; }
    void DisplayHint();
    void HideHint();
    void ShowHappyEmote();
    void ShowAngryEmote();
    void HideEmote();
    void DestroyCar();
    void HandleCollide(CarController& other) override;
    void ResumeSplineFollow();
    void DelayedResumeSplineFollow();

    CarMovement* movement() { return movement_ ? &*movement_ : nullptr; }
    CarSplineFollow* splineFollow() { return splineFollow_ ? &*splineFollow_ : nullptr; }
    const CarSplineFollow* splineFollow() const {
        return splineFollow_ ? &*splineFollow_ : nullptr;
    }
    CollisionDetection* collisionDetection() const { return collisionDetection_.get(); }
    // Straight driving, a back-off move or the glide onto a road is under way.
    bool isBusy() const;
    // What the car is doing, in a few words for tools and fault reports ("parked", "turning
    // onto its road", "driving to a waiting slot").
    const char* Doing() const;
    // Forward axis on the board plane.
    Vec3 Forward() const;
    // The car's body (its volume) standing at this centre with this rotation.
    Shape BodyAt(Vec3 centre, const Quat& rotation) const;
    float BodyWidth() const;
    float BodyHalfLength() const;
    // In its bay in the lot: not launched, not backing off, not on a road.
    bool isParked() const;
    // Where the car stands when it is parked.
    Vec3 bayPosition() const { return bay_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    // A parked car takes a swipe; one already driving cannot be re-aimed.
    PointerRole pointerRole() const override {
        return isMove || _isSplineFollow ? PointerRole::None : PointerRole::Press;
    }

private:
    friend class jam::game::cars::CarBackFire;
    friend class CarSplineFollow;
    void Launch(Vec2 pointer);
    void ClearSwipe();
    void ShakeParked();
    void ShowEmote(const std::vector<std::string>& set);
    // One frame of straight driving: up to whatever the car would run into, then the contact;
    // or up to the road entry it reaches, where it joins.
    void DriveStraight(float dt);
    // One frame of a joining car: waiting at the lot's edge for its way onto the road, driving
    // out of the lot or swinging onto the road.
    void StepJoin(float dt);
    // The cart's step would run into a car or a joining car's way: wait for it.
    void LookAhead(float dt);
    // The first other car (and, when asked, wall or cone) the body would overlap; parked cars
    // are left out when asked. A car it already overlaps does not count.
    Object* Blocker(const Shape& body, bool obstacles, bool parked) const;
    void Contact(Object& hit);
    // A car going back into its bay: the whole of its way there, its body included.
    Shape WayBack() const;
    // The rest of a joining car's way onto its road: its drive out of the lot as one long box,
    // then its swing pose by pose. Empty for a car that is not joining.
    std::vector<Shape> JoinWay() const;
    // Whether nothing stands in, or is about to drive into, the whole of the car's way onto its
    // road: no car's body, no road car's next step and gap, no way another joining car holds.
    bool JoinWayClear() const;
    // Where a car on its road will stand after this frame's cart step, stretched ahead by the
    // gap it keeps; false when its cart is not running.
    bool RoadAhead(float dt, Shape& ahead, Shape& next, float speed = -1) const;
    // The first barrier not yet up whose bar the shapes reach (one the body is already under
    // does not count).
    CheckPointController* ShutBarOn(const std::vector<Shape>& way) const;
    // Every barrier whose approach or bar the shapes or the body reach stays up a little
    // longer (one that is down starts up).
    void HoldUpBars(const std::vector<Shape>& way) const;
    // The checkpoints whose approach the way reaches count this car's pass now.
    void PassCheckPointsOn(const std::vector<Shape>& way);
    // Of two cars that block each other, whether this car on its road waits for the other.
    bool YieldsTo(const CarController& other) const;
    void WaitFor();

    std::optional<CarMovement> movement_;
    std::optional<jam::game::cars::CarBackFire> backFire_;
    std::optional<CarSplineFollow> splineFollow_;
    Ref<CollisionDetection> collisionDetection_;
    bool dragSeen_ = false;  // the current press has become a swipe
    bool counted_ = false;
    int launches_ = 0;  // a back-off's calm-down ignores a car launched again since
    Vec3 bay_{};
    Quat bayRotation_{};
    int calmAfter_ = -1;  // the launch whose calm-down came while the car was still backing
};

// How many spline cars exist in this engine's scenes (destroyed ones are gone; disabled ones
// still count).
class CarCensus : public EngineService {
public:
    int live = 0;
};
inline CarCensus& GetCarCensus() {
    return Engine::Current().Service<CarCensus>();
}

}  // namespace jam::game::cars
