#include "game/cars/CarController.h"

#include "game/cars/CollisionDetection.h"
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
#include "platform/physics/Collider.h"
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
    return (isMove && !_isSplineFollow) || backOffMove_.IsActive() || glide_.IsActive() ||
           (_isSplineFollow && !splineFollow_->cartRunning() && !_isSplineCompleted);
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
    if (_isSplineFollow)
        return splineFollow_->cartRunning() ? "on its road" : "turning onto its road";
    if (backOffMove_.IsActive()) return "backing off";
    if (isMove) return "driving";
    return "parked";
}

void CarController::Update() {
    if (isMove) movement_->Step(Time::deltaTime());
    if (_isSplineFollow && !_isSplineCompleted && splineFollow_->cartRunning() &&
        splineFollow_->GetPositionInPath() >= 1.f)
        SplinePathDidCompleted();
}

void CarController::MoveStart(Vec3 direction) {
    movement_->SetMoveDirection(direction);
    isMove = true;
    GetLevelFlow().MoveDidPerformed();
}

void CarController::MoveStop() {
    isMove = false;
}

void CarController::CarBackFire(const Transform& obstacle) {
    if (!isActive) return;
    Ref<CarController> self(this);
    InvokeRealtime(kInactiveAfterBackFire, [self] {
        if (auto* c = self.get()) c->isActive = false;
    });
    backFire_->BackFire(obstacle);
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
    Tweens::Kill(o, false);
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
    // Screen y grows downward; the board's z grows up the screen.
    MoveStart({d.x, 0, -d.y});
    MoveStarted.Invoke();
}

}  // namespace jam::game::cars
