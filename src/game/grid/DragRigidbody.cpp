#include "game/grid/DragRigidbody.h"

#include <algorithm>
#include <cmath>

#include "game/board/LevelFlowLink.h"
#include "game/flow/AudioManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/GridObjectController.h"
#include "game/grid/GridObjectsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/AppEvents.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using jam::game::board::GetLevelFlow;
using jam::game::flow::AudioManager;
using jam::game::flow::SoundName;

namespace jam::game::grid {
namespace {

// The spring is integrated in steps this long at most, so a stiff spring stays stable.
constexpr float kMaxStep = 1.f / 240.f;

void PlaySound(SoundName name) {
    if (auto* a = AudioManager::Instance.get()) a->PlaySound(name);
}

// A hit on this seat or one of its parts.
bool IsOwnPart(const jam::Object* hit, const jam::Object& seat) {
    return hit && (hit == &seat || hit->IsChildOf(&seat));
}

}  // namespace

void DragRigidbody::Start() {
    body_ = GetComponent<jam::Body>();
    if (auto* p = ContentPlaceHolder.get()) {
        placeHolderLocal_ = p->transform.localPosition;
        placeHolderParent_ = p->parent();
    }
    // A seat in hand when the app loses focus is put back: no release may ever come for it.
    jam::Ref<DragRigidbody> self(this);
    background_ = jam::GetAppEvents().onBackground.Add([self] {
        if (auto* d = self.get()) d->CancelDrag();
    });
}

void DragRigidbody::OnDestroy() {
    background_.Remove();
    if (auto* a = attachment_.get()) jam::Object::Destroy(a);
}

void DragRigidbody::OnPointerDown(const jam::PointerEvent& e) {
    HandleInputBegin({e.position.x, e.position.y, 0});
}
void DragRigidbody::OnPointerDrag(const jam::PointerEvent& e) {
    HandleInput({e.position.x, e.position.y, 0});
}
void DragRigidbody::OnPointerUp(const jam::PointerEvent& e) {
    HandleInputEnd({e.position.x, e.position.y, 0});
}

void DragRigidbody::HandleInputBegin(jam::Vec3 screenPosition) {
    auto* objects = GridObjectsManager::Instance.get();
    if (objects && !objects->CanDragObject()) return;
    // A spent move budget takes no new press until a continuation adds moves.
    if (GetLevelFlow().MovesSpent()) return;
    // One seat in hand at a time: a second finger on another seat is ignored.
    if (objects && objects->isAnyObjectDragged()) return;
    auto* cam = jam::Camera::main.get();
    if (!cam) return;
    auto hit = jam::Physics::Raycast(cam->ScreenPointToRay({screenPosition.x, screenPosition.y}),
                                     jam::Physics::kInfinity, DragLayer);
    // The ray must find this seat itself, not a neighbour under the same finger.
    if (!hit || !IsOwnPart(hit->object, gameObject())) return;
    if (objects) objects->dragObject = &gameObject();
    jam::Object* point = jam::Object::Create("Attachment Point");
    point->transform.SetPosition(hit->point);
    point->AddComponent<jam::Body>()->isKinematic = true;
    attachment_ = point;
    grabOffset_ = transform().position() - hit->point;
    grabPoint_ = hit->point;
    pickedUpAt_ = transform().position();
    velocity_ = {};
    if (auto* b = body_.get()) b->isKinematic = false;
    if (auto* p = ContentPlaceHolder.get()) {
        p->SetParent(nullptr, true);
        p->SetActive(true);
    }
    PlaySound(SoundName::SeatPick);
    OnDragStart.Invoke();
    deltaDrag = {};
    lastPosition = screenPosition;
}

void DragRigidbody::HandleInput(jam::Vec3 screenPosition) {
    auto* objects = GridObjectsManager::Instance.get();
    if (objects && !objects->CanDragObject()) return;
    auto* point = attachment_.get();
    if (!point) return;
    const float w = static_cast<float>(jam::Camera::ScreenWidth());
    const float h = static_cast<float>(jam::Camera::ScreenHeight());
    // A screen of no size (a minimised window) has no place under the finger.
    if (!(w > 0) || !(h > 0)) return;
    auto* cam = jam::Camera::main.get();
    if (!cam) return;
    // The drag point is the place on the board under the finger (on the level where the pick
    // ray met the seat), whatever the camera's size and the screen's: the seat stays under it.
    const jam::Ray ray = cam->ScreenPointToRay({screenPosition.x, screenPosition.y});
    if (!(std::fabs(ray.direction.y) > 1e-6f)) return;
    const float along = (grabPoint_.y - ray.origin.y) / ray.direction.y;
    const jam::Vec3 under = ray.origin + ray.direction * along;
    const jam::Vec3 was = point->transform.position();
    point->transform.SetPosition(grabPoint_ + (under - grabPoint_) * dragSpeed);
    deltaDrag = point->transform.position() - was;
    OnDragStay.Invoke();
    lastPosition = screenPosition;
}

void DragRigidbody::HandleInputEnd(jam::Vec3) {
    Drop(true);
}

void DragRigidbody::CancelDrag() {
    if (!attachment_) return;
    jam::Log::Info("Grid: '" + gameObject().name +
                   "' was let go of without a release; it goes back");
    transform().SetPosition(pickedUpAt_);
    Drop(false);
}

void DragRigidbody::Drop(bool released) {
    auto* objects = GridObjectsManager::Instance.get();
    if (!attachment_ || (objects && objects->dragObject.get() != &gameObject())) return;
    if (objects) objects->dragObject.reset();
    jam::Object::Destroy(attachment_.get());
    attachment_.reset();
    velocity_ = {};
    if (auto* b = body_.get()) b->isKinematic = true;
    if (auto* p = ContentPlaceHolder.get()) {
        p->SetParent(placeHolderParent_.get(), false);
        p->transform.localPosition = placeHolderLocal_;
        p->SetActive(false);
    }
    if (auto* c = Content.get()) c->SetActive(true);
    PlaySound(SoundName::SeatDrop);
    OnDragEnd.Invoke();
    // A drop the grid refused put the seat back where it was: no move was made; nor is one
    // made by a seat put back without a release.
    auto* grid = GetComponent<GridObjectController>();
    if (released && objects && (!grid || grid->lastDropPlaced)) objects->PlayerDidPerformedMove();
}

void DragRigidbody::Update() {
    if (attachment_) Step(jam::Time::deltaTime());
}

// The seat's own colliders can lie inside the tested box, so they are skipped; otherwise it would
// block itself.
bool DragRigidbody::Blocked(jam::Vec3 centre) const {
    for (jam::Collider* c :
         jam::Physics::OverlapBox(centre, footprintHalfExtents, 0, BlockingLayer, false))
        if (!IsOwnPart(&c->object(), gameObject())) return true;
    return false;
}

void DragRigidbody::Step(float dt) {
    auto* point = attachment_.get();
    if (!point || !(dt > 0)) return;
    jam::Physics::SyncTransforms();
    // Rounds up so that no step is longer than kMaxStep: a frame of 0.01 s is 2.4 steps, so it
    // runs 3 of about 0.0033 s.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxStep)));
    const float h = dt / static_cast<float>(steps);
    // The walls: the floor's outer edges (the grid's rows side by side).
    jam::Vec2 wallsMin{-1e9f, -1e9f}, wallsMax{1e9f, 1e9f};
    // The first and last nodes are widened by half a spacing: nodes at x 0 and 4 with a spacing of
    // 1 put the walls at -0.5 and 4.5. Taking min and max works whichever way the grid runs. The y
    // of both wall vectors holds world z. Without a grid the bounds stay so wide that they do not
    // matter.
    if (auto* g = GridManager::Instance.get(); g && !g->gridRows.empty()) {
        size_t longest = 0;
        for (auto& r : g->gridRows) longest = std::max(longest, r.Nodes.size());
        const jam::Vec3 a = g->NodeWorldPosition(0, 0);
        const jam::Vec3 b = g->NodeWorldPosition(static_cast<int>(g->gridRows.size()) - 1,
                                                 static_cast<int>(longest) - 1);
        wallsMin = {std::min(a.x, b.x) - g->Spacing.x * 0.5f,
                    std::min(a.z, b.z) - g->Spacing.y * 0.5f};
        wallsMax = {std::max(a.x, b.x) + g->Spacing.x * 0.5f,
                    std::max(a.z, b.z) + g->Spacing.y * 0.5f};
    }
    jam::Vec3 p = transform().position();
    const jam::Vec3 target = point->transform.position() + grabOffset_;
    for (int s = 0; s < steps; ++s) {
        // The pull grows with the distance to the target, and damping takes speed away so that the
        // seat settles. The velocity is updated before the position, which keeps the spring
        // steadier. Clearing y holds the seat at its height.
        jam::Vec3 a = (target - p) * force - velocity_ * damping;
        a.y = 0;
        velocity_ += a * h;
        jam::Vec3 next = p + velocity_ * h;
        // The floor's walls.
        const float hx = footprintHalfExtents.x, hz = footprintHalfExtents.z;
        if (next.x - hx < wallsMin.x || next.x + hx > wallsMax.x) {
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp does not allow. With walls at -0.5 and 0.5 and a half width of 1, both
            // bounds become 0.5.
            next.x =
                std::clamp(next.x, wallsMin.x + hx, std::max(wallsMin.x + hx, wallsMax.x - hx));
            velocity_.x = 0;
        }
        if (next.z - hz < wallsMin.y || next.z + hz > wallsMax.y) {
            next.z =
                std::clamp(next.z, wallsMin.y + hz, std::max(wallsMin.y + hz, wallsMax.y - hz));
            velocity_.z = 0;
        }
        // Other seats stop it; it slides along them where one axis is free.
        if (Blocked(next)) {
            // The x move is tried first, so at a corner where either axis alone is free the seat
            // slides along x. The speed on the refused axis is cleared so that it does not build
            // up against the neighbour.
            jam::Vec3 alongX{next.x, p.y, p.z}, alongZ{p.x, p.y, next.z};
            if (!Blocked(alongX)) {
                next = alongX;
                velocity_.z = 0;
            } else if (!Blocked(alongZ)) {
                next = alongZ;
                velocity_.x = 0;
            } else {
                next = p;
                velocity_ = {};
            }
        }
        p = next;
    }
    // The steps work on p and the transform is written once at the end; Blocked takes the centre
    // as an argument for that reason.
    transform().SetPosition(p);
}

// Tests only the stretch between the two points, and any object hit there other than this seat
// counts. Equal points return false, which also avoids dividing by a length of zero.
bool DragRigidbody::isAnyObjectBetweenPoints(jam::Vec3 source, jam::Vec3 target) const {
    jam::Vec3 d = target - source;
    const float length = d.Length();
    if (length <= 0) return false;
    for (auto& hit : jam::Physics::RaycastAll({source, d / length}, length))
        if (hit.object && !IsOwnPart(hit.object, gameObject())) {
            jam::Log::Info("cannot move, object is between 2: " + hit.object->name);
            return true;
        }
    return false;
}

}  // namespace jam::game::grid
