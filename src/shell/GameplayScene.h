#pragma once

namespace jam {
class SceneManager;
}

namespace jam::shell {

// The "Gameplay" scene: the level flow with its in-level bar, the completion, fail, pause,
// leave-confirmation and help screens, the black cover, and the ad and analytics wiring.
namespace GameplayScene {
// Registers the scene and routes the level flow's scene changes and reports through the shell.
void Register(jam::SceneManager& scenes);
void Build();
}  // namespace GameplayScene

}  // namespace jam::shell
