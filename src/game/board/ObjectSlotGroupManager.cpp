/*
 * Drives one vehicle through its stops with tweens and tells the queue manager when it arrives,
 * fills up or leaves. Each leg looks up its target point and hands MoveTo a started and a
 * completed method, which update the status. The group doesn't choose its own next leg:
 * ObjectSlotGroupsManager calls GetOnWaitingSlot, GetOnPickPoint, GetOnExitStart and GetOnExit. A
 * seat that fills the group triggers AllObjectSlotsDidOccupied, which begins the departure.
 */
#include "game/board/ObjectSlotGroupManager.h"

#include <string>

#include "game/board/GameSound.h"
#include "game/board/IQueueFeeder.h"
#include "game/board/ObjectSlotGroupPoints.h"
#include "game/board/ObjectSlotGroupsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

using jam::game::flow::SoundName;

namespace jam::game::board {

// Hides the vehicle at the entry point until a leg activates it. The object ID must be set by now,
// since it names the picture.
void ObjectSlotGroupManager::Init() {
    gameObject().SetActive(false);
    transform().localPosition = ObjectSlotGroupPoints::Resolve().entry;
    LoadSpritesFromResources();
}

void ObjectSlotGroupManager::LoadSpritesFromResources() {
    std::string path = "Goods/Goods_" + std::to_string(CanContainObjectOfObjectID);
    jam::Log::Info("spritePath| " + path);
    for (auto& r : SpriteRenderes)
        if (auto* sr = r.get()) sr->pictureName = path;
}

// The callbacks hold a Ref and test it, so a vehicle destroyed during the tween is skipped instead
// of called through a dangling pointer.
void ObjectSlotGroupManager::MoveTo(jam::Vec3 point, void (ObjectSlotGroupManager::*started)(),
                                    void (ObjectSlotGroupManager::*completed)()) {
    moving_ = true;
    jam::Ref<ObjectSlotGroupManager> self(this);
    jam::Tweens::LocalMove(&gameObject(), point, kMoveDuration)
        .OnStart([self, started] {
            if (auto* g = self.get()) (g->*started)();
        })
        .OnComplete([self, completed] {
            if (auto* g = self.get()) {
                // Cleared before the callback, so isMoving is already false when completed runs,
                // and a move started there keeps its own true.
                g->moving_ = false;
                (g->*completed)();
            }
        });
}

void ObjectSlotGroupManager::GetOnWaitingSlot() {
    gameObject().SetActive(true);
    objectSlotGroupStat = ObjectSlotGroupStat::OnWayToWaitingSlot;
    MoveTo(ObjectSlotGroupPoints::Resolve().waiting,
           &ObjectSlotGroupManager::OnWayToWaitingPointStarted,
           &ObjectSlotGroupManager::OnWayToWaitingPointCompleted);
}

void ObjectSlotGroupManager::GetOnPickPoint() {
    // Closes the seats to movers until arrival, as the queue manager offers seats only while this
    // is true.
    isSlotGroupReachedOnPickPoint = false;
    gameObject().SetActive(true);
    objectSlotGroupStat = ObjectSlotGroupStat::OnWayToPickPoint;
    MoveTo(ObjectSlotGroupPoints::Resolve().pick, &ObjectSlotGroupManager::OnWayToPickPointStarted,
           &ObjectSlotGroupManager::OnWayToPickPointCompleted);
}

void ObjectSlotGroupManager::GetOnExitStart() {
    if (auto* a = animator.get()) a->SetBool("Close", true);
}

void ObjectSlotGroupManager::GetOnExit() {
    MoveTo(ObjectSlotGroupPoints::Resolve().exit, &ObjectSlotGroupManager::OnWayToExitStarted,
           &ObjectSlotGroupManager::OnWayToExitCompleted);
}

void ObjectSlotGroupManager::OnWayToWaitingPointCompleted() {
    objectSlotGroupStat = ObjectSlotGroupStat::ReachedWaitingSlot;
}

void ObjectSlotGroupManager::OnWayToPickPointCompleted() {
    jam::Log::Info("OnWayToPickPointCompleted");
    PlayGameSound(SoundName::OnWayToPickPointCompleted);
    // Set before the manager is told, so a seat lookup made during that call already finds this
    // vehicle open. objectSlotGroupStat still reads OnWayToPickPoint then.
    isSlotGroupReachedOnPickPoint = true;
    if (auto* m = ObjectSlotGroupsManager::Instance.get())
        m->OnObjectSlotGroupOnWayToPickPointCompleted(this);
    objectSlotGroupStat = ObjectSlotGroupStat::ReachedPickPoint;
}

void ObjectSlotGroupManager::OnWayToExitStarted() {
    if (auto* m = ObjectSlotGroupsManager::Instance.get())
        m->OnObjectSlotGroupOnWayToExitStarted(this);
    objectSlotGroupStat = ObjectSlotGroupStat::OnWayToExit;
    PlayGameSound(SoundName::OnWayToExitStarted);
}

void ObjectSlotGroupManager::OnWayToExitCompleted() {
    if (auto* m = ObjectSlotGroupsManager::Instance.get())
        m->OnObjectSlotGroupOnWayToExitCompleted(this);
    gameObject().SetActive(false);
    objectSlotGroupStat = ObjectSlotGroupStat::DidExit;
}

bool ObjectSlotGroupManager::isAllObjectSlotsOccupied() const {
    // A missing seat counts as not occupied, so it keeps the vehicle from leaving; a group without
    // seats counts as full.
    for (auto& s : objectSlots)
        if (!s || !s->isOccupied()) return false;
    return true;
}

void ObjectSlotGroupManager::AllObjectSlotsDidOccupied() {
    // The manager goes first, so the feeder hears VehicleLeftPickPoint before VehicleFilled.
    if (auto* m = ObjectSlotGroupsManager::Instance.get())
        m->OnObjectSlotGroupAllSlotsOccupied(this);
    if (auto* feeder = IQueueFeeder::Current())
        feeder->VehicleFilled(&gameObject(), static_cast<int>(objectSlots.size()));
}

void ObjectSlotGroupManager::ObjectSlotDidOccupied(ObjectSlot*) {
    if (isAllObjectSlotsOccupied()) AllObjectSlotsDidOccupied();
}

ObjectSlot* ObjectSlotGroupManager::GetEmptySlotOfColor(ObjectColor color) const {
    if (color != canContainColorOfType) return nullptr;
    // A reserved seat isn't empty, so it is passed over; the first empty one in list order wins.
    for (auto& s : objectSlots)
        if (s && s->isEmpty()) return s.get();
    return nullptr;
}

ObjectSlot* ObjectSlotGroupManager::GetEmptySlotOfObjectID(int objectID) const {
    if (objectID != CanContainObjectOfObjectID) return nullptr;
    for (auto& s : objectSlots)
        if (s && s->isEmpty()) return s.get();
    return nullptr;
}

}  // namespace jam::game::board
