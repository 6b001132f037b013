/*
 * Keeps the floor as rows of nodes and answers which are walkable, which are slots and which slots
 * are taken. The Mark methods write nodes and then rebuild the walkable area, so paths follow
 * every seat that leaves or lands. Apart from the nodes there is a gate, canEnterGrid: it closes
 * when a drag starts and opens through a delayed TurnOnEnterGrid. CanEnterGrid joins that gate
 * with the start of the game.
 */
#include "game/grid/GridManager.h"

#include <algorithm>
#include <cmath>

#include "game/flow/GameManager.h"
#include "game/grid/GridObjectController.h"
#include "game/grid/GridObjectsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

using jam::game::board::ObjectColor;
using jam::game::board::SlotStat;

namespace Managers = jam::game::flow::Managers;

namespace jam::game::grid {

// With the default rounding mode an exact half goes to the even number: 0.5 gives 0, 1.5 gives 2
// and 2.5 gives 2.
int Nearest(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// Node indices are written before RebuildNavArea, which places the blocked squares by each node's
// own i and j. The gate starts closed whatever value the field was loaded with.
void GridManager::Awake() {
    Instance = this;
    for (size_t i = 0; i < gridRows.size(); ++i)
        for (size_t j = 0; j < gridRows[i].Nodes.size(); ++j) {
            gridRows[i].Nodes[j].i = static_cast<int>(i);
            gridRows[i].Nodes[j].j = static_cast<int>(j);
        }
    canEnterGrid = false;
    Invoke("TurnOnEnterGrid", EnterGridDelayOnStart, [this] { TurnOnEnterGrid(); });
    RebuildNavArea();
}

// j is checked against the length of row i, as rows may differ. The pointer leads into the row's
// vector, so it must not be kept across ResetGridData.
NodeInfo* GridManager::GetNode(int i, int j) {
    if (i < 0 || i >= static_cast<int>(gridRows.size())) return nullptr;
    auto& nodes = gridRows[i].Nodes;
    if (j < 0 || j >= static_cast<int>(nodes.size())) return nullptr;
    return &nodes[j];
}

// Dropping const is sound here because the other overload only looks the node up and changes
// nothing.
const NodeInfo* GridManager::GetNode(int i, int j) const {
    return const_cast<GridManager*>(this)->GetNode(i, j);
}

bool GridManager::isNodeAtIndexWalkable(int i, int j) const {
    const NodeInfo* n = GetNode(i, j);
    return n && n->nodeType == NodeType::Walkable;
}

// Neighbours off the grid are left out: node (0, 0) yields at most (1, 0) and (0, 1), in that
// order.
std::vector<NodeInfo*> GridManager::GetAllNodeNeighbours(const NodeInfo& node) {
    std::vector<NodeInfo*> out;
    for (NodeIndex d : {NodeIndex{-1, 0}, NodeIndex{1, 0}, NodeIndex{0, 1}})
        if (NodeInfo* n = GetNode(node.i + d.i, node.j + d.j)) out.push_back(n);
    return out;
}

std::vector<NodeInfo*> GridManager::GetAllWalkAbleNeighbours(const NodeInfo& node) {
    std::vector<NodeInfo*> out = GetAllNodeNeighbours(node);
    std::erase_if(out, [](NodeInfo* n) { return n->nodeType != NodeType::Walkable; });
    return out;
}

std::vector<NodeInfo*> GridManager::GetAllEmptySlotsOfColor(ObjectColor color) {
    std::vector<NodeInfo*> out;
    for (auto& row : gridRows)
        for (auto& n : row.Nodes) {
            // An empty slot without a seat object is passed over, since the colour is read from
            // that object's controller.
            if (n.nodeType != NodeType::Slot || n.slotStat != SlotStat::Empty || !n.gridObject)
                continue;
            auto* c = n.gridObject->GetComponent<GridObjectController>();
            if (c && c->CanContainObjectOfColor == color) out.push_back(&n);
        }
    return out;
}

int GridManager::GetSlotsCount() const {
    int n = 0;
    for (auto& row : gridRows)
        for (auto& node : row.Nodes) n += node.nodeType == NodeType::Slot;
    return n;
}

// Both tests are needed: a node keeps its slotStat after the seat leaves, so a walkable node can
// still read Occupied.
int GridManager::GetOccupiedSlotsCount() const {
    int n = 0;
    for (auto& row : gridRows)
        for (auto& node : row.Nodes)
            n += node.nodeType == NodeType::Slot && node.slotStat == SlotStat::Occupied;
    return n;
}

// With no slots at all this is true, 0 being equal to 0, while GetSlotsOccupiedPercentage gives 0
// for the same grid.
bool GridManager::isAllSlotsOccupied() const {
    return GetOccupiedSlotsCount() == GetSlotsCount();
}

float GridManager::GetSlotsOccupiedPercentage() const {
    const int all = GetSlotsCount();
    return all == 0 ? 0.f : static_cast<float>(GetOccupiedSlotsCount()) / static_cast<float>(all);
}

// A null state leaves the node's slotStat as it was. An index off the grid is logged and changes
// nothing. The walkable area is left to the caller, so marking several nodes costs one rebuild.
void GridManager::SetNode(NodeIndex at, NodeType type, jam::Object* gridObject,
                          const SlotStat* state) {
    NodeInfo* n = GetNode(at.i, at.j);
    if (!n) {
        jam::Log::Warning("GridManager: node (" + std::to_string(at.i) + ", " +
                          std::to_string(at.j) + ") is outside the grid");
        return;
    }
    n->nodeType = type;
    n->gridObject = gridObject;
    if (state) n->slotStat = *state;
}

// States pair with nodes by position. With three nodes and two states, the third node becomes a
// slot but keeps the slotStat it had.
void GridManager::MarkGridNodesAsSlots(const std::vector<NodeIndex>& nodes,
                                       const std::vector<SlotStat>& states,
                                       jam::Object* gridObject) {
    for (size_t k = 0; k < nodes.size(); ++k)
        SetNode(nodes[k], NodeType::Slot, gridObject, k < states.size() ? &states[k] : nullptr);
    RebuildNavArea();
}

void GridManager::MarkGridNodesAsWalkable(const std::vector<NodeIndex>& nodes) {
    for (NodeIndex n : nodes) SetNode(n, NodeType::Walkable, nullptr, nullptr);
    RebuildNavArea();
}

void GridManager::MarkAllGridNodesAsWalkable() {
    for (auto& row : gridRows)
        for (auto& n : row.Nodes) {
            n.nodeType = NodeType::Walkable;
            n.gridObject.reset();
        }
    RebuildNavArea();
}

// When waiting is switched on, a game manager that has not started overrides an open gate. With no
// game manager, canEnterGrid alone decides.
bool GridManager::CanEnterGrid() const {
    if (WaitForGameManagerIsGameStartedToEnterGrid)
        // A board on its own (the level checker, tests) has no level flow to wait for.
        if (auto* gm = Managers::GameManager::Instance.get(); gm && !gm->isGameStarted)
            return false;
    return canEnterGrid;
}

void GridManager::GridObjectMoveStarted() {
    canEnterGrid = false;
}

void GridManager::GridObjectMoveCompleted() {
    Invoke(EnterGridDelayOnGridObjectMoveComplete, [this] { TurnOnEnterGrid(); });
}

// Looks at the drag again because another one may have begun during the delay. The gate then stays
// closed, and the end of that drag schedules the next attempt.
void GridManager::TurnOnEnterGrid() {
    auto* objects = GridObjectsManager::Instance.get();
    if (objects && objects->isAnyObjectDragged()) return;
    canEnterGrid = true;
}

// Size.x gives the rows and Size.y the nodes per row, cut to whole numbers, with negatives taken
// as 0. Seats, slot states and markers held by the old nodes are dropped; extraFloor stays.
void GridManager::ResetGridData() {
    jam::Log::Info("Reset Grid Data");
    gridRows.clear();
    const int rows = std::max(0, static_cast<int>(Size.x));
    const int perRow = std::max(0, static_cast<int>(Size.y));
    for (int i = 0; i < rows; ++i) {
        GridRow row;
        row.rowID = i;
        row.Nodes.resize(static_cast<size_t>(perRow));
        for (int j = 0; j < perRow; ++j) row.Nodes[j].i = i, row.Nodes[j].j = j;
        gridRows.push_back(std::move(row));
    }
    RebuildNavArea();
}

void GridManager::DestroyAllChildren() {
    // The engine destroys at the end of the frame; the children go first child first.
    for (int k = 0; k < gameObject().childCount(); ++k)
        jam::Object::Destroy(gameObject().GetChild(k));
}

// With Spacing (2, 3), node (1, 2) lies at (2, 0, 6): the second spacing runs along z.
jam::Vec3 GridManager::NodeLocalPosition(int i, int j) const {
    return {Spacing.x * static_cast<float>(i), 0, Spacing.y * static_cast<float>(j)};
}

jam::Vec3 GridManager::NodeWorldPosition(int i, int j) const {
    return transform().TransformPoint(NodeLocalPosition(i, j));
}

// Starts from an empty area each time, so squares blocked by a seat's old nodes do not linger.
// Without an area it does nothing.
void GridManager::RebuildNavArea() {
    auto* area = navArea.get();
    if (!area) return;
    area->Clear();
    // The smaller spacing is used, so a cell is no larger than a node's square in either
    // direction.
    area->cellSize = std::min(Spacing.x, Spacing.y);
    // The node is the centre of its square, not its corner. The sides run along world x and z at
    // plain Spacing length, which presumes a grid that is neither turned nor scaled.
    auto square = [&](int i, int j) {
        jam::Vec3 c = NodeWorldPosition(i, j);
        return jam::Rect{c.x - Spacing.x * 0.5f, c.z - Spacing.y * 0.5f, Spacing.x, Spacing.y};
    };
    for (size_t i = 0; i < gridRows.size(); ++i) {
        const int n = static_cast<int>(gridRows[i].Nodes.size());
        if (n == 0) continue;
        // One rectangle per row: its nodes lie next to each other along z.
        jam::Rect first = square(static_cast<int>(i), 0);
        // Three nodes at z 0, 2 and 4 with spacing 2 give a strip from -1 to 5: the first square's
        // near edge plus three spacings.
        first.h = Spacing.y * static_cast<float>(n);
        area->AddWalkable(first);
        for (auto& node : gridRows[i].Nodes)
            if (node.nodeType == NodeType::Slot) area->AddBlocked(square(node.i, node.j));
    }
    for (NodeIndex e : extraFloor) area->AddWalkable(square(e.i, e.j));
}

}  // namespace jam::game::grid
