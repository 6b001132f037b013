#pragma once
#include <string>

#include "platform/backend/InputScript.h"
#include "platform/core/Engine.h"

namespace jam {

// What a recording notes of how its session began, and how a replay begins the same way. Both
// run at the same moment of start-up: after the saved progress loaded, before the game's
// scenes are registered.

// The seed, the wall clock (from now on following the engine's clock, as a replay's does), the
// screen and the saved progress of the engine as it stands; `scene` is the start scene asked
// for on the command line, if any.
ScriptStart CaptureSessionStart(Engine& engine, const std::string& scene);

// Sets the wall clock and the saved progress that `start` names. Saved progress is only put
// into a data folder that holds none or the same: false, with the reason in `why`, when the
// folder already holds other progress (a replay never overwrites a player's saves).
bool ApplySessionStart(Engine& engine, const ScriptStart& start, std::string* why);

}  // namespace jam
