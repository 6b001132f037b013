#include "game/cars/CarController.h"

#include <algorithm>
#include <cmath>

#include "game/board/GameSound.h"
#include "game/board/LevelFlowLink.h"
#include "game/cars/CarManager.h"
#include "game/cars/CheckPointController.h"
#include "game/cars/CheckPointTrigger.h"
#include "game/cars/CollisionDetection.h"
#include "game/cars/DestroyCarTrigger.h"
#include "game/cars/Obstacle.h"
#include "game/cars/PlayerSlotMovement.h"
#include "game/cars/SplineTrigger.h"
#include "game/flow/SettingsSwitches.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

using jam::game::board::GetLevelFlow;
using jam::game::board::PlayGameSound;
using jam::game::flow::SettingsSwitches;
using jam::game::flow::SoundName;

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
    if (!playerSlotMovement) playerSlotMovement = GetComponent<PlayerSlotMovement>();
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
    // Height is dropped before normalizing, so a tilted car still gets a unit axis on the board
    // plane.
    f.y = 0;
    return f.Normalized();
}

bool CarController::isBusy() const {
    return (isMove && !_isSplineFollow) || backFire_->active() || splineFollow_->joining() ||
           (_isSplineFollow && !splineFollow_->cartRunning() && !_isSplineCompleted);
}

bool CarController::isParked() const {
    return !isMove && !_isSplineFollow && !backFire_->active();
}

