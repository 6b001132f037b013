#pragma once
#include <memory>

#include "game/look/PlayColors.h"
#include "platform/core/Picture.h"
#include "platform/math/Color.h"

namespace jam::game::goods {

// The goods' pictures, drawn in code: each kind has its own shape and colour so a player tells
// them apart at a glance. Registered as "Goods/Goods_" + identifier.
namespace GoodsPictures {

inline constexpr int kKinds = 16;
inline constexpr int kSize = 64;

// The play colour of a kind and its main colour; identifiers beyond the drawn kinds repeat the
// palette.
jam::game::look::PlayColor KindPlayColor(int id);
jam::Color KindColor(int id);
std::shared_ptr<jam::Picture> Draw(int id);
// Registers every kind's picture once per engine.
void RegisterAll();

}  // namespace GoodsPictures

}  // namespace jam::game::goods
