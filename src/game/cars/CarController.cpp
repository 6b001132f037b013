#include "game/cars/CarController.h"

#include <algorithm>
#include <cmath>

#include "game/cars/CollisionDetection.h"
#include "game/cars/DestroyCarTrigger.h"
#include "game/cars/Obstacle.h"
#include "game/cars/SplineTrigger.h"
#include "game/flow/CarManager.h"
#include "game/flow/SettingsSwitches.h"
#include "game/queue/GameSound.h"
#include "game/queue/LevelFlowLink.h"
#include "game/queue/PlayerSlotMovement.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

using jam::game::flow::CarManager;
using jam::game::flow::SettingsSwitches;
using jam::game::flow::SoundName;
using jam::game::queue::GetLevelFlow;
using jam::game::queue::PlayerSlotMovement;
using jam::game::queue::PlayGameSound;

namespace jam::game::cars {

void CarController::Awake() {
    if (!carSo) carSo = std::make_shared<CarSo>(CarSo::Shipped());
    auto* cart = GetComponent<SplineFollower>();
    if (!cart) {
        cart = gameObject().AddComponent<SplineFollower>();
        cart->SetEnabled(false);
    }
    movement_.emplace(*this, carSo->moveSpeed);
    backFire_.emplace(*this);
    splineFollow_.emplace(*this, *cart);
    collisionDetection_ = GetComponent<CollisionDetection>();
    if (!playerSlotMovement) playerSlotMovement = GetComponent<queue::PlayerSlotMovement>();
    if (!counted_) {
        counted_ = true;
        ++GetCarCensus().live;
    }
}

void CarController::Start() {
    bay_ = transform().localPosition;
    bayRotation_ = transform().localRotation;
}

void CarController::OnDestroy() {
    if (counted_) {
        counted_ = false;
        --GetCarCensus().live;
    }
    if (auto* m = CarManager::Instance.get(); m && m->currentSwipeCar.get() == this)
        m->currentSwipeCar = nullptr;
}

Vec3 CarController::Forward() const {
    Vec3 f = transform().forward();
    f.y = 0;
    return f.Normalized();
}

bool CarController::isBusy() const {
    return (isMove && !_isSplineFollow) || backOffMove_.IsActive() || splineFollow_->joining() ||
           (_isSplineFollow && !splineFollow_->cartRunning() && !_isSplineCompleted);
}

bool CarController::isParked() const {
    return !isMove && !_isSplineFollow && !backOffMove_.IsActive();
}

const char* CarController::Doing() const {
    if (_isSplineCompleted) {
        auto* p = playerSlotMovement.get();
        if (!p) return "at its road's end";
        using S = queue::PlayerSlotMovementStat;
        switch (p->playerSlotMovementStat) {
            case S::None:
                return "waiting at its road's end";
            case S::OnWayToWaitingSlot:
                return "driving to a waiting slot";
            case S::ReachedWaitingSlot:
                return "settling on a waiting slot";
            case S::PlacedOnWaitingSlot:
                return "on a waiting slot";
            case S::OnWayToSlot:
                return "driving to a seat";
            case S::ReachedSlot:
                return "jumping into a seat";
            case S::PlacedOnSlot:
                return "seated";
        }
    }
    if (_isSplineFollow) {
        if (splineFollow_->drivingOn()) return "driving out onto its road";
        if (splineFollow_->joining()) return "turning onto its road";
        return "on its road";
    }
    if (backOffMove_.IsActive()) return "backing off";
    if (isMove) return "driving";
    return "parked";
}

float CarController::BodyWidth() const {
    auto* box = GetComponent<BoxCollider>();
    return box ? Vec3(box->size).x : 0.f;
}

float CarController::BodyHalfLength() const {
    auto* box = GetComponent<BoxCollider>();
    return box ? Vec3(box->size).z * 0.5f : 0.f;
}

Shape CarController::BodyAt(Vec3 centre, const Quat& rotation) const {
    auto* box = GetComponent<BoxCollider>();
    const Vec3 size = box ? Vec3(box->size) : Vec3{};
    const Vec3 f = rotation * Vec3::Forward();
    const float yaw = std::atan2(f.x, f.z);
    return Shape::Box(centre + rotation * (box ? Vec3(box->center) : Vec3{}), size * 0.5f,
                      std::cos(yaw), std::sin(yaw));
}

Object* CarController::Blocker(const Shape& body, bool obstacles, bool parked) const {
    const Shape now = BodyAt(transform().position(), transform().rotation());
    const float yaw = std::atan2(body.sinYaw, body.cosYaw) * 57.29578f;
    for (Collider* c : Physics::OverlapBox(body.center, body.half, yaw, LayerMask::kAll, true)) {
        Object* o = &c->gameObject();
        if (o == &gameObject() || o->IsChildOf(&gameObject())) continue;
        if (auto* car = o->GetComponent<CarController>()) {
            if (!parked && car->isParked()) continue;
        } else if (!obstacles || !o->GetComponent<Obstacle>()) {
            continue;
        }
        // Already overlapping it: moving on cannot make that worse, so it does not hold the
        // car (the volumes' own contact answers it).
        if (ShapesOverlap(now, c->WorldShape())) continue;
        return o;
    }
    return nullptr;
}

void CarController::Update() {
    const float dt = Time::deltaTime();
    if (splineFollow_->joining())
        StepJoin(dt);
    else if (isMove && !_isSplineFollow)
        DriveStraight(dt);
    if (_isSplineFollow && !_isSplineCompleted && splineFollow_->cartRunning() &&
        splineFollow_->GetPositionInPath() >= 1.f)
        SplinePathDidCompleted();
}

void CarController::LateUpdate() {
    // Right before the cart takes its step (its LateUpdate comes after this one), once this
    // frame's resumes and speed ramp have set its speed.
    if (_isSplineFollow && !_isSplineCompleted && splineFollow_->cartRunning())
        LookAhead(Time::deltaTime());
}

void CarController::DriveStraight(float dt) {
    const Vec3 step = movement_->moveDirection() * (movement_->_speed * dt);
    const Vec3 at = transform().position();
    const Quat r = transform().rotation();
    Object* hit = Blocker(BodyAt(at + step, r), true, true);
    if (!hit) {
        transform().SetPosition(at + step);
        return;
    }
    // Up to the point of contact, so the bodies touch and never overlap.
    auto* c = hit->GetComponent<Collider>();
    float lo = 0, hi = 1;
    for (int k = 0; k < 12 && c; ++k) {
        const float mid = (lo + hi) * 0.5f;
        (ShapesOverlap(BodyAt(at + step * mid, r), c->WorldShape()) ? hi : lo) = mid;
    }
    transform().SetPosition(at + step * lo);
    Contact(*hit);
}

void CarController::Contact(Object& hit) {
    // Each body meets the other, as when two volumes touch.
    if (auto* other = hit.GetComponent<CarController>()) {
        other->HandleCollide(*this);
        HandleCollide(*other);
    } else if (auto* c = hit.GetComponent<ICollide>()) {
        c->HandleCollide(*this);
    }
}

Object* CarController::SwingBlocker(const Shape& body) const {
    for (CarController* other : Object::FindComponents<CarController>()) {
        if (other == this || !other->splineFollow_ || !other->splineFollow_->swinging()) continue;
        for (auto& [c, r] : other->splineFollow_->SwingAhead())
            if (ShapesOverlap(body, other->BodyAt(c, r))) return &other->gameObject();
    }
    return nullptr;
}

void CarController::StepJoin(float dt) {
    CarSplineFollow& road = *splineFollow_;
    if (road.isPaused) return;
    Vec3 centre;
    Quat rotation;
    auto waitFor = [&](Object* o) {
        auto* other = o ? o->GetComponent<CarController>() : nullptr;
        return other && WaitFor(*other);
    };
    if (road.drivingOn()) {
        const float left = road.DriveOnLeft();
        if (left <= 1e-4f) {
            // The whole swing must be clear before it starts, so it never stops half-way across
            // another car's way.
            for (auto& [c, r] : road.SwingAhead())
                if (waitFor(Blocker(BodyAt(c, r), false, false))) return;
            road.StartSwing();
            return;
        }
        centre = transform().position() + road.travel() * std::min(left, movement_->_speed * dt);
        rotation = transform().rotation();
        // Nor does it drive out into the way of a car swinging onto the road.
        const Shape next = BodyAt(centre, rotation);
        if (waitFor(Blocker(next, false, false)) || waitFor(SwingBlocker(next))) return;
        transform().SetPosition(centre);
        return;
    }
    if (road.NextSwingPose(dt, centre, rotation) &&
        waitFor(Blocker(BodyAt(centre, rotation), false, false)))
        return;
    road.Swing(dt);
}

void CarController::LookAhead(float dt) {
    if (splineFollow_->isPaused) return;
    Vec3 centre;
    Quat rotation;
    if (!splineFollow_->NextCartPose(dt, centre, rotation)) return;
    // It keeps a little gap to the car ahead, so a car it waits for can always move off.
    // Parked cars beside the road are never in a road car's way.
    centre += rotation * Vec3{0, 0, kRoadGap};
    if (auto* o = Blocker(BodyAt(centre, rotation), false, false))
        if (auto* other = o->GetComponent<CarController>()) WaitFor(*other);
}

bool CarController::YieldsTo(const CarController& other) const {
    if (!other._isSplineFollow) return true;
    const Spline* mine = splineFollow_->spline();
    const Spline* theirs = other.splineFollow_->spline();
    // One road: the car behind waits for the one ahead; two roads: the car further along its
    // own road waits.
    if (mine && mine == theirs)
        return splineFollow_->cartDistance() < other.splineFollow_->cartDistance();
    return splineFollow_->GetPositionInPath() > other.splineFollow_->GetPositionInPath();
}

bool CarController::WaitFor(CarController& other) {
    // Two cars that block each other: the rule says which one waits, and the other goes on.
    if (other.splineFollow_->isPaused && other.waitingFor_.get() == this && !YieldsTo(other))
        return false;
    waitingFor_ = &other;
    splineFollow_->PauseSplineFollow();
    DelayedResumeSplineFollow();
    return true;
}

void CarController::MoveStart(Vec3 direction) {
    movement_->SetMoveDirection(direction);
    isMove = true;
    if (auto* s = carDriveSound.get()) s->Play();
    GetLevelFlow().MoveDidPerformed();
}

void CarController::MoveStop() {
    isMove = false;
    if (auto* s = carDriveSound.get()) s->Stop();
}

void CarController::CarBackFire(const Transform& obstacle) {
    if (!isActive) return;
    const float back = backFire_->BackFire(obstacle);
    // It calms down 0.2 s after the bump, but never before it is back in its bay, and not at
    // all once it has been launched again meanwhile.
    Ref<CarController> self(this);
    const int launch = launches_;
    InvokeRealtime(std::max(kInactiveAfterBackFire, back), [self, launch] {
        if (auto* c = self.get(); c && c->launches_ == launch) c->isActive = false;
    });
    if (SettingsSwitches::Vibrate()) {
        Log::Info("Vibrate");
        Device::Vibrate();
    } else {
        Log::Info("No Vibrate");
    }
}

void CarController::CarFollowSpline(SplineTrigger& trigger) {
    if (_isSplineFollow) return;
    _isSplineFollow = true;
    splineFollow_->FollowSpline(trigger);
    if (auto* s = SmokeTrail.get()) s->SetActive(true);
    ShowHappyEmote();
}

void CarController::SplinePathDidCompleted() {
    _isSplineCompleted = true;
    if (auto* s = carDriveSound.get()) s->Stop();
    if (auto* s = SmokeTrail.get()) s->SetActive(false);
    SetEnabled(false);
    // Car-only levels have no passenger behaviour: the exit removes the car.
    if (auto* p = playerSlotMovement.get()) {
        p->SetEnabled(true);
        p->StartMovement();
    }
    if (auto* cart = splineFollow_->pathCart.get()) cart->SetEnabled(false);
}

bool CarController::isPathClear() {
    if (_isSplineFollow) return false;
    auto* cd = collisionDetection_.get();
    return cd && cd->isPathClear();
}

void CarController::DisplayHint() {
    Log::Info(" Display hint here " + gameObject().name);
    if (auto* h = Highlight.get()) h->SetActive(true);
}

void CarController::HideHint() {
    if (auto* h = Highlight.get()) h->SetActive(false);
}

void CarController::ShowEmote(const std::vector<std::string>& set) {
    auto* e = Emote.get();
    if (!e) return;
    if (!set.empty()) e->pictureName = set[Random::Range(0, static_cast<int>(set.size()))];
    e->gameObject().SetActive(true);
    // A face says how the car feels just now; it goes away again.
    CancelInvoke("HideEmote");
    Ref<CarController> self(this);
    Invoke("HideEmote", kEmoteSeconds, [self] {
        if (auto* c = self.get()) c->HideEmote();
    });
}

void CarController::ShowHappyEmote() {
    ShowEmote(HappyEmotes);
}

void CarController::ShowAngryEmote() {
    ShowEmote(AngryEmotes);
}

void CarController::HideEmote() {
    if (auto* e = Emote.get()) e->gameObject().SetActive(false);
}

void CarController::DestroyCar() {
    Object::Destroy(&gameObject());
}

void CarController::ShakeParked() {
    Object* o = &gameObject();
    // A shake or a return to the bay still running is finished first, so the car never stays
    // tilted or off its bay.
    Tweens::Kill(o, true);
    transform().localPosition = bay_;
    transform().localRotation = bayRotation_;
    Vec3 back = Forward() * -1.f;
    Tweens::PunchRotation(o, back * carSo->shakeRotateForce, carSo->shakeRotateDuration,
                          carSo->shakeRotateVibrato, carSo->shakeRotateElasticity);
}

void CarController::HandleCollide(CarController& other) {
    Log::Info("Handle Collide 1");
    if (_isSplineCompleted) return;
    if (!isActive) {
        // A car that has reached its road only brushes the parked cars beside it as it turns
        // onto the road or rounds a bend; neither bounces.
        if (other._isSplineFollow) return;
        other.MoveStop();
        other.CarBackFire(transform());
        ShakeParked();
        PlayGameSound(SoundName::CarCrash);
        PlayGameSound(SoundName::ObstacleCrash);
        ShowAngryEmote();
        Log::Info("Handle Collide 3");
        return;
    }
    if (_isSplineFollow) {
        // Nor does a parked car it brushes past hold it up.
        if (!other.isActive && !other._isSplineFollow) return;
        if (other._isSplineFollow) {
            const Spline* mine = splineFollow_->spline();
            const Spline* theirs = other.splineFollow_->spline();
            if (mine && mine == theirs) {
                // One road: the car behind waits for the one ahead.
                if (splineFollow_->cartDistance() >= other.splineFollow_->cartDistance()) return;
            } else if (splineFollow_->GetPositionInPath() <=
                       other.splineFollow_->GetPositionInPath()) {
                // Two roads: the car further along its own road waits.
                return;
            }
        }
        splineFollow_->PauseSplineFollow();
        DelayedResumeSplineFollow();
        return;
    }
    MoveStop();
    CarBackFire(other.transform());
    if (other._isSplineFollow) ShowAngryEmote();
}

void CarController::ResumeSplineFollow() {
    splineFollow_->ResumeSplineFollow();
}

void CarController::DelayedResumeSplineFollow() {
    Ref<CarController> self(this);
    Invoke(kResumeDelay, [self] {
        if (auto* c = self.get()) c->ResumeSplineFollow();
    });
}

void CarController::OnTriggerEnter(Collider& other) {
    if (auto* c = other.gameObject().GetComponent<ICollide>()) c->HandleCollide(*this);
}

void CarController::OnTriggerStay(Collider& other) {
    // An exit it met while still turning onto its road takes it as soon as it drives on.
    if (_isSplineFollow && !splineFollow_->joining())
        if (auto* exit = other.gameObject().GetComponent<DestroyCarTrigger>())
            exit->HandleCollide(*this);
}

void CarController::OnPointerDown(const PointerEvent& e) {
    if (!enabled() || isSwipe) return;
    if (auto* m = CarManager::Instance.get()) m->currentSwipeCar = this;
    isSwipe = true;
    dragSeen_ = false;
    canDrag = false;
    // A car already driving cannot be re-aimed.
    if (isMove || _isSplineFollow) return;
    canDrag = true;
    touchStartPosition = {e.position.x, e.position.y, 0};
}

void CarController::OnPointerDrag(const PointerEvent& e) {
    if (!enabled() || !isSwipe || dragSeen_) return;
    float threshold = kDragThreshold * GetLevelFlow().GetHeightRatio();
    if (Vec2::Distance(e.position, e.pressPosition) <= threshold) return;
    dragSeen_ = true;
    if (!canDrag) return;
    // One launch per press.
    canDrag = false;
    Launch(e.position);
}

void CarController::OnPointerUp(const PointerEvent&) {
    ClearSwipe();
}

void CarController::ClearSwipe() {
    if (!isSwipe) return;
    isSwipe = false;
    canDrag = false;
    if (auto* m = CarManager::Instance.get(); m && m->currentSwipeCar.get() == this)
        m->currentSwipeCar = nullptr;
}

void CarController::Launch(Vec2 pointer) {
    Vec2 d{pointer.x - touchStartPosition.x, pointer.y - touchStartPosition.y};
    d = d.Length() <= 1e-5f ? Vec2{} : d * (1.f / d.Length());
    isActive = true;
    ++launches_;
    // Screen y grows downward; the board's z grows up the screen.
    MoveStart({d.x, 0, -d.y});
    MoveStarted.Invoke();
}

}  // namespace jam::game::cars
