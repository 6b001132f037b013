#pragma once

// Registers the level templates "Level0" to "Level24", each built from its level file when
// instantiated, and the goods pictures.
namespace GoodsLevelTemplates {

inline constexpr int kCount = 25;
void RegisterAll();

}  // namespace GoodsLevelTemplates
