/*
 * Moves a line of vehicles along by one shared index, currentObjectSlotGroupIndex. Start prepares
 * the groups, sends the first to the pick point and the second to wait. When the current group
 * fills up, its callback closes it; after kExitDelay it leaves, the index goes up and the next two
 * groups move forward. The feeder is told of arrivals, of departures and of the last vehicle's
 * end.
 */
#include "game/board/ObjectSlotGroupsManager.h"

#include "game/board/GameSound.h"
#include "game/board/IQueueFeeder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using jam::game::flow::SoundName;

namespace jam::game::board {

void ObjectSlotGroupsManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
}

void ObjectSlotGroupsManager::Start() {
    // The groups are initialised before the first one moves, since Init hides a group and puts it
    // back at the entry point.
    for (auto& g : ObjectSlotGroups)
        if (auto* group = g.get()) group->Init();
    GetCurrentSlotGroupOnPickPoint();
    GetNextSlotGroupOnWaitingSlot();
}

ObjectSlotGroupManager* ObjectSlotGroupsManager::GetCurrentObjectSlotGroup() const {
    // The index equals the size once the last vehicle has left, so null here is the normal end of
    // the queue.
    if (currentObjectSlotGroupIndex < 0 ||
        currentObjectSlotGroupIndex >= static_cast<int>(ObjectSlotGroups.size()))
        return nullptr;
    return ObjectSlotGroups[currentObjectSlotGroupIndex].get();
}

ObjectSlotGroupManager* ObjectSlotGroupsManager::GetNextObjectSlotGroup() const {
    int next = currentObjectSlotGroupIndex + 1;
    if (next < 0 || next >= static_cast<int>(ObjectSlotGroups.size())) return nullptr;
    return ObjectSlotGroups[next].get();
}

ObjectSlot* ObjectSlotGroupsManager::GetShownObjectSlotGroupEmptySlotOfColor(
    ObjectColor color) const {
    auto* g = GetCurrentObjectSlotGroup();
    // A matching vehicle that is still on its way gives no seat.
    if (!g || !g->isSlotGroupReachedOnPickPoint || g->canContainColorOfType != color)
        return nullptr;
    return g->GetEmptySlotOfColor(color);
}

ObjectSlot* ObjectSlotGroupsManager::GetShownObjectSlotGroupEmptySlotOfObjectID(
    int objectID) const {
    auto* g = GetCurrentObjectSlotGroup();
    if (!g || !g->isSlotGroupReachedOnPickPoint || g->CanContainObjectOfObjectID != objectID)
        return nullptr;
    return g->GetEmptySlotOfObjectID(objectID);
}

void ObjectSlotGroupsManager::GetCurrentSlotGroupOnPickPoint() {
    jam::Log::Info("GetCurrentSlotGroupOnPickPoint");
    if (auto* g = GetCurrentObjectSlotGroup()) g->GetOnPickPoint();
}

void ObjectSlotGroupsManager::GetNextSlotGroupOnWaitingSlot() {
    if (auto* g = GetNextObjectSlotGroup()) g->GetOnWaitingSlot();
}

void ObjectSlotGroupsManager::ExitCurrentSlotGroup() {
    jam::Log::Info(" ExitCurrentSlotGroup ");
    if (auto* g = GetCurrentObjectSlotGroup()) g->GetOnExitStart();
    // The delay lets the closed look show before the drive. The index stays put meanwhile, so the
    // full vehicle is still the current one and has no empty seat to offer.
    Invoke(kExitDelay, [this] { ExitMoveStartCurrentSlotGroup(); });
}

void ObjectSlotGroupsManager::ExitMoveStartCurrentSlotGroup() {
    if (auto* g = GetCurrentObjectSlotGroup()) g->GetOnExit();
    // The exit must start before this step, while the index still names the leaving vehicle. With
    // three vehicles and index 0, group 0 exits, the index becomes 1, group 1 goes to the pick
    // point and group 2 to wait. From index 2 the step gives 3 and neither call finds a group.
    ++currentObjectSlotGroupIndex;
    GetCurrentSlotGroupOnPickPoint();
    GetNextSlotGroupOnWaitingSlot();
}

bool ObjectSlotGroupsManager::CanGetNextSlotGroupOnPickPoint() const {
    return currentObjectSlotGroupIndex + 1 < static_cast<int>(ObjectSlotGroups.size());
}

// Leaves the index alone, so the group it sends offers no seats until the index reaches it.
void ObjectSlotGroupsManager::GetNextObjectSlotGroupOnPickPoint() {
    if (auto* g = GetNextObjectSlotGroup()) g->GetOnPickPoint();
}

bool ObjectSlotGroupsManager::IsFirst(const ObjectSlotGroupManager* g) const {
    return g && !ObjectSlotGroups.empty() && ObjectSlotGroups.front().get() == g;
}

// Compares with the end of the list, not with the current index, which has already moved on when
// the exit completes.
bool ObjectSlotGroupsManager::IsLast(const ObjectSlotGroupManager* g) const {
    return g && !ObjectSlotGroups.empty() && ObjectSlotGroups.back().get() == g;
}

void ObjectSlotGroupsManager::OnObjectSlotGroupAllSlotsOccupied(ObjectSlotGroupManager*) {
    ExitCurrentSlotGroup();
    if (auto* feeder = IQueueFeeder::Current()) feeder->VehicleLeftPickPoint();
}

void ObjectSlotGroupsManager::OnObjectSlotGroupOnWayToPickPointCompleted(
    ObjectSlotGroupManager* group) {
    if (IsFirst(group)) OnFirstObjectSlotGroupOnWayToPickPointCompleted();
    if (auto* feeder = IQueueFeeder::Current()) feeder->VehicleReachedPickPoint();
}

void ObjectSlotGroupsManager::OnObjectSlotGroupOnWayToExitStarted(ObjectSlotGroupManager* group) {
    if (IsLast(group)) OnLastObjectSlotGroupExitStart();
}

void ObjectSlotGroupsManager::OnObjectSlotGroupOnWayToExitCompleted(ObjectSlotGroupManager* group) {
    if (IsLast(group)) OnLastObjectSlotGroupExitCompleted();
}

void ObjectSlotGroupsManager::OnFirstObjectSlotGroupOnWayToPickPointCompleted() {
    jam::Log::Info(" OnFirstObjectSlotGroupOnWayToPickPointCompleted ");
    PlayGameSound(SoundName::OnFirstObjectSlotGroupOnWayToPickPointCompleted);
}

void ObjectSlotGroupsManager::OnLastObjectSlotGroupExitStart() {
    jam::Log::Info(" OnLastObjectSlotGroupExitStart ");
    PlayGameSound(SoundName::OnLastObjectSlotGroupExitStart);
}

void ObjectSlotGroupsManager::OnLastObjectSlotGroupExitCompleted() {
    jam::Log::Info(" OnLastObjectSlotGroupExitCompleted ");
    auto* feeder = IQueueFeeder::Current();
    // LastVehicleLeft is called inside the test; the warning covers both a missing feeder and one
    // that answers false.
    if (!feeder || !feeder->LastVehicleLeft())
        jam::Log::Warning("The last vehicle left but the level has no level holder to complete");
}

}  // namespace jam::game::board
