/*
 * Gates seat dragging on passenger movement, forwards each completed move to the level holder, and
 * lists or destroys the grid's objects. Missing managers are tolerated: without a PlayersManager
 * dragging is allowed, and without a SALevelHolder a move is dropped.
 */
#include "game/grid/GridObjectsManager.h"

#include "game/grid/PlayersManager.h"
#include "game/grid/SALevelHolder.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

namespace jam::game::grid {

bool GridObjectsManager::CanDragObject() const {
    auto* players = PlayersManager::Instance.get();
    return !(players && players->isAnyPlayerMovingInPathOrGrid());
}

void GridObjectsManager::PlayerDidPerformedMove() {
    if (auto* h = SALevelHolder::Instance.get()) h->PlayerDidPerformedMove();
}

std::vector<jam::Object*> GridObjectsManager::GetAllGridObjects() const {
    std::vector<jam::Object*> out;
    for (auto& o : Instances)
        if (o) out.push_back(o.get());
    return out;
}

bool GridObjectsManager::CanCreateObject() const {
    // Density acts as a percentage: 30 accepts about three draws in ten, 0 accepts none.
    return jam::Random::Range(0.f, 100.f) < Density;
}

void GridObjectsManager::DestroyAll() {
    for (int k = 0; k < gameObject().childCount(); ++k)
        jam::Object::Destroy(gameObject().GetChild(k));
}

}  // namespace jam::game::grid
