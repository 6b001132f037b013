#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace jam::LayerMask {

inline constexpr uint32_t kAll = 0xFFFFFFFFu;
inline constexpr uint32_t kNone = 0;
// Colliders on this layer are skipped by world picking.
inline constexpr int kIgnoreRaycast = 2;

constexpr uint32_t Bit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}
constexpr uint32_t AllExcept(int layer) {
    return kAll & ~Bit(layer);
}
constexpr bool Contains(uint32_t mask, int layer) {
    return (mask & Bit(layer)) != 0;
}

// Layer names are project-wide: 0 is "Default" and 2 is "Ignore Raycast"; the rest are free
// for the game to name. Unknown names give -1 (and no bit in a mask).
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
void SetLayerName(int layer, std::string name);
uint32_t GetMask(std::initializer_list<std::string_view> names);

}  // namespace jam::LayerMask
