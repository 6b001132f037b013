/*
 * Writes the label once at start, adding 1 to the stored level: a stored 4 with the default prefix
 * gives "Level 5".
 */
#include "game/flow/LevelNoDisplay.h"

#include "meta/progress/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace jam::game::flow {

void LevelNoDisplay::Start() {
    auto* label = GetComponent<jam::Text>();
    if (!label) {
        jam::Log::Warning("LevelNoDisplay: no label on its object");
        return;
    }
    label->text = Prefix + std::to_string(jam::meta::keys::CurrentLevel.Get() + 1);
}

}  // namespace jam::game::flow
