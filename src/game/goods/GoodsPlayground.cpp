/*
 * Opens a goods level in the current engine and has the bot play it, leaving the play itself to
 * the shared LevelPlayground and adding the coins to its outcome.
 */
#include "game/goods/GoodsPlayground.h"

#include "game/goods/CoinsManager.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayground.h"
#include "platform/core/Resources.h"

using jam::game::goods::CoinsManager;
using jam::game::goods::GoodsLevel;

using jam::game::goods::ParseGoodsLevel;

namespace jam::game::goods {

namespace GoodsPlayground {

jam::Object* EnsureCamera() {
    return jam::game::LevelPlayground::EnsureCamera();
}

int LargestShippedLevel() {
    // Starting at -1 lets even a level with no goods count; on a tie the lower number stays, and 0
    // is returned when no file parses.
    int best = 0, goods = -1;
    for (int n = 0; n < jam::game::kLevelTemplateCount; ++n) {
        auto text = jam::GetResources().LoadText(GoodsLevelBuilder::AssetName(n));
        if (!text) continue;
        auto r = ParseGoodsLevel(*text);
        if (r.level && r.level->TotalGoods() > goods) goods = r.level->TotalGoods(), best = n;
    }
    return best;
}

jam::Object* Open(const GoodsLevel& level, const std::string& name) {
    EnsureCamera();
    auto& e = jam::Engine::Current();
    e.BeginBuild();
    jam::Object* root = GoodsLevelBuilder::Build(level, name);
    e.EndBuild();
    return root;
}

Outcome Play(jam::Engine& engine, double maxSeconds) {
    // Registration has to precede the lookup of "goods", whose result is dereferenced at once.
    jam::game::RegisterBuiltInLevelKinds();
    Outcome out;
    // Assigns only the shared base part; coins keeps its 0 unless a manager exists.
    static_cast<jam::game::LevelPlayground::Outcome&>(out) =
        jam::game::LevelPlayground::Play(engine, *jam::game::FindLevelKind("goods"), maxSeconds);
    if (auto* c = CoinsManager::Instance.get()) out.coins = c->coins;
    return out;
}

}  // namespace GoodsPlayground

}  // namespace jam::game::goods
