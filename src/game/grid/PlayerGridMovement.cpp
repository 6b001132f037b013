/*
 * Finds a passenger a free seat of its colour, reserves it and walks the passenger to a node
 * beside it. GetToEmptyNodeSlot starts the walk: GetEmptySlotNeighbour fills the stored seat,
 * approach node and path, and that path then goes to the navigation agent or to a spline follower.
 * From then on Update polls WalkComplete, and FinishWalk closes the walk once. The seat turns
 * Reserved at the start and Occupied on arrival, found both times through EmptySlot, so that index
 * must not change while the passenger is walking.
 */
#include "game/grid/PlayerGridMovement.h"

#include "game/grid/GridManager.h"
#include "game/grid/PlayerController.h"
#include "platform/core/Object.h"

using jam::game::board::SlotStat;

namespace jam::game::grid {

std::optional<jam::NavPath> PlayerGridMovement::GetNodePath(const NodeInfo& node) const {
    auto* a = agent.get();
    if (!a || !node.Instance) return std::nullopt;
    jam::NavPath path;
    if (!a->CalculatePath(node.Instance->transform.position(), path)) return std::nullopt;
    // A calculated path may still stop short of the node, so the status is checked as well.
    // Callers can therefore take a returned path as proof that the node can be reached.
    if (path.status != jam::PathStatus::Complete) return std::nullopt;
    return path;
}

// An incomplete path and a complete one of length 0 both give −1, so the result cannot tell
// whether a node is reachable. Taking 1 off every complete length keeps their order: 30 and 45
// become 29 and 44.
float PlayerGridMovement::GetPathLength(const jam::NavPath& path) {
    if (path.status != jam::PathStatus::Complete) return -1;
    return path.Length() - 1;
}

NodeInfo* PlayerGridMovement::GetAnyNodeWithCompletePath(const std::vector<NodeInfo*>& nodes,
                                                         jam::NavPath& path) const {
    // Stops at the first reachable node in list order, which saves the remaining path
    // calculations. When none qualifies, path is left as the caller passed it.
    for (NodeInfo* n : nodes)
        if (auto p = GetNodePath(*n)) {
            path = std::move(*p);
            return n;
        }
    return nullptr;
}

NodeInfo* PlayerGridMovement::GetClosestNodeWithCompletePath(const std::vector<NodeInfo*>& nodes,
                                                             jam::NavPath& path) const {
    NodeInfo* best = nullptr;
    float bestLength = 0;
    for (NodeInfo* n : nodes) {
        auto p = GetNodePath(*n);
        if (!p) continue;
        // Eligibility is the complete path itself: a passenger already standing next to the
        // seat (a path of length 0, a value of −1) must not lose it.
        const float length = GetPathLength(*p);
        // The strict comparison keeps the earlier node on a tie: lengths 12, 8 and 8 choose the
        // second node.
        if (!best || length < bestLength) {
            best = n;
            bestLength = length;
            path = std::move(*p);
        }
    }
    return best;
}

NodeInfo* PlayerGridMovement::GetAnyWalkableNeighbourToNode(const NodeInfo& node,
                                                            jam::NavPath& path) const {
    auto* grid = GridManager::Instance.get();
    return grid ? GetAnyNodeWithCompletePath(grid->GetAllWalkAbleNeighbours(node), path) : nullptr;
}

NodeInfo* PlayerGridMovement::GetClosestWalkableNeighbourToNode(const NodeInfo& node,
                                                                jam::NavPath& path) const {
    auto* grid = GridManager::Instance.get();
    return grid ? GetClosestNodeWithCompletePath(grid->GetAllWalkAbleNeighbours(node), path)
                : nullptr;
}

NodeInfo* PlayerGridMovement::GetWalkableNeighbourToNode(const NodeInfo& node,
                                                         jam::NavPath& path) const {
    switch (pathFinding) {
        case PathFindingAlgorithm::ShortestPath:
            return GetClosestWalkableNeighbourToNode(node, path);
        case PathFindingAlgorithm::AnyPath:
            return GetAnyWalkableNeighbourToNode(node, path);
    }
    return nullptr;
}

bool PlayerGridMovement::GetEmptySlotNeighbour() {
    auto* grid = GridManager::Instance.get();
    auto* me = GetComponent<PlayerController>();
    if (!grid || !me) return false;
    for (NodeInfo* seat : grid->GetAllEmptySlotsOfColor(me->ObjectColor)) {
        jam::NavPath path;
        if (NodeInfo* near = GetWalkableNeighbourToNode(*seat, path)) {
            // Written only once both seat and approach node are found, so a failed search leaves
            // the previous choice in place. The seat's slotStat is not touched here, which lets
            // SALevelHolder::isBoardSettling use this as a mere question.
            EmptySlot = NodeIndex{seat->i, seat->j};
            EmptySlotNeighbour = NodeIndex{near->i, near->j};
            EmptySlotNeighbourPath = std::move(path);
            return true;
        }
    }
    return false;
}

bool PlayerGridMovement::GetToEmptyNodeSlot() {
    auto* a = agent.get();
    if (a) {
        // The search below asks the agent for its paths, so the agent is set up before it.
        a->SetEnabled(true);
        a->speed = MaxSpeed;
    }
    if (!GetEmptySlotNeighbour()) return false;
    auto* grid = GridManager::Instance.get();
    if (NodeInfo* seat = grid->GetNode(EmptySlot->i, EmptySlot->j))
        seat->slotStat = SlotStat::Reserved;
    if (playerMovementMethod == MovementMethod::Navmesh) {
        if (a) a->SetPath(EmptySlotNeighbourPath);
    } else {
        // The follower moves the passenger in this mode, so the agent is switched off again once
        // the search is done.
        if (a) a->SetEnabled(false);
        jam::Object* holder = jam::Object::Create(gameObject().name + "GridPath");
        auto* spline = holder->AddComponent<jam::Spline>();
        std::vector<jam::Vec3> corners = EmptySlotNeighbourPath.corners;
        // A passenger already on its node walks a path of no length.
        if (corners.size() == 1) corners.push_back(corners.front());
        spline->SetWaypoints(std::move(corners));
        // Kept so that FinishWalk can destroy the object, and the spline on it, when the walk
        // ends.
        EmptySlotNeighbourSmoothPath = holder;
        if (auto* cart = pathCart.get()) {
            cart->spline = spline;
            cart->SetEnabled(true);
            cart->SetDistance(0);
            cart->speed = MaxSpeed;
        }
    }
    movementStat = MovementStat::Following;
    return true;
}

bool PlayerGridMovement::isSmoothPathCompleted() const {
    // Only a ratio of exactly 1 counts as arrival. Without a follower this stays false and the
    // walk does not finish.
    return pathCart && pathCart->CompletionRatio() == 1.f;
}

bool PlayerGridMovement::WalkComplete() const {
    if (playerMovementMethod == MovementMethod::Waypoint) return isSmoothPathCompleted();
    auto* a = agent.get();
    // Being within the stopping distance is not enough: while the agent still has a path, its
    // velocity must also be exactly zero.
    return a && a->enabled() && !a->pathPending() && a->pathStatus() == jam::PathStatus::Complete &&
           a->remainingDistance() <= a->stoppingDistance &&
           (!a->hasPath() || a->velocity() == jam::Vec3{});
}

void PlayerGridMovement::Update() {
    if (movementStat == MovementStat::Following && WalkComplete()) FinishWalk();
}

void PlayerGridMovement::FinishWalk() {
    // Set before the controller is told, so isMovingInPath is already false inside DidReachedSlot
    // and Update cannot finish the same walk again. During that call the seat is still Reserved;
    // it becomes Occupied just after.
    movementStat = MovementStat::Completed;
    if (auto* c = GetComponent<PlayerController>()) c->DidReachedSlot();
    auto* grid = GridManager::Instance.get();
    if (NodeInfo* seat = grid && EmptySlot ? grid->GetNode(EmptySlot->i, EmptySlot->j) : nullptr)
        seat->slotStat = SlotStat::Occupied;
    if (playerMovementMethod == MovementMethod::Navmesh) {
        if (auto* a = agent.get()) a->SetEnabled(false);
    } else {
        if (auto* cart = pathCart.get()) cart->SetEnabled(false);
        if (auto* p = EmptySlotNeighbourSmoothPath.get()) jam::Object::Destroy(p);
        EmptySlotNeighbourSmoothPath.reset();
    }
}

}  // namespace jam::game::grid
