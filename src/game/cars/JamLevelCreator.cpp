/*
 * Supplies a queue board with its points and prefab lookups, and passes seating and completion on
 * to the CJLevelHolder instance when there is one. Awake registers the creator as the level's
 * feeder, through which queue code reaches SlotGroupPoints, ObjectPlacedOnSlot and
 * LastVehicleLeft. The remaining methods are helpers that pick templates, turns and counts or
 * clear the two parents.
 */
#include "game/cars/JamLevelCreator.h"

#include <cmath>

#include "game/cars/CJLevelHolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

namespace jam::game::cars {

void JamLevelCreator::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    RegisterFeeder();
}

board::ObjectSlotGroupPoints JamLevelCreator::SlotGroupPoints() const {
    return {ObjectSlotGroupEntryPoint, ObjectSlotGroupWaitingSlotPoint, ObjectSlotGroupPickPoint,
            ObjectSlotGroupExitPoint};
}

// False tells the caller that no CJLevelHolder took the completion.
bool JamLevelCreator::LastVehicleLeft() {
    auto* cj = CJLevelHolder::Instance.get();
    if (cj) cj->LevelDidComplete();
    return cj != nullptr;
}

void JamLevelCreator::ObjectDidPlacedOnSlot() {
    ++TotalObjectsPlaced;
    if (auto* h = CJLevelHolder::Instance.get()) h->UpdateLevelProgress();
}

// The first entry of that colour wins when there are duplicates. The pointer leads into the
// vector, so it must not be kept across changes to the list.
const JamLevelCreator::CarPrefab* JamLevelCreator::GetPrefabOfColor(
    board::ObjectColor color) const {
    for (auto& p : ObjectPrefabs)
        if (p.color == color) return &p;
    return nullptr;
}

const JamLevelCreator::GroupPrefab* JamLevelCreator::GetObjectSlotGroupPrefabOfColor(
    board::ObjectColor color) const {
    for (auto& p : ObjectSlotGroupPrefabs)
        if (p.color == color) return &p;
    return nullptr;
}

// Yellow is never drawn.
board::ObjectColor JamLevelCreator::GetRandomColor() const {
    return static_cast<board::ObjectColor>(jam::Random::Range(0, 12));
}

// A third of the filled cells caps the draw: a 10 by 10 grid at density 50 gives 16.67, cut to 16,
// so the result is 1 to 16. Tiny grids still get one group.
int JamLevelCreator::GetRandomObjectSlotGroupsToCreate() const {
    float x = Size.x * Size.y * (Density / 100.f) / 3.f;
    int top = static_cast<int>(std::trunc(x));
    if (top < 1) return 1;
    return jam::Random::Range(1, top + 1);
}

jam::Vec3 JamLevelCreator::GetRandomRotation() const {
    if (RandomRotations.empty()) return {};
    return RandomRotations[jam::Random::Range(0, static_cast<int>(RandomRotations.size()))];
}

const JamLevelCreator::CarPrefab* JamLevelCreator::GetRandomPrefab() const {
    if (ObjectPrefabs.empty()) return nullptr;
    return &ObjectPrefabs[jam::Random::Range(0, static_cast<int>(ObjectPrefabs.size()))];
}

const JamLevelCreator::GroupPrefab* JamLevelCreator::GetRandomObjectSlotGroup() const {
    if (ObjectSlotGroupPrefabs.empty()) return nullptr;
    return &ObjectSlotGroupPrefabs[jam::Random::Range(
        0, static_cast<int>(ObjectSlotGroupPrefabs.size()))];
}

void JamLevelCreator::DestroyAllChildren(jam::Object* o) {
    if (!o) return;
    while (o->childCount() > 0) {
        jam::Object* child = o->GetChild(0);
        // Detach first so the loop sees the next child; the object still ends this frame.
        child->SetParent(nullptr);
        jam::Object::Destroy(child);
        // Destruction is deferred, so the child is switched off now to stop it showing for the
        // rest of the frame.
        child->SetActive(false);
    }
}

void JamLevelCreator::DestroyAllChildren() {
    DestroyAllChildren(gridParent.get());
    DestroyAllChildren(objectSlotGroupsParent.get());
}

}  // namespace jam::game::cars
