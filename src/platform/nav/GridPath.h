#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace jam {

enum class PathStatus {
    Complete,  // reaches the goal
    Partial,   // ends at the reachable place nearest the goal
    Invalid,   // no path
};

struct GridCell {
    int x = 0, y = 0;
    constexpr bool operator==(const GridCell&) const = default;
};

struct GridPathOptions {
    bool diagonal = false;    // 8 neighbours instead of 4
    bool cutCorners = false;  // a diagonal step may pass a blocked orthogonal neighbour
    bool allowPartial = false;
};

struct GridPathResult {
    PathStatus status = PathStatus::Invalid;
    std::vector<GridCell> cells;  // start first, goal (or the nearest reached cell) last
    int cost = 0;                 // 10 per straight step, 14 per diagonal step
};

// A* over a grid of width x height cells. The start cell may itself be blocked (a piece may
// stand on the edge of the walkable area); every other cell of the path is walkable.
//
// Paths are reproducible: the open cell taken next is the one with the lowest f = g + h, then
// the lowest h, then the one queued first; neighbours are queued in the order +x, +y, -x, -y,
// then (+x,+y), (-x,+y), (-x,-y), (+x,-y). With allowPartial, an unreachable goal gives the
// path to the reached cell with the lowest h (then the lowest g, then the first reached).
class GridPath {
public:
    using Walkable = std::function<bool(int x, int y)>;
    static GridPathResult Find(const Walkable& walkable, int width, int height, GridCell start,
                               GridCell goal, const GridPathOptions& options = {});
    // The same search over a raster: walkable[y * width + x] != 0 for a walkable cell.
    static GridPathResult Find(const uint8_t* walkable, int width, int height, GridCell start,
                               GridCell goal, const GridPathOptions& options = {});
    // The cells where the path turns, with its first and last cell.
    static std::vector<GridCell> Corners(const std::vector<GridCell>& cells);
};

}  // namespace jam
