#pragma once
#include <vector>

#include "game/grid/GridTypes.h"
#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace jam::game::grid {

class GridManager;

// A seat object on the grid: the nodes it covers (consecutive rows at one node index), the
// colour it takes, and its snap onto the grid when it is dropped.
class GridObjectController : public jam::Component {
public:
    // In increasing i.
    std::vector<NodeIndex> gridIndexes;
    int horizontalSpaceCount = 1;
    jam::Quat InitialRotation;
    game::board::ObjectColor CanContainObjectOfColor = game::board::ObjectColor::Blue;
    // Whether the last drop took the seat to new nodes (false: it was sent back).
    bool lastDropPlaced = true;

    void Start() override { Init(); }
    void Init();
    void GridObjectMoveStarted();
    // Snaps and re-indexes, then reopens the gate after its delay. False when the drop was
    // refused and the seat went back to its old nodes.
    bool GridObjectMoveCompleted();
    bool SetPositionToNearestGridNode();
    // Snaps to the nodes nearest the object; a place off the grid or on another seat's nodes is
    // refused: the object goes back to its old nodes and false is answered.
    bool SetPositionToNearestGridNode(GridManager& grid);
    void RefreshGridObjectIndexes(GridManager& grid);
    float GetLeftMostPositionX(const GridManager& grid) const;

    // Where the object stands when it covers the nodes from first (its centre), in the world.
    jam::Vec3 PositionForFirstNode(const GridManager& grid, NodeIndex first) const;
    // The nodes the object would cover with its first node at first; false when one lies off
    // the grid or under another object.
    bool CanCover(const GridManager& grid, NodeIndex first) const;

private:
    void Place(const GridManager& grid, jam::Vec3 local);
};

}  // namespace jam::game::grid
