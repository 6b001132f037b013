#pragma once

namespace jam::shell {

// PLACEHOLDER until the real boards register their level templates: "Level0" to "Level24" as
// rows of tiles that a tap clears, so the gameplay scene can be played and demonstrated. Only
// the templates no board has registered are added.
namespace PlaceholderLevels {
void RegisterMissing();
}

}  // namespace jam::shell