const char* CarController::Doing() const {
    if (_isSplineCompleted) {
        auto* p = playerSlotMovement.get();
        if (!p) return "at its road's end";
        using S = board::PlayerSlotMovementStat;
        switch (p->playerSlotMovementStat) {
            case S::None:
                return "waiting at its road's end";
            case S::OnWayToWaitingSlot:
                return "driving to a waiting slot";
            case S::ReachedWaitingSlot:
                return p->inFlight() ? "settling on a waiting slot" : "waiting to settle";
            case S::PlacedOnWaitingSlot:
                return "on a waiting slot";
            case S::OnWayToSlot:
                return "driving to a seat";
            case S::ReachedSlot:
                return p->inFlight() ? "jumping into a seat" : "waiting to jump into a seat";
            case S::PlacedOnSlot:
                return "seated";
        }
    }
    if (_isSplineFollow) {
        if (splineFollow_->drivingOn()) return "driving out onto its road";
        if (splineFollow_->joining()) return "turning onto its road";
        return "on its road";
    }
    if (backFire_->active()) return "backing off";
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
    if (Collider* tap = tapArea.get()) {
        const bool takes = pointerRole() == PointerRole::Press;
        if (tap->enabled() != takes) tap->SetEnabled(takes);
    }
    if (backFire_->active()) backFire_->Step(dt);
    // It calms down once the calm-down time is up and it is back in its bay.
    if (calmAfter_ >= 0 && !backFire_->active()) {
        if (calmAfter_ == launches_) isActive = false;
        calmAfter_ = -1;
    }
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

namespace {

// How much of a straight step the body takes before it meets the other volume (just short of
// touching it).
float ShareBeforeContact(const CarController& car, Vec3 at, Vec3 step, const Quat& r,
                         const Shape& other) {
    float lo = 0, hi = 1;
    for (int k = 0; k < 12; ++k) {
        const float mid = (lo + hi) * 0.5f;
        (ShapesOverlap(car.BodyAt(at + step * mid, r), other) ? hi : lo) = mid;
    }
    return lo;
}

bool AnyOverlap(const std::vector<Shape>& a, const std::vector<Shape>& b) {
    for (const Shape& x : a)
        for (const Shape& y : b)
            if (ShapesOverlap(x, y)) return true;
    return false;
}

}  // namespace

Shape CarController::WayBack() const {
    const Vec3 at = transform().position();
    const Transform* parent = transform().parent();
    const Vec3 bay = parent ? parent->TransformPoint(bay_) : bay_;
    const float half = Vec3::Dot(bay - at, Forward()) * 0.5f;
    const Shape s = BodyAt(at + Forward() * half, transform().rotation());
    return Shape::Box(s.center, s.half + Vec3{0, 0, std::fabs(half)}, s.cosYaw, s.sinYaw);
}

void CarController::DriveStraight(float dt) {
    const Vec3 step = movement_->moveDirection() * (movement_->_speed * dt);
    const Vec3 at = transform().position();
    const Quat r = transform().rotation();
    const Shape now = BodyAt(at, r);
    const Shape next = BodyAt(at + step, r);
    Object* hit = Blocker(next, true, true);
    float share = 1;
    if (auto* c = hit ? hit->GetComponent<Collider>() : nullptr)
        share = ShareBeforeContact(*this, at, step, r, c->WorldShape());
    // A car going back into its bay has that way to itself: a car driving into it stops at
    // the touch, as at a parked car.
    for (CarController* other : Object::FindComponents<CarController>()) {
        if (other == this || !other->backFire_->active()) continue;
        const Shape way = other->WayBack();
        if (!ShapesOverlap(next, way) || ShapesOverlap(now, way)) continue;
        if (const float reach = ShareBeforeContact(*this, at, step, r, way); reach < share)
            share = reach, hit = &other->gameObject();
    }
    // It joins at the lot's edge, right where it reaches the road's entry: no part of it is
    // in the way of the road's cars yet while it waits there for its way onto the road.
    const float yaw = std::atan2(next.sinYaw, next.cosYaw) * 57.29578f;
    for (Collider* c : Physics::OverlapBox(next.center, next.half, yaw, LayerMask::kAll, true)) {
        auto* entry = c->gameObject().GetComponent<SplineTrigger>();
        if (!entry || ShapesOverlap(now, c->WorldShape())) continue;
        const float reach = ShareBeforeContact(*this, at, step, r, c->WorldShape());
        if (reach > share) continue;
        transform().SetPosition(at + step * reach);
        CarFollowSpline(*entry);
        return;
    }
    if (!hit) {
        transform().SetPosition(at + step);
        return;
    }
    // Up to the point of contact, so the bodies touch and never overlap.
    transform().SetPosition(at + step * share);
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

std::vector<Shape> CarController::JoinWay() const {
    std::vector<Shape> way;
    const CarSplineFollow& road = *splineFollow_;
    if (!road.joining()) return way;
    if (road.drivingOn()) {
        const float left = road.DriveOnLeft();
        const Shape s =
            BodyAt(transform().position() + road.travel() * (left * 0.5f), transform().rotation());
        way.push_back(Shape::Box(s.center, s.half + Vec3{0, 0, left * 0.5f}, s.cosYaw, s.sinYaw));
    }
    // Close enough together that no car's corner fits between two of them.
    for (auto& [c, r] : road.SwingAhead(kJoinWaySteps)) way.push_back(BodyAt(c, r));
    return way;
}

bool CarController::RoadAhead(float dt, Shape& ahead, Shape& next, float speed) const {
    Vec3 centre;
    Quat rotation;
    if (!splineFollow_->NextCartPose(dt, centre, rotation, speed)) return false;
    next = BodyAt(centre, rotation);
    // It keeps a little gap to what is ahead, so a car it waits for can always move off.
    const Shape gapped = BodyAt(centre + rotation * Vec3{0, 0, kRoadGap * 0.5f}, rotation);
    ahead = Shape::Box(gapped.center, gapped.half + Vec3{0, 0, kRoadGap * 0.5f}, gapped.cosYaw,
                       gapped.sinYaw);
    return true;
}

bool CarController::JoinWayClear() const {
    const std::vector<Shape> way = JoinWay();
    const float dt = Time::deltaTime();
    for (CarController* other : Object::FindComponents<CarController>()) {
        const Object& o = other->gameObject();
        if (other == this || o.IsDestroyQueued() || !o.activeInHierarchy() || other->isParked())
            continue;
        std::vector<Shape> theirs{
            other->BodyAt(other->transform().position(), other->transform().rotation())};
        // A road car about to drive in has the way: the joining car gives way to it.
        if (Shape ahead, next; other->_isSplineFollow && !other->_isSplineCompleted &&
                               other->RoadAhead(dt, ahead, next))
            theirs.push_back(ahead);
        if (other->splineFollow_ && other->splineFollow_->claimed()) {
            auto held = other->JoinWay();
            theirs.insert(theirs.end(), held.begin(), held.end());
        }
        if (AnyOverlap(way, theirs)) return false;
    }
    return true;
}

void CarController::PassCheckPointsOn(const std::vector<Shape>& way) {
    for (CheckPointTrigger* t : Object::FindComponents<CheckPointTrigger>())
        if (auto* box = t->GetComponent<Collider>(); box && AnyOverlap(way, {box->WorldShape()}))
            t->HandleCollide(*this);
}

void CarController::StepJoin(float dt) {
    CarSplineFollow& road = *splineFollow_;
    // A barrier on its way that is up stays up for it, held up or not.
    if (road.claimed()) HoldUpBars(JoinWay());
    if (road.isPaused) return;
    if (!road.claimed()) {
        // It waits at the lot's edge, where it is in no road car's way, until the whole of its
        // way onto the road is clear; then that way is its own until it is on the road, and
        // road cars stop short of it.
        if (!JoinWayClear()) return;
        road.Claim();
    }
    Vec3 centre;
    Quat rotation;
    const bool drivingOn = road.drivingOn();
    if (drivingOn) {
        const float left = road.DriveOnLeft();
        if (left <= 1e-4f) {
            road.StartSwing();
            return;
        }
        centre = transform().position() + road.travel() * std::min(left, movement_->_speed * dt);
        rotation = transform().rotation();
    } else if (!road.NextSwingPose(dt, centre, rotation)) {
        return;
    }
    const Shape next = BodyAt(centre, rotation);
    // Only a launched car can still come into its way (it bumps and backs off).
    if (Blocker(next, false, false)) return;
    // Nor does it go under a barrier that is not up.
    if (auto* bar = ShutBarOn({next})) {
        bar->LiftFor();
        return;
    }
    if (drivingOn)
        transform().SetPosition(centre);
    else
        road.Swing(dt);
}

void CarController::HoldUpBars(const std::vector<Shape>& way) const {
    std::vector<Shape> reach = way;
    reach.push_back(BodyAt(transform().position(), transform().rotation()));
    auto keepUp = [](CheckPointController* b) {
        if (!b) return;
        b->HoldUp(kBarHoldSeconds);
        b->LiftFor();
    };
    // A barrier stays up while a car is on its approach or under it (and one that came down
    // goes up again), so a car held up on the approach still finds it up.
    for (CheckPointTrigger* t : Object::FindComponents<CheckPointTrigger>())
        if (auto* box = t->GetComponent<Collider>(); box && AnyOverlap(reach, {box->WorldShape()}))
            keepUp(t->gameObject().GetComponentInParent<CheckPointController>());
    for (CheckPointController* b : Object::FindComponents<CheckPointController>())
        if (b->gameObject().activeInHierarchy() && AnyOverlap(reach, {b->Bar()})) keepUp(b);
}

CheckPointController* CarController::ShutBarOn(const std::vector<Shape>& way) const {
    const Shape now = BodyAt(transform().position(), transform().rotation());
    for (CheckPointController* b : Object::FindComponents<CheckPointController>()) {
        if (!b->gameObject().activeInHierarchy() || b->IsUp()) continue;
        const Shape bar = b->Bar();
        if (!ShapesOverlap(now, bar) && AnyOverlap(way, {bar})) return b;
    }
    return nullptr;
}

void CarController::LookAhead(float dt) {
    Shape ahead, next;
    if (splineFollow_->heldAtBar()) {
        // It looks as far as it would go on the next frame once let go.
        if (!RoadAhead(dt, ahead, next, splineFollow_->configuredSpeed() / 3)) return;
        if (auto* bar = ShutBarOn({ahead})) {
            bar->LiftFor();
            HoldUpBars({});
            return;
        }
        splineFollow_->LetGoAtBar();
    }
    if (splineFollow_->isPaused) {
        // A bar it is under stays up while it waits there.
        HoldUpBars({});
        return;
    }
    if (!RoadAhead(dt, ahead, next)) return;
    // A bar that is up stays up while it goes under it.
    HoldUpBars({ahead});
    const Shape now = BodyAt(transform().position(), transform().rotation());
    for (CarController* other : Object::FindComponents<CarController>()) {
        const Object& o = other->gameObject();
        if (other == this || o.IsDestroyQueued() || !o.activeInHierarchy()) continue;
        if (other->splineFollow_ && other->splineFollow_->claimed()) {
            const std::vector<Shape> way = other->JoinWay();
            if (AnyOverlap({ahead}, way) && !AnyOverlap({now}, way)) {
                WaitFor();
                return;
            }
        }
        // Parked cars beside the road are never in a road car's way.
        if (other->isParked()) continue;
        const Shape body =
            other->BodyAt(other->transform().position(), other->transform().rotation());
        // Already overlapping it: moving on cannot make that worse, and waiting would hold both.
        if (!ShapesOverlap(ahead, body) || ShapesOverlap(now, body)) continue;
        // A car behind it on its road that it meets only in the gap does not hold it.
        if (!YieldsTo(*other) && !ShapesOverlap(next, body)) continue;
        WaitFor();
        return;
    }
    // It drives under a barrier only once it is up: it waits for it at the bar (and one that is
    // up stays up while it goes under).
    if (auto* bar = ShutBarOn({ahead})) {
        bar->LiftFor();
        splineFollow_->HoldAtBar();
    }
}

bool CarController::YieldsTo(const CarController& other) const {
    // A car driving in the lot, turning onto a road or beyond its road's end: the road car
    // waits for it (a joining car only ever moves into a way it holds).
    if (!other._isSplineFollow || other._isSplineCompleted || other.splineFollow_->joining())
        return true;
    const Spline* mine = splineFollow_->spline();
    const Spline* theirs = other.splineFollow_->spline();
    // One road: the car behind waits for the one ahead; two roads: the car further along its
    // own road waits.
    if (mine && mine == theirs)
        return splineFollow_->cartDistance() < other.splineFollow_->cartDistance();
    return splineFollow_->GetPositionInPath() > other.splineFollow_->GetPositionInPath();
}

void CarController::WaitFor() {
    splineFollow_->PauseSplineFollow();
    DelayedResumeSplineFollow();
}

void CarController::MoveStart(Vec3 direction) {
    // A shake still running ends first: it would hold the car's heading while it turns onto
    // its road.
    Tweens::Kill(&gameObject(), true);
    backFire_->Stop();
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
        if (auto* c = self.get(); c && c->launches_ == launch) c->calmAfter_ = launch;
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
    // It passes the checkpoints its way onto the road reaches as it sets off, so their barriers
    // are on their way up before it gets there.
    PassCheckPointsOn(JoinWay());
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
    // A car without a collision detector reports a blocked path.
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
    if (!backFire_->active()) transform().localPosition = bay_;
    transform().localRotation = bayRotation_;
    Vec3 back = Forward() * -1.f;
    Tweens::PunchRotation(o, back * carSo->shakeRotateForce, carSo->shakeRotateDuration,
                          carSo->shakeRotateVibrato, carSo->shakeRotateElasticity);
}

// Reacts by this car's own stage: a finished car ignores the contact, a parked one sends the other
// back and shakes, one on a road may pause, and a launched one bounces. The caller is the other
// car's OnTriggerEnter.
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
        // A launched car that is not yet on a road skips this comparison, so the car on the road
        // pauses for it.
        if (other._isSplineFollow) {
            // On one road, cars at distances 30 and 20 resolve to the one at 20 pausing. On two
            // roads, positions 0.4 and 0.7 resolve to the one at 0.7 pausing. On a tie neither
            // pauses.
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
    // The car may be destroyed during the delay, so the callback holds a Ref and not a bare
    // pointer.
    Ref<CarController> self(this);
    Invoke(kResumeDelay, [self] {
        if (auto* c = self.get()) c->ResumeSplineFollow();
    });
}

// The object that was hit chooses the reaction, so obstacles of other kinds can answer through
// ICollide too.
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
    // A press on a driving car still claims the swipe, but canDrag stays false and no launch
    // follows.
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
    // The threshold scales with the screen: at a height ratio of 0.5, 5 pixels are enough.
    float threshold = kDragThreshold * GetLevelFlow().GetHeightRatio();
    if (Vec2::Distance(e.position, e.pressPosition) <= threshold) return;
    // Set before canDrag is tested, so a press is judged once, even when it may not launch.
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
    // Another car may have taken the swipe since, so only this car's own claim is cleared.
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
