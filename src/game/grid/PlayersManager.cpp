/*
 * Keeps the queue and turns each passenger's index into a distance along the path. Awake fills
 * PlayersInPath from CreatedObjects; when PlayerController reports an entry, that passenger is
 * removed and the targets are computed again, and PlayerPathMovement notices the new target in its
 * own Update. CreatedObjects still holds those who have left the line, so the movement queries
 * search that list.
 */
#include "game/grid/PlayersManager.h"

#include <algorithm>

#include "game/grid/GridObjectsManager.h"
#include "game/grid/PlayerController.h"
#include "game/grid/PlayerPathMovement.h"
#include "game/grid/SALevelHolder.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam::game::grid {

void PlayersManager::Awake() {
    if (Instance) {
        jam::Log::Warning("PlayersManager: a second passenger line in the level is ignored");
        return;
    }
    Instance = this;
    for (auto& p : CreatedObjects) PlayersInPath.push_back(p);
    RefreshPlayersInPath();
}

void PlayersManager::PlayerDidEnterGrid(jam::Object* player) {
    // Dead references are dropped as well, because an entry left in the list still takes up a
    // place in the spacing.
    std::erase_if(PlayersInPath,
                  [player](const jam::Ref<jam::Object>& p) { return !p || p.get() == player; });
    RefreshPlayersInPath();
}

void PlayersManager::RefreshPlayersInPath() {
    const float length = playersPath ? playersPath->Length() : 0.f;
    // With a length of 100 and a Spacing of 10, indices 0, 1 and 2 get 100, 90 and 80; index 12
    // works out at −20 and is held at 0.
    for (size_t k = 0; k < PlayersInPath.size(); ++k) {
        if (!PlayersInPath[k]) continue;
        auto* m = PlayersInPath[k]->GetComponent<PlayerPathMovement>();
        if (!m) continue;
        // A line longer than its path bunches up at the start rather than asking for a place
        // before it, which the cart could never reach.
        m->TargretPosition = std::clamp(length - Spacing * static_cast<float>(k), 0.f, length);
    }
}

void PlayersManager::PlayerDidPlacedOnSlot() {
    if (auto* h = SALevelHolder::Instance.get()) h->PlayerDidPlacedOnSlot();
}

bool PlayersManager::CanMovePlayerInGrid() const {
    auto* objects = GridObjectsManager::Instance.get();
    // Nobody enters while an object is being dragged. Without a GridObjectsManager the answer is
    // yes.
    return !(objects && objects->isAnyObjectDragged());
}

bool PlayersManager::isAnyPlayerMovingInPathOrGrid() const {
    for (auto& p : CreatedObjects) {
        auto* c = p ? p->GetComponent<PlayerController>() : nullptr;
        // This call also stores isPlayerMoving in the passenger, and the loop ends at the first
        // mover, so passengers after it keep their earlier value.
        if (c && c->isPlayerMovingInPathOrGrid()) {
            jam::Log::Info("Player Moving " + p->name);
            return true;
        }
    }
    return false;
}

bool PlayersManager::AnyPlayerMoving() const {
    for (auto& p : CreatedObjects) {
        auto* c = p ? p->GetComponent<PlayerController>() : nullptr;
        if (c && c->MovingInPathOrGrid()) return true;
    }
    return false;
}

PlayerController* PlayersManager::Head() const {
    for (auto& p : PlayersInPath)
        if (p)
            if (auto* c = p->GetComponent<PlayerController>()) return c;
    return nullptr;
}

void PlayersManager::DestroyAll() {
    for (int k = 0; k < gameObject().childCount(); ++k)
        jam::Object::Destroy(gameObject().GetChild(k));
}

}  // namespace jam::game::grid
