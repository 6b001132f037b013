/*
 * Opens a goods level in the current engine and lets a bot play it until it is won, failed, given
 * up or out of time. Open comes first, since Play builds no level; Play then steps the engine and
 * reads the shared level flow, whose win and fail counts it never resets, so they must start at
 * zero.
 */
#include "game/bot/GoodsPlayground.h"

#include "game/bot/GoodsBot.h"
#include "game/goods/CoinsManager.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/queue/LevelFlowLink.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"

namespace GoodsPlayground {

jam::Object* EnsureCamera() {
    if (auto* cam = jam::Camera::main.get()) return &cam->gameObject();
    jam::Object* o = jam::Object::Create("Main Camera");
    o->tag = "MainCamera";
    o->AddComponent<jam::Camera>()->backgroundColor = jam::Color::Rgb(0x26323a);
    return o;
}

// Numbers that fail to load or parse are skipped; a tie keeps the lower number, and 0 also comes
// back when nothing loads.
int LargestShippedLevel() {
    int best = 0, goods = -1;
    for (int n = 0; n < 25; ++n) {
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
    Outcome out;
    auto& flow = GetLevelFlow();
    GoodsBot* bot = nullptr;
    if (jam::Object* found = jam::Object::Find("Bot")) bot = found->GetComponent<GoodsBot>();
    if (!bot) bot = jam::Object::Create("Bot")->AddComponent<GoodsBot>();
    // A step may destroy the bot, so later reads go through this reference.
    jam::Ref<GoodsBot> ref(bot);
    double start = engine.time();
    while (engine.time() - start < maxSeconds) {
        engine.Step(1.f / 60.f);
        // Checked before the fails, so a step that brings both counts as won.
        if (flow.wins > 0) {
            out.won = true;
            break;
        }
        if (flow.waitingFails > 0 || flow.extraWaitingFails > 0) {
            out.failed = true;
            break;
        }
        if (ref && ref->gaveUp) {
            out.gaveUp = true;
            break;
        }
    }
    out.seconds = engine.time() - start;
    if (ref) out.moves = ref->movesMade;
    if (auto* c = CoinsManager::Instance.get()) out.coins = c->coins;
    return out;
}

}  // namespace GoodsPlayground
