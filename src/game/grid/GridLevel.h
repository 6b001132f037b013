#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/LevelFileReader.h"
#include "game/flow/LevelType.h"
#include "game/grid/GridTypes.h"
#include "platform/math/Vec.h"

namespace jam::game::grid {

// A vehicle boarding level as its file describes it ("kind": "grid"; docs/grid.md). Places are
// in node units: (i, j) is node j of row i, and the world lies Spacing per unit apart.
struct GridLevel {
    struct Seat {
        game::board::ObjectColor color = game::board::ObjectColor::Blue;
        int width = 1;  // nodes covered, in consecutive rows
        NodeIndex at;   // its first node (the lowest row)
    };
    struct Camera {
        jam::Vec3 position;
        float size = 0;
    };

    game::flow::LevelType levelType = game::flow::LevelType::Standard;
    float timeMinutes = 3;
    int maxMoves = 30;
    int helpIndex = -1;
    std::optional<Camera> camera;
    std::vector<int> rows;  // nodes in each row
    float spacing = 40;
    std::vector<Seat> seats;
    std::vector<game::board::ObjectColor> passengers;  // the line, head first
    float lineSpacing = 30;                            // world units between neighbours in the line
    std::vector<jam::Vec2> path;                       // the line's way to the entrance, node units
    NodeIndex entrance;  // the floor square by the door, just off the grid
    PathFindingAlgorithm pathFinding = PathFindingAlgorithm::AnyPath;
    MovementMethod movement = MovementMethod::Waypoint;

    int SeatNodes() const;
    bool HasNode(int i, int j) const;
    // The line's path in node units, ending at the entrance.
    std::vector<jam::Vec2> FullPath() const;
    // Its length in world units.
    float PathLength() const;
};

struct GridLevelLimits {
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxRows = 20;
    static constexpr int kMaxNodesPerRow = 20;
    static constexpr int kMaxSeats = 200;
    static constexpr int kMaxSeatWidth = 4;
    static constexpr int kMaxPassengers = 400;
    static constexpr int kMaxPathPoints = 32;
    static constexpr float kMaxPathCoordinate = 100;
};

using GridLevelResult = board::LevelFileResult<GridLevel>;

// Reads and checks a grid level file: known colours, every seat inside the grid and clear of
// the others, at least one seat, as many passengers of each colour as seat nodes, an entrance
// next to the grid and off it, and a line that fits its path.
GridLevelResult ParseGridLevel(std::string_view text);
// The rules alone, for a level built in code. Empty when the level is sound.
std::string CheckGridLevel(const GridLevel& level);
std::string SerializeGridLevel(const GridLevel& level);

}  // namespace jam::game::grid
