#pragma once
#include <functional>

#include "platform/core/Engine.h"

namespace jam {

// The whole start of the game in a browser page, for the web build's main(): the log goes to
// the browser's console at its level; the saved progress is loaded from the browser's storage
// (WebSaves) before the engine starts; then the engine, the page's backend (WebBackend) and
// Web Audio (WebAudioDevice) are made, `startGame` registers the game and loads its first
// scene, and the frame loop runs one display frame per animation frame of the browser. While
// the page is hidden nothing steps and the sound is stopped; every finished write of the
// progress is copied to the browser's storage, and so is everything when the page is hidden
// or left. When the game quits, the page says so. The page's address may ask for a seed
// (?seed=N; 1 otherwise, as on the desktop) and for fewer display frames (?fps=N: a frame
// runs up to five steps, so 12 keeps the game's clock on time while drawing a fifth as often).
//
// The page (src/platform/backend/web/page) reads the game's state for its tests through
// jam_web_status(): the steps run, the engine's clock, the scene, focus, the saved prefs, and
// how long the first frame and each frame's script took.
namespace WebApp {
void Run(std::function<void(Engine&)> startGame);
}

}  // namespace jam
