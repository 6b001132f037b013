#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/LevelFileReader.h"
#include "game/board/SlotStat.h"
#include "game/flow/LevelType.h"
#include "platform/math/Vec.h"

namespace jam::game::cars {

// A spline-car level as its file describes it (assets/levels/level_N.json, kind "cars" or
// "queue"; docs/cars.md). Positions are in lot cells: cell (0, 0) is the lot's bottom-left one,
// x grows to the right and z up the screen; the ring of cells just outside the lot holds the
// road entries, and every other ring cell is a wall.
struct CarsLevel {
    enum class Kind { Cars, Queue };
    enum class Heading { North, East, South, West };
    struct Cell {
        int x = 0, z = 0;
        bool operator==(const Cell&) const = default;
    };
    struct Car {
        Cell at;  // the car's back cell
        Heading heading = Heading::North;
        int length = 2;
        game::board::ObjectColor color = game::board::ObjectColor::Red;
        // The cells it covers, back first.
        std::vector<Cell> Cells() const;
    };
    struct Rect {
        Cell from, to;  // inclusive corners
        bool Contains(Cell c) const;
    };
    struct Road {
        std::vector<Vec2> waypoints;  // cells, x and z
        float speed = 70;
        std::vector<Rect> entries;
    };
    struct CheckPoint {
        int road = 0;
        float at = 0.5f;  // share of the road's length
    };
    struct Vehicle {
        game::board::ObjectColor color = game::board::ObjectColor::Red;
        int seats = 3;
    };
    struct Camera {
        Vec3 position;
        float size = 0;
        bool scaleWithScreenWidth = false;
    };

    Kind kind = Kind::Cars;
    game::flow::LevelType levelType = game::flow::LevelType::Standard;
    float timeMinutes = 3;
    int helpIndex = -1;
    std::optional<Camera> camera;
    int columns = 4, rows = 4;
    std::vector<Car> cars;
    std::vector<Cell> obstacles;
    std::vector<Road> roads;
    std::vector<CheckPoint> checkpoints;
    Vec2 exit{};
    std::vector<Vehicle> vehicles;
    int waitingSlots = 4;
    std::vector<int> extraSlotGroups;

    // One cell along a heading.
    static Cell StepOf(Heading h);

    bool InLot(Cell c) const { return c.x >= 0 && c.z >= 0 && c.x < columns && c.z < rows; }
    bool OnRing(Cell c) const;
    // The road entry covering a ring cell, or -1 (a wall).
    int EntryRoadAt(Cell c) const;
};

struct CarsLevelLimits {
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMinLot = 2, kMaxLot = 16;
    static constexpr int kMaxCars = 80;
    static constexpr int kMaxRoads = 4;
    static constexpr int kMaxWaypoints = 64;
    static constexpr int kMaxEntries = 16;
    static constexpr float kMaxCoordinate = 60;
    static constexpr int kMaxCheckPoints = 8;
    static constexpr int kMaxVehicles = 60;
    static constexpr int kMaxSeats = 8;
    static constexpr int kMaxWaitingSlots = 8;
    static constexpr int kMaxExtraGroups = 4;
    // A road's last point lies on the exit's pad: at most this many cells from its centre
    // along x and along z (the pad is 1.6 cells wide).
    static constexpr float kExitReach = 0.8f;
};

using CarsLevelResult = board::LevelFileResult<CarsLevel>;

// Reads and checks a file of kind "cars" or "queue": shape, types and limits, no two cars or a
// car and a cone on one cell, every car inside the lot with its axis meeting a road entry, a
// wall or a car, at least one car, and on queue levels as many seats of each colour as cars.
CarsLevelResult ParseCarsLevel(std::string_view text);
// The rules alone, for a level built in code. Empty when the level is sound.
std::string CheckCarsLevel(const CarsLevel& level);
std::string SerializeCarsLevel(const CarsLevel& level);

}  // namespace jam::game::cars
