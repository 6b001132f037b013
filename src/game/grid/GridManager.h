#pragma once
#include <vector>

#include "game/grid/GridTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavArea.h"

namespace jam {
class Object;
}

namespace jam::game::grid {

// One floor node of the grid.
struct NodeInfo {
    // The node's marker; its world position is where passengers walk to and sit.
    jam::Ref<jam::Object> Instance;
    NodeType nodeType = NodeType::Walkable;
    // Kept when the node turns Walkable again.
    game::board::SlotStat slotStat = game::board::SlotStat::Empty;
    jam::Ref<jam::Object> gridObject;
    int i = 0, j = 0;
};

struct GridRow {
    int rowID = 0;
    std::vector<NodeInfo> Nodes;
};

// A holder of rows; part of the model, not used in play.
class Grid {
public:
    std::vector<GridRow> gridRows;
};

// The grid of floor nodes: its seats, their states and colours, the gate that lets passengers
// in, and the walkable area passengers find their paths over. Row i lies along the grid's local
// x at Spacing.x × i; node j of a row along local z at Spacing.y × j. Rows may differ in length.
class GridManager : public jam::Component {
public:
    // Every new grid replaces the registered one.
    static inline jam::Ref<GridManager> Instance;

    std::vector<GridRow> gridRows;
    jam::Vec2 Size{0, 0};
    jam::Vec2 Spacing{1, 1};
    jam::Template NodePrefab;
    bool canEnterGrid = false;
    float EnterGridDelayOnStart = 2;
    float EnterGridDelayOnGridObjectMoveComplete = 1;
    bool WaitForGameManagerIsGameStartedToEnterGrid = true;
    // Floor outside the grid that passengers walk on (the entrance), in node indices.
    std::vector<NodeIndex> extraFloor;
    jam::Ref<jam::NavArea> navArea;

    void Awake() override;

    // None outside the grid.
    NodeInfo* GetNode(int i, int j);
    const NodeInfo* GetNode(int i, int j) const;
    bool isNodeAtIndexWalkable(int i, int j) const;
    // (i − 1, j), (i + 1, j), (i, j + 1), those inside the grid: never (i, j − 1).
    std::vector<NodeInfo*> GetAllNodeNeighbours(const NodeInfo& node);
    std::vector<NodeInfo*> GetAllWalkAbleNeighbours(const NodeInfo& node);
    // Free seats of the colour, row by row, each row in node order.
    std::vector<NodeInfo*> GetAllEmptySlotsOfColor(game::board::ObjectColor color);
    int GetSlotsCount() const;
    int GetOccupiedSlotsCount() const;
    bool isAllSlotsOccupied() const;
    // Occupied ÷ all seat nodes, 0 to 1; 0 on a grid without seats.
    float GetSlotsOccupiedPercentage() const;
    void MarkGridNodesAsSlots(const std::vector<NodeIndex>& nodes,
                              const std::vector<game::board::SlotStat>& states,
                              jam::Object* gridObject);
    void MarkGridNodesAsWalkable(const std::vector<NodeIndex>& nodes);
    void MarkGridNodesAsWalkables(const std::vector<NodeIndex>& nodes) {
        MarkGridNodesAsWalkable(nodes);
    }
    void MarkAllGridNodesAsWalkable();

    bool CanEnterGrid() const;
    void GridObjectMoveStarted();
    void GridObjectMoveCompleted();
    void TurnOnEnterGrid();

    void ResetGridData();
    void DestroyAllChildren();

    // Where node (i, j) lies, in the grid's local space and in the world (also for indices
    // outside the grid).
    jam::Vec3 NodeLocalPosition(int i, int j) const;
    jam::Vec3 NodeWorldPosition(int i, int j) const;
    // The floor as passengers walk it: a square of Spacing per node and per extra floor node,
    // seat nodes blocked. Rebuilt whenever a seat leaves or takes nodes.
    void RebuildNavArea();

private:
    void SetNode(NodeIndex at, NodeType type, jam::Object* gridObject,
                 const game::board::SlotStat* state);
};

}  // namespace jam::game::grid
