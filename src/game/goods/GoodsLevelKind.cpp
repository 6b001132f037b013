// The goods-sort board as a level kind: files with "kind": "goods".
#include <cstdio>

#include "game/goods/CoinsManager.h"
#include "game/goods/GSLevelHolder.h"
#include "game/goods/GoodsBot.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/goods/GoodsPictures.h"
#include "game/goods/GoodsPlayer.h"
#include "game/goods/GoodsSolver.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Object.h"

using jam::game::goods::CoinsManager;
using jam::game::goods::GoodsLevel;
using jam::game::goods::GoodsLevelResult;
using jam::game::goods::GSLevelHolder;
namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;
namespace GoodsPictures = jam::game::goods::GoodsPictures;
using jam::game::goods::ParseGoodsLevel;

using jam::game::goods::GoodsBot;
using jam::game::goods::GoodsPlayer;
using jam::game::goods::GoodsProof;
using jam::game::goods::GoodsSim;
using jam::game::goods::ProveGoods;

namespace jam::game {

// Fills one LevelKind record with the parser, builder, prover, bot, modelled player and tuning
// values of the goods board, then hands it to the level registry as "goods". File operations and
// the proof both go through ParseGoodsLevel, so they accept the same files. The hooks for a
// running level look up the holder and the coins manager at the moment they are called, so nothing
// here depends on a level being open at registration.
void RegisterGoodsLevelKind() {
    LevelKind k;
    k.name = "goods";
    SetFileOperations(k, ParseGoodsLevel,
                      [](const GoodsLevel& level, const std::string& name, jam::Object* parent) {
                          return GoodsLevelBuilder::Build(level, name, parent);
                      });
    k.prove = [](std::string_view text) {
        LevelProof p;
        GoodsLevelResult r = ParseGoodsLevel(text);
        // A refused file ends here with the parser's error as the detail, before any search is
        // run.
        if (!r.level) {
            p.detail = r.error;
            return p;
        }
        GoodsProof proof = ProveGoods(GoodsSim::FromLevel(*r.level));
        FillFromSearch(p, proof);
        p.intendedPar = r.level->par;
        if (p.winnable) {
            // The detail is replaced only for a winnable level. Padded numbers keep columns
            // aligned: 7 goods and 3 vehicles give "goods   7  vehicles  3".
            char words[96];
            std::snprintf(words, sizeof words, "goods %3d  vehicles %2zu", r.level->TotalGoods(),
                          r.level->vehicles.size());
            p.detail = words;
        }
        return p;
    };
    k.inPlay = [] {
        // False both while no holder exists and once the holder's completion flag is set.
        return GSLevelHolder::Instance && !GSLevelHolder::Instance->LevelDidCompleteInvoked;
    };
    k.addBot = [](jam::Object& host) -> LevelBot* { return host.AddComponent<GoodsBot>(); };
    k.registerAssets = [] { GoodsPictures::RegisterAll(); };
    k.playSummary = [] {
        char words[32];
        // With no manager the sum reads 0; %g drops trailing zeros, so 12.0 prints as "coins 12".
        std::snprintf(words, sizeof words, "coins %g",
                      CoinsManager::Instance ? CoinsManager::Instance->coins : 0.f);
        return std::string(words);
    };
    k.player = GoodsPlayer;
    k.casualPlayer.thinkSeconds = 1.6;
    k.casualPlayer.slip = 0.04;
    k.pace = {2.5, 2.0, 3.0};
    k.help = {0, "SORT THE GOODS",
              "Drag goods between shelves. Three equal goods on a shelf leave for the vehicles."};
    // The record is moved away here, so every field has to be set above.
    RegisterLevelKind(std::move(k));
}

}  // namespace jam::game
