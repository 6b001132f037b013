/*
 * Snapshots an engine's starting state into a ScriptStart, and puts such a snapshot's clock and
 * saved values back into an engine. The seed, screen and scene are only captured here; applying
 * them is left to the caller.
 */
#include "platform/backend/SessionStart.h"

#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Renderer.h"

namespace jam {

ScriptStart CaptureSessionStart(Engine& engine, const std::string& scene) {
    ScriptStart s;
    s.seed = engine.config().seed;
    const int64_t now = WallClock::Now();
    // Uses the same reading that goes into the script, since a second Now() could differ from it.
    WallClock::Set(now);
    s.clock = now;
    const Renderer& r = engine.Service<Renderer>();
    s.width = r.screenWidth;
    s.height = r.screenHeight;
    // Written only where a replay on that screen would not get them by itself.
    if (r.insets != TypicalInsets(r.screenWidth, r.screenHeight)) s.insets = r.insets;
    s.scene = scene;
    // Set even when the store has no values, so a replay then requires an empty store instead of
    // accepting whatever it holds.
    s.hasPrefs = true;
    for (const auto& [key, value] : engine.Service<PrefStore>().values())
        s.prefs.emplace_back(key, value);
    return s;
}

bool ApplySessionStart(Engine& engine, const ScriptStart& start, std::string* why) {
    // The clock stays set even if the saved values are refused below.
    if (start.clock) WallClock::Set(*start.clock);
    if (!start.hasPrefs) return true;
    PrefStore& store = engine.Service<PrefStore>();
    PrefStore::Map wanted;
    for (const auto& [key, value] : start.prefs) wanted[key] = value;
    if (store.values() == wanted) return true;
    if (!store.values().empty()) {
        if (why)
            *why = "the script starts from its own saved progress, and " + store.filePath() +
                   " already holds other progress; replay it with an empty --data-dir";
        return false;
    }
    // The store is empty here, so no existing value is replaced.
    for (const auto& [key, value] : wanted) {
        if (auto* i = std::get_if<int>(&value))
            store.SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    return true;
}

}  // namespace jam
