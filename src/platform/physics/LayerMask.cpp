/*
 * Keeps one table of 32 layer names and turns names into layer numbers and bit masks, so a name
 * set through SetLayerName is what later lookups match.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/Log.h"

namespace jam::LayerMask {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[kIgnoreRaycast] = "Ignore Raycast";
        return n;
    }();
    return names;
}
}  // namespace

int NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so an empty query would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    auto& names = Names();
    // When two layers share a name, the lowest number wins.
    for (int i = 0; i < 32; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

void SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Log::Warning("Layer " + std::to_string(layer) + " is outside 0..31; its name is not set");
        return;
    }
    Names()[layer] = std::move(name);
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace jam::LayerMask
