#pragma once

namespace jam {
class SceneManager;
}

namespace jam::shell {

// A development scene: one control of each styled kind per style of every style file, side by
// side; it reads the files again when one changes (open it with --scene StylePreview).
namespace StylePreview {
inline constexpr const char* kSceneName = "StylePreview";
void Register(jam::SceneManager& scenes);
}  // namespace StylePreview

}  // namespace jam::shell
