/*
 * Replays a recorded input script against the game's scenes in the test's own engine. The state
 * the script names is put in place first, then its start scene is loaded, and from there each
 * frame feeds input and steps the engine.
 */
#include "harness/GameTest.h"

#include "harness/AppRun.h"
#include "platform/backend/InputScript.h"
#include "platform/backend/ScriptPlayer.h"
#include "platform/core/Random.h"
#include "platform/device/AppEvents.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenShape.h"

namespace jam::test {

bool GameTest::PlayScript(const std::string& file, double limit,
                          const std::function<bool()>& afterStep) {
    InputScript script = InputScript::Parse(Slurp(SourceFile(file)));
    if (script.steps.empty()) return false;
    // Preferences, seed, clock and screen are all set before LoadScene, so the scene starts from
    // them and not from what the fixture left.
    for (auto& [key, value] : script.start.prefs) {
        if (auto* i = std::get_if<int>(&value))
            Prefs::SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value))
            Prefs::SetFloat(key, *f);
        else
            Prefs::SetString(key, std::get<std::string>(value));
    }
    if (script.start.seed) jam::Random::InitState(*script.start.seed);
    if (script.start.clock) WallClock::Set(*script.start.clock);
    // The screen it was recorded on (a tall phone frames the boards differently).
    Renderer& r = engine().Service<Renderer>();
    if (script.start.width > 0) {
        r.screenWidth = script.start.width;
        r.screenHeight = script.start.height;
    }
    // Comes after the size is set, since the fallback insets are worked out from the current width
    // and height.
    r.insets = script.start.insets.value_or(TypicalInsets(r.screenWidth, r.screenHeight));
    engine().scenes().LoadScene(script.start.scene.empty() ? shell::StartScene()
                                                           : script.start.scene);
    // The script is moved into the player, so nothing may read it below this line.
    ScriptPlayer player(std::move(script));
    for (double now = 0; !player.finished() && now < limit; now += kDt) {
        // Input is pushed before Step so that this same frame handles it. The time is the sum of
        // kDt steps, not the real clock, so the limit does not depend on the machine's speed.
        player.Advance(GetInput(), now, Camera::ScreenWidth(), Camera::ScreenHeight(),
                       &GetAppEvents());
        Step();
        if (afterStep && !afterStep()) return false;
    }
    return player.finished();
}

}  // namespace jam::test
