/*
 * Registers one lambda for each level number, holding its own copy of n, so a missing or refused
 * level file yields nullptr at instantiation, not here.
 */
#include "game/goods/GoodsLevelTemplates.h"

#include <string>

#include "game/goods/GoodsLevelBuilder.h"
#include "game/goods/GoodsPictures.h"
#include "platform/core/Resources.h"

namespace GoodsLevelTemplates {

void RegisterAll() {
    GoodsPictures::RegisterAll();
    auto& res = jam::GetResources();
    for (int n = 0; n < kCount; ++n)
        res.RegisterTemplate("Level" + std::to_string(n), [n](jam::Object* parent) {
            return GoodsLevelBuilder::BuildFromAsset(n, parent);
        });
}

}  // namespace GoodsLevelTemplates
