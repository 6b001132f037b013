#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/LevelFileReader.h"
#include "game/flow/LevelType.h"
#include "platform/math/Vec.h"

namespace jam::game::goods {

// A goods-sort level as its file describes it (assets/levels/level_N.json; docs/goods.md).
struct GoodsLevel {
    struct Shelf {
        // Each container's stack of goods identifiers, front first.
        std::vector<std::vector<int>> containers;
        // Centre on the board; laid out on the grid when absent.
        std::optional<jam::Vec2> position;
    };
    struct Vehicle {
        int id = 0;
        int seats = 3;
    };
    struct Camera {
        jam::Vec3 position;
        float size = 0;
        bool scaleWithScreenWidth = false;
    };

    jam::game::flow::LevelType levelType = jam::game::flow::LevelType::Standard;
    float timeMinutes = 3.0f;
    int maxMoves = 30;
    int helpIndex = -1;
    // The designer's intended par (fewest moves that win); 0 when the file states none.
    // levelcheck fails the level when the solver proves a different one.
    int par = 0;
    std::optional<Camera> camera;
    int columns = 3;
    std::vector<Shelf> shelves;
    std::vector<Vehicle> vehicles;
    int waitingSlots = 5;
    std::vector<int> extraSlotGroups;

    int TotalGoods() const;
};

// Limits a file must keep to; they bound the work a hostile file can cause.
struct GoodsLevelLimits {
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxShelves = 40;
    static constexpr int kMaxContainers = 6;
    static constexpr int kMaxStack = 24;
    static constexpr int kMaxGoods = 1200;
    static constexpr int kMaxId = 999;
    static constexpr int kMaxVehicles = 400;
    static constexpr int kMaxSeats = 12;
    static constexpr int kMaxWaitingSlots = 12;
    static constexpr int kMaxExtraGroups = 4;
    static constexpr int kMaxColumns = 4;
};

using GoodsLevelResult = board::LevelFileResult<GoodsLevel>;

// Reads and checks a level file: the JSON shape and types, the limits, every identifier a
// multiple of three times, as many seats for each identifier as goods, at least one vehicle.
GoodsLevelResult ParseGoodsLevel(std::string_view text);
// The rules alone, for a level built in code. Empty when the level is sound.
std::string CheckGoodsLevel(const GoodsLevel& level);
// Writes a level in the file format (what ParseGoodsLevel reads back to the same level).
std::string SerializeGoodsLevel(const GoodsLevel& level);

}  // namespace jam::game::goods
