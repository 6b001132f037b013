/*
 * Carries one good from press to rest. Pointer events are turned to screen-up coordinates, a press
 * claims the manager's shared dragObject, trigger contacts name the slot under the good, and the
 * release picks a destination. The phase goes from Resting through Dragged, Travelling and
 * Settling back to Resting, each step started by the end of the previous tween or delay, while
 * Removed is final. Callbacks hold a Ref to the good because it may be destroyed before they run.
 */
#include "game/goods/DragObject.h"

#include "game/board/GameSound.h"
#include "game/board/LevelFlowLink.h"
#include "game/goods/GSPlayerSlotMovement.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/GoodsSortGameManager.h"
#include "game/goods/ObjectContainer.h"
#include "game/goods/ObjectContainerGroup.h"
#include "game/goods/ObjectContainerManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/AppEvents.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

using jam::game::board::GetLevelFlow;
using jam::game::board::PlayGameSound;
using jam::game::flow::SoundName;

namespace jam::game::goods {

namespace {

ObjectContainerManager* Manager() {
    return ObjectContainerManager::Instance.get();
}

// Pointer positions come top-left with y down; the drag works with screen up as +y.
jam::Vec3 ScreenUp(jam::Vec2 p) {
    // On a screen 1920 high, a pointer at y 100 from the top becomes 1820 from the bottom.
    return {p.x, static_cast<float>(jam::Camera::ScreenHeight()) - p.y, 0};
}

}  // namespace

void DragObject::Start() {
    if (auto* m = playerSlotMovement.get()) m->objectID = objectID;
    jam::Ref<DragObject> self(this);
    // The subscription outlives a single drag and is removed in OnDestroy. Going to the background
    // cancels a held drag, since its release may not arrive.
    background_ = jam::GetAppEvents().onBackground.Add([self] {
        if (auto* d = self.get()) d->CancelDrag();
    });
}

void DragObject::Update() {
    // When the input no longer ties the finger to this object, no release will come here, so the
    // good is sent home instead of staying lifted.
    if (phase_ == Phase::Dragged && finger_ >= 0 &&
        jam::GetInput().PressTarget(finger_) != &gameObject())
        CancelDrag();
}

void DragObject::OnDestroy() {
    background_.Remove();
}

void DragObject::CancelDrag() {
    // Both the background event and Update can ask for a cancel; after the first one the phase has
    // moved on and the second does nothing.
    if (phase_ != Phase::Dragged) return;
    jam::Log::Info(gameObject().name + " was let go of without a release; it goes back");
    if (auto* v = ModelVisible.get())
        jam::Tweens::LocalMove(v, jam::Vec3{}, kShowSpeed).SetSpeedBased();
    // Forgets the slot of an earlier release. Unlike HandleInputEnd, a cancel plays no drop sound
    // and does not call PlayerDidPerformedMove.
    triggerObjectSlot.reset();
    OnDragEnd.Invoke();
    PlaceObjectBackOnInitialPosition();
}

void DragObject::Init(jam::Vec3 objectShownBehindPosition) {
    jam::Log::Info("INIT");
    shownBehindPosition = objectShownBehindPosition;
    LoadSpritesFromResources();
}

void DragObject::LoadSpritesFromResources() {
    std::string path = GetSpritePath();
    for (auto& r : SpriteRenderes)
        if (auto* sr = r.get()) {
            sr->picture.reset();
            sr->pictureName = path;
        }
}

// The id also lives in the slot movement, the object's name and the sprite path, so all of them
// change together: 7 gives Goods_7 and Goods/Goods_7. Setting objectID alone would leave the old
// picture showing.
void DragObject::ChangeKind(int id) {
    objectID = id;
    if (auto* m = playerSlotMovement.get()) m->objectID = id;
    gameObject().name = "Goods_" + std::to_string(id);
    LoadSpritesFromResources();
}

std::string DragObject::GetSpritePath() const {
    std::string path = "Goods/Goods_" + std::to_string(objectID);
    jam::Log::Info("spritePath| " + path);
    return path;
}

void DragObject::InitCollider() {
    // Looked up on first use, so the collider can be switched whether or not Start has run.
    if (!collider) collider = GetComponent<jam::Collider>();
}

void DragObject::SetColliderEnabled(bool on) {
    InitCollider();
    if (auto* c = collider.get()) c->SetEnabled(on);
}

void DragObject::Show() {
    visibillity = Visibillity::Shown;
    gameObject().SetActive(true);
    SetColliderEnabled(true);
    // Slides from wherever the good is now, normally its place behind, while the collider already
    // accepts presses.
    jam::Tweens::LocalMove(&gameObject(), shownPosition, kShowSpeed).SetSpeedBased();
    if (auto* v = ModelVisible.get()) v->SetActive(true);
    if (auto* h = ModelHidden.get()) h->SetActive(false);
}

void DragObject::ShowBehind() {
    visibillity = Visibillity::ShownBehind;
    gameObject().SetActive(true);
    transform().localPosition = shownBehindPosition;
    // A good in the back row must not catch the press ray or act as a trigger; Show turns the
    // collider on again.
    SetColliderEnabled(false);
    if (auto* v = ModelVisible.get()) v->SetActive(false);
    if (auto* h = ModelHidden.get()) h->SetActive(true);
}

void DragObject::Hide() {
    gameObject().SetActive(false);
    visibillity = Visibillity::Hiden;
}

void DragObject::OnObjectRemoved() {
    // ResetDrag leaves this phase alone, so a settle callback that fires later cannot make the
    // good draggable again.
    phase_ = Phase::Removed;
    // Off the board for good: no more presses or drop targets for it.
    SetColliderEnabled(false);
    if (auto* m = playerSlotMovement.get()) {
        // The id is handed over before the movement starts, so the movement runs with the current
        // kind.
        m->objectID = objectID;
        m->SetEnabled(true);
        m->StartMovement();
    }
    SetEnabled(false);
}

void DragObject::OnPointerDown(const jam::PointerEvent& e) {
    jam::Log::Info(gameObject().name + " On Pointer Down");
    // Kept so that Update can check that this same finger still presses the good.
    finger_ = e.finger;
    HandleInputBegin(ScreenUp(e.position));
}

void DragObject::OnPointerDrag(const jam::PointerEvent& e) {
    HandleInput({e.delta.x, -e.delta.y, 0});
}

void DragObject::OnPointerUp(const jam::PointerEvent& e) {
    jam::Log::Info(gameObject().name + " On Pointer Up");
    HandleInputEnd(ScreenUp(e.position));
}

void DragObject::OnTriggerStay(jam::Collider& other) {
    auto* m = Manager();
    // Only the good holding the shared claim may name a target; contacts of resting goods are
    // ignored.
    if (!m || m->dragObject.get() != this) return;
    if (!other.object().GetComponent<ObjectContainerSlot>()) return;
    m->triggerObject = &other.object();
}

void DragObject::OnTriggerExit(jam::Collider& other) {
    auto* m = Manager();
    if (!m || m->dragObject.get() != this) return;
    if (!other.object().GetComponent<ObjectContainerSlot>()) return;
    // Clears the target even if another slot is still touched; a later OnTriggerStay for that slot
    // names it again.
    m->triggerObject.reset();
}

void DragObject::HandleInputBegin(jam::Vec3 screenPosition) {
    // A good that is still travelling or settling cannot be picked up, which keeps two tween
    // chains from driving it at once.
    if (phase_ != Phase::Resting || visibillity != Visibillity::Shown) return;
    // With no move left the board waits for a continuation, even while the out-of-moves check
    // is still pending.
    if (GetLevelFlow().MovesSpent()) return;
    jam::Camera* cam = jam::Camera::main.get();
    if (!cam) return;
    // Turns y back to top-left, the form the camera's ray takes.
    jam::Vec2 topLeft{screenPosition.x,
                      static_cast<float>(jam::Camera::ScreenHeight()) - screenPosition.y};
    if (!jam::Physics::Raycast(cam->ScreenPointToRay(topLeft), jam::Physics::kInfinity, DragLayer))
        return;
    // Reported only after every check above has passed, so a refused press counts no move.
    GetLevelFlow().MoveDidPerformed();
    if (auto* m = Manager()) m->dragObject = this;
    phase_ = Phase::Dragged;
    jam::Vec3 lift = GoodsGridCreator::Instance ? GoodsGridCreator::Instance->ObjectDraggedPosition
                                                : jam::Vec3{0, 10, 0};
    // Only the visible model is lifted, in local space; the root stays at its height and is what
    // HandleInput moves.
    if (auto* v = ModelVisible.get()) jam::Tweens::LocalMove(v, lift, kShowSpeed).SetSpeedBased();
    OnDragStart.Invoke();
    PlayGameSound(SoundName::GenericPick);
    deltaDrag = {};
}

void DragObject::HandleInput(jam::Vec3 delta) {
    if (phase_ != Phase::Dragged) return;
    auto& flow = GetLevelFlow();
    float h = flow.GetHeightRatio();
    if (h <= 0) h = 1;
    jam::Camera* cam = jam::Camera::main.get();
    float ref = flow.ReferenceOrthographicCameraSize();
    if (ref <= 0) ref = 250;
    // Scales the drag with the camera's zoom; without a camera the ratio is 1. With size 500,
    // reference 250, height ratio 2 and speed 1, a delta of 30 gives 2 * (30 * 1 / 2) = 30 units.
    float r = (cam ? cam->orthographicSize : ref) / ref;
    float speed = GoodsSortGameManager::DragSpeed();
    deltaDrag = {r * (delta.x * speed / h), r * (delta.y * speed / h), r * delta.z};
    OnDragStay.Invoke();
    // The board lies in the XZ plane, so upward screen motion moves the good along +z.
    transform().SetPosition(transform().position() + jam::Vec3{deltaDrag.x, 0, deltaDrag.y});
    // Claims the drag state again on each movement, so trigger contacts count for the good that
    // moved last.
    if (auto* m = Manager()) m->dragObject = this;
}

void DragObject::HandleInputEnd(jam::Vec3) {
    // Only a good whose press was taken is placed. Another good may have claimed the shared
    // drag state since, or cleared its claim; a good still held is placed all the same (back to
    // its own container when it names no target), so it is never left hanging.
    auto* m = Manager();
    if (!m || phase_ != Phase::Dragged) return;
    if (auto* v = ModelVisible.get())
        jam::Tweens::LocalMove(v, jam::Vec3{}, kShowSpeed).SetSpeedBased();
    // Starts from no target, so a slot left from an earlier drag cannot be used when this release
    // names none.
    triggerObjectSlot.reset();
    if (m->dragObject.get() == this)
        if (auto* t = m->triggerObject.get())
            triggerObjectSlot = t->GetComponent<ObjectContainerSlot>();
    OnDragEnd.Invoke();
    PlayGameSound(SoundName::GenericDrop);
    PlaceObjectOnSlot();
    // Reached for every accepted release, including one that sends the good home, and after its
    // travel has begun.
    m->PlayerDidPerformedMove();
}

void DragObject::PlaceObjectOnSlot() {
    auto* target = triggerObjectSlot.get();
    if (!target) {
        PlaceObjectBackOnInitialPosition();
    } else if (target->isEmpty()) {
        PlaceObjectOnEmptySlot();
    } else {
        // Occupied, or reserved by a good already on its way there: both are taken.
        PlaceObjectOnOccupiedSlot();
    }
}

void DragObject::PlaceObjectOnOccupiedSlot() {
    auto* target = triggerObjectSlot.get();
    auto* container = target ? target->parentObjectContainer.get() : nullptr;
    // A drop on a taken slot is redirected to a free slot of the same container; only a full
    // container sends the good home.
    ObjectContainerSlot* free = container ? container->GetAnyEmptySlot() : nullptr;
    if (!free) {
        PlaceObjectBackOnInitialPosition();
        return;
    }
    triggerObjectSlot = free;
    PlaceObjectOnEmptySlot();
}

void DragObject::PlaceObjectOnEmptySlot() {
    auto* target = triggerObjectSlot.get();
    auto* targetContainer = target ? target->parentObjectContainer.get() : nullptr;
    if (!targetContainer) {
        PlaceObjectBackOnInitialPosition();
        return;
    }
    // Reserved before the travel starts, so another good released meanwhile does not choose the
    // same slot.
    target->SlotDidReserved();
    // Kept apart from triggerObjectSlot, which belongs to the drag; this one lasts until arrival.
    placementTarget_ = target;
    phase_ = Phase::Travelling;
    jam::Ref<DragObject> self(this);
    MoveObjectToPosition(target->transform().position(), [self] {
        if (auto* d = self.get()) d->OnObjectPlacedOnSlotStart();
    });
    // Reparented during the travel, so the shownPosition set on arrival is local to the new
    // container.
    gameObject().SetParent(&targetContainer->gameObject(), true);

    // Still the old container, because parentObjectContainer changes only on arrival. Its slot is
    // freed and the good taken off its list now, so others can use the place during the travel.
    ObjectContainer* source = parentObjectContainer.get();
    if (!source) return;
    if (auto* s = source->EmptySlot.get()) s->SlotDidEmpty();
    source->RemoveFromObjects(this);
    auto* sourceShelf = source->parentObjectContainerGroup.get();
    auto* targetShelf = targetContainer->parentObjectContainerGroup.get();
    // A shelf emptied by this move brings its next goods forward. A move within one shelf is
    // excluded, since the good is still going to stand there.
    if (sourceShelf && sourceShelf != targetShelf && sourceShelf->isContainerGroupAllSlotsEmpty())
        sourceShelf->ShowAllContainersNextObject();
}

ObjectContainer* DragObject::TravellingTo() const {
    auto* target = placementTarget_.get();
    // Null for a good on its way home too, as only PlaceObjectOnEmptySlot sets placementTarget_.
    return phase_ == Phase::Travelling && target ? target->parentObjectContainer.get() : nullptr;
}

void DragObject::OnObjectPlacedOnSlotStart() {
    auto* target = placementTarget_.get();
    auto* container = target ? target->parentObjectContainer.get() : nullptr;
    placementTarget_.reset();
    if (!container) return;
    // The good joins the container at the front of its list, and the slot and parent are updated,
    // before SettleOnShelf asks the shelf whether all its slots match.
    container->Objects.insert(container->Objects.begin(), jam::Ref<DragObject>(this));
    target->SlotDidOccupied();
    parentObjectContainer = container;
    transform().localPosition = shownPosition;
    phase_ = Phase::Settling;
    SettleOnShelf(container->parentObjectContainerGroup.get(),
                  &DragObject::OnObjectPlacedOnSlotEnd);
}

void DragObject::SettleOnShelf(ObjectContainerGroup* shelf, void (DragObject::*afterShake)()) {
    jam::Ref<DragObject> self(this);
    // A matching shelf is cleared and the good finishes after a fixed delay through
    // OnObjectPlacedOnSlotEnd, even if it had been sent home; afterShake is used only when there
    // is no match or no shelf.
    if (shelf && shelf->isContainerGroupAllSlotsSame()) {
        shelf->RemoveAllContainersCurrentObject();
        Invoke(kSettleAfterTriple, [self] {
            if (auto* d = self.get()) d->OnObjectPlacedOnSlotEnd();
        });
    } else {
        ShakeObject([self, afterShake] {
            if (auto* d = self.get()) (d->*afterShake)();
        });
    }
}

void DragObject::PlaceObjectBackOnInitialPosition() {
    auto* own = parentObjectContainer.get();
    auto* slot = own ? own->EmptySlot.get() : nullptr;
    phase_ = Phase::Travelling;
    // Without a slot to return to, the good's present position is the destination, so it still
    // takes the usual settling path.
    jam::Vec3 home = slot ? slot->transform().position() : transform().position();
    jam::Ref<DragObject> self(this);
    MoveObjectToPosition(home, [self] {
        if (auto* d = self.get()) d->OnObjectPlacedBackOnIntialPositionStat();
    });
}

void DragObject::OnObjectPlacedBackOnIntialPositionStat() {
    // Sets the exact rest position, whatever small offset the tween or the drag left.
    transform().localPosition = shownPosition;
    phase_ = Phase::Settling;
    auto* own = parentObjectContainer.get();
    SettleOnShelf(own ? own->parentObjectContainerGroup.get() : nullptr,
                  &DragObject::OnObjectPlacedBackOnIntialPositionEnd);
}

void DragObject::OnObjectPlacedOnSlotEnd() {
    // The claim and phase are reset before listeners run, so a listener finds the good already at
    // rest, or still Removed.
    ResetDrag();
    onObjectPlacedOnSlot.Invoke();
}

void DragObject::OnObjectPlacedBackOnIntialPositionEnd() {
    ResetDrag();
    onObjectPlacedBackOnIntialPosition.Invoke();
}

void DragObject::ShakeObject(std::function<void()> callback) {
    PunchGood(gameObject()).OnComplete(std::move(callback));
}

jam::Tween DragObject::PunchGood(jam::Object& good) {
    // Every punch starts from the rest scale, so overlapping punches all end there.
    good.transform.localScale = {1, 1, 1};
    return jam::Tweens::PunchScale(&good, {-0.1f, 0, 0.1f}, GoodsSortGameManager::RemoveDuration(),
                                   10, 1);
}

void DragObject::MoveObjectToPosition(jam::Vec3 destination, std::function<void()> callback) {
    // The third argument is a speed, not a duration, so a longer way takes longer.
    jam::Tweens::Move(&gameObject(), destination, kTravelSpeed)
        .SetSpeedBased()
        .OnComplete(std::move(callback));
}

void DragObject::ResetDrag() {
    // A later good may hold the shared drag state by now; only its own claim is cleared.
    if (auto* m = Manager(); m && m->dragObject.get() == this) {
        m->dragObject.reset();
        m->triggerObject.reset();
    }
    triggerObjectSlot.reset();
    // Only a settling good returns to rest; one removed in the meantime stays Removed.
    if (phase_ == Phase::Settling) phase_ = Phase::Resting;
}

}  // namespace jam::game::goods
