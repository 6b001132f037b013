#pragma once
#include <optional>
#include <vector>

#include "game/grid/GridTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavPath.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

namespace jam::game::grid {

struct NodeInfo;

// A passenger's walk on the grid: the choice of a free seat of its colour and of the node next
// to it to walk to, and the walk itself, along the navigation area or a path through its
// corners.
class PlayerGridMovement : public jam::Component {
public:
    MovementMethod playerMovementMethod = MovementMethod::Waypoint;
    PathFindingAlgorithm pathFinding = PathFindingAlgorithm::AnyPath;
    jam::Ref<jam::NavAgent> agent;
    jam::Ref<jam::SplineFollower> pathCart;
    std::optional<NodeIndex> EmptySlot, EmptySlotNeighbour;
    jam::NavPath EmptySlotNeighbourPath;
    jam::Ref<jam::Object> EmptySlotNeighbourSmoothPath;
    float MaxSpeed = 100;
    MovementStat movementStat = MovementStat::Idle;

    void Update() override;

    // Chooses the first free seat of the passenger's colour (row by row) with an approach node
    // that has a complete path, and stores seat, node and path. False, storing nothing, when
    // no seat can be reached.
    bool GetEmptySlotNeighbour();
    NodeInfo* GetWalkableNeighbourToNode(const NodeInfo& node, jam::NavPath& path) const;
    NodeInfo* GetAnyWalkableNeighbourToNode(const NodeInfo& node, jam::NavPath& path) const;
    NodeInfo* GetClosestWalkableNeighbourToNode(const NodeInfo& node, jam::NavPath& path) const;
    NodeInfo* GetAnyNodeWithCompletePath(const std::vector<NodeInfo*>& nodes,
                                         jam::NavPath& path) const;
    // Among the nodes with a complete path, the one whose path is shortest (the earlier one on a
    // tie); a path of length 0 (the passenger stands on the node) qualifies.
    NodeInfo* GetClosestNodeWithCompletePath(const std::vector<NodeInfo*>& nodes,
                                             jam::NavPath& path) const;
    std::optional<jam::NavPath> GetNodePath(const NodeInfo& node) const;
    // −1 for a path that is not complete; else the corner-to-corner length minus 1.
    static float GetPathLength(const jam::NavPath& path);

    // Reserves the chosen seat and starts the walk; false when no seat can be reached.
    bool GetToEmptyNodeSlot();
    bool isMovingInPath() const { return movementStat == MovementStat::Following; }
    bool isSmoothPathCompleted() const;
    void SetSpeed() {}
    void Test() {}

private:
    bool WalkComplete() const;
    void FinishWalk();
};

}  // namespace jam::game::grid
