/*
 * Builds one level file into the active scene and steps the engine while the kind's bot plays it.
 * Open refuses a faulty file before it touches the scene; Play then runs frame by frame and reads
 * a win or a loss from the counters of the level flow. Those counters must start at zero, since a
 * win already counted would end Play after its first frame.
 */
#include "game/levels/LevelPlayground.h"

#include <cstdio>

#include "game/board/LevelFlowLink.h"
#include "game/levels/LevelBot.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

using jam::game::board::GetLevelFlow;

namespace jam::game::LevelPlayground {

jam::Object* EnsureCamera() {
    if (auto* cam = jam::Camera::main.get()) return &cam->gameObject();
    jam::Object* o = jam::Object::Create("Main Camera");
    o->tag = "MainCamera";
    o->AddComponent<jam::Camera>()->backgroundColor = jam::Color::Rgb(0x26323a);
    return o;
}

jam::Object* Open(std::string_view text, const std::string& name, std::string* error) {
    std::string why;
    const LevelKind* kind = KindOfLevel(text, why);
    if (kind) why = kind->check(text);
    if (!kind || !why.empty()) {
        if (error) *error = why;
        return nullptr;
    }
    EnsureCamera();
    auto& e = jam::Engine::Current();
    e.BeginBuild();
    jam::Object* root = kind->build(text, name, nullptr);
    e.EndBuild();
    return root;
}

Outcome Play(jam::Engine& engine, const LevelKind& kind, double maxSeconds) {
    Outcome out;
    auto& flow = GetLevelFlow();
    LevelBot* bot = nullptr;
    if (jam::Object* found = jam::Object::Find("Bot")) bot = found->GetComponent<LevelBot>();
    if (!bot) bot = kind.addBot(*jam::Object::Create("Bot"));
    // The loop reads the bot through ref and tests it each time, as a raw pointer could not tell
    // whether the bot still exists after a step.
    jam::Ref<LevelBot> ref(bot);
    double start = engine.time();
    int moves = 0;
    while (engine.time() - start < maxSeconds) {
        engine.Step(1.f / 60.f);
        if (kind.frameFault)
            if (std::string f = kind.frameFault(); !f.empty() && out.faultFrames++ == 0) {
                // Only the first fault is kept in words, with its time; faultFrames goes on
                // counting the later ones.
                char at[32];
                std::snprintf(at, sizeof at, " at %.2f s", engine.time() - start);
                out.fault = f + at;
            }
        if (ref && ref->movesMade != moves) {
            if (moves == 0) out.firstMoveAt = engine.time() - start;
            out.lastMoveAt = engine.time() - start;
            moves = ref->movesMade;
        }
        // The win is tested first, so a frame that both wins and fills the waiting area counts as
        // won.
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
    // When time runs out, won, failed and gaveUp all stay false.
    out.seconds = engine.time() - start;
    if (ref) out.moves = ref->movesMade;
    return out;
}

}  // namespace jam::game::LevelPlayground
