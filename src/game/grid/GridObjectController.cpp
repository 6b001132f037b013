/*
 * Snaps a dropped seat object onto the grid and keeps the grid's nodes in step with it. A drop
 * works out the nearest place, tests it with CanCover, then either moves the object there and
 * re-indexes it or returns it to its old nodes. The nodes in gridIndexes link seat and grid: they
 * tell which nodes to free on a move and where a refused seat goes back to.
 */
#include "game/grid/GridObjectController.h"

#include "game/grid/GridManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

using jam::game::board::SlotStat;

namespace jam::game::grid {

// Place restores this rotation on every snap, so it has to be recorded before the first drop.
void GridObjectController::Init() {
    InitialRotation = transform().rotation();
}

void GridObjectController::GridObjectMoveStarted() {
    if (auto* g = GridManager::Instance.get()) g->GridObjectMoveStarted();
}

// The snap comes first, so the nodes are settled before the gate's delay begins. A refused drop
// starts that delay too, as the drag had closed the gate.
bool GridObjectController::GridObjectMoveCompleted() {
    lastDropPlaced = SetPositionToNearestGridNode();
    if (auto* g = GridManager::Instance.get()) g->GridObjectMoveCompleted();
    return lastDropPlaced;
}

bool GridObjectController::SetPositionToNearestGridNode() {
    auto* g = GridManager::Instance.get();
    return g && SetPositionToNearestGridNode(*g);
}

// Only x and z of the local point count; the height is replaced by the grid's own, which sets down
// a seat lifted during a drag.
void GridObjectController::Place(const GridManager& grid, jam::Vec3 local) {
    jam::Vec3 world = grid.transform().TransformPoint(local);
    world.y = grid.transform().position().y;
    transform().SetPosition(world);
    transform().SetRotation(InitialRotation);
}

bool GridObjectController::SetPositionToNearestGridNode(GridManager& grid) {
    const jam::Vec3 p = grid.transform().InverseTransformPoint(transform().position());
    const double sx = grid.Spacing.x, sy = grid.Spacing.y;
    const int j = Nearest(p.z / sy);
    // An odd width centres on a node, an even one halfway between two. With spacing 1 and the
    // object at 2.3, width 3 snaps to 2 and covers rows 1 to 3, while width 2 snaps to 2.5 and
    // covers rows 2 and 3.
    double x;
    if (horizontalSpaceCount % 2 != 0)
        x = sx * Nearest(p.x / sx);
    else
        x = 0.5 * sx + sx * Nearest((p.x - 0.5 * sx) / sx);
    const int count = horizontalSpaceCount > 0 ? horizontalSpaceCount : 1;
    NodeIndex first{Nearest((x - sx * (count / 2) + (count % 2 == 0 ? 0.5 * sx : 0)) / sx), j};
    if (!CanCover(grid, first)) {
        // Off the grid or onto another seat: back to where it was, nothing re-indexed.
        jam::Log::Info("Grid: '" + gameObject().name + "' cannot stand there; it goes back");
        // A seat that was never indexed has no old place, so it stays where it was dropped.
        if (!gridIndexes.empty()) {
            Place(grid, grid.transform().InverseTransformPoint(
                            PositionForFirstNode(grid, gridIndexes.front())));
        }
        return false;
    }
    Place(grid, {static_cast<float>(x), p.y, static_cast<float>(sy * j)});
    // Must follow Place, because the new nodes are worked out from the object's position.
    RefreshGridObjectIndexes(grid);
    return true;
}

// Slot states are read before the old nodes are freed and then written to the new ones in the same
// order, so a taken place stays taken when its seat moves.
void GridObjectController::RefreshGridObjectIndexes(GridManager& grid) {
    if (horizontalSpaceCount <= 0) horizontalSpaceCount = 1;
    std::vector<SlotStat> states;
    for (NodeIndex n : gridIndexes)
        if (const NodeInfo* node = grid.GetNode(n.i, n.j)) states.push_back(node->slotStat);
    grid.MarkGridNodesAsWalkable(gridIndexes);
    gridIndexes.clear();
    jam::Vec3 left = transform().position();
    left.x = GetLeftMostPositionX(grid);
    const jam::Vec3 l = grid.transform().InverseTransformPoint(left);
    const int i0 = Nearest(l.x / grid.Spacing.x), j0 = Nearest(l.z / grid.Spacing.y);
    for (int k = 0; k < horizontalSpaceCount; ++k) gridIndexes.push_back({i0 + k, j0});
    // On the first indexing there is nothing to carry over, so the states already stored in the
    // nodes underneath are adopted.
    if (states.empty())
        for (NodeIndex n : gridIndexes)
            if (const NodeInfo* node = grid.GetNode(n.i, n.j)) states.push_back(node->slotStat);
    grid.MarkGridNodesAsSlots(gridIndexes, states, &gameObject());
}

// Gives the centre of the first node, not the seat's edge: at x 5 with spacing 1, width 3 gives 4
// and width 4 gives 3.5.
float GridObjectController::GetLeftMostPositionX(const GridManager& grid) const {
    float x =
        transform().position().x - grid.Spacing.x * static_cast<float>(horizontalSpaceCount / 2);
    if (horizontalSpaceCount % 2 == 0) x += 0.5f * grid.Spacing.x;
    return x;
}

// Reverses the snap: the centre lies (count - 1) / 2 spacings past the first node, so width 2 from
// row 2 stands at 2.5 with spacing 1.
jam::Vec3 GridObjectController::PositionForFirstNode(const GridManager& grid,
                                                     NodeIndex first) const {
    const int count = horizontalSpaceCount > 0 ? horizontalSpaceCount : 1;
    jam::Vec3 local = grid.NodeLocalPosition(first.i, first.j);
    local.x += grid.Spacing.x * 0.5f * static_cast<float>(count - 1);
    jam::Vec3 world = grid.transform().TransformPoint(local);
    world.y = grid.transform().position().y;
    return world;
}

// The object's own nodes count as free, so a wide seat can shift by one row and overlap its old
// place. Only the final place is tested, not the way there.
bool GridObjectController::CanCover(const GridManager& grid, NodeIndex first) const {
    const int count = horizontalSpaceCount > 0 ? horizontalSpaceCount : 1;
    for (int k = 0; k < count; ++k) {
        const NodeInfo* n = grid.GetNode(first.i + k, first.j);
        if (!n) return false;
        if (n->nodeType == NodeType::Slot && n->gridObject.get() != &gameObject()) return false;
    }
    return true;
}

}  // namespace jam::game::grid
