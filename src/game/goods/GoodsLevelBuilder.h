#pragma once
#include <string>

#include "game/goods/GoodsLevel.h"
#include "platform/core/Object.h"

namespace jam::game::goods {

// Turns a goods level into the object tree of its template: the holder and managers on the
// root, the shelves with their stacks, the vehicle queue, the waiting area and the level's HUD.
namespace GoodsLevelBuilder {

// Board measures in world units (the board lies in the x/z plane).
inline constexpr float kGoodSize = 32;
// The dimmed silhouette of the good behind a front one, in the top strip of its cell.
inline constexpr float kBehindSize = 12;
inline constexpr float kContainerPitch = 35;
inline constexpr float kRowPitch = 60;
inline constexpr float kShelfGap = 8;
inline constexpr float kSeatPitch = 34;
inline constexpr float kWaitingPitch = 36;
inline constexpr int kGoodsLayer = 8;
inline constexpr int kSlotLayer = 9;

jam::Object* Build(const GoodsLevel& level, const std::string& name, jam::Object* parent = nullptr);
// Reads, checks and builds "levels/level_<n>.json" from the assets. A bad or missing file logs
// an error naming the file and the fault, and builds nothing.
jam::Object* BuildFromAsset(int n, jam::Object* parent = nullptr);
std::string AssetName(int n);

}  // namespace GoodsLevelBuilder

}  // namespace jam::game::goods
