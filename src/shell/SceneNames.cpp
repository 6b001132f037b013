/*
 * Refuses empty, loading and start names, then asks the engine, if there is one, whether the scene
 * exists.
 */
#include "shell/SceneNames.h"

#include "platform/core/Engine.h"

namespace jam::shell {

bool SceneNames::IsLoadTarget(const std::string& name) {
    if (name.empty() || name == Loading || name == Start) return false;
    auto* e = jam::Engine::CurrentOrNull();
    return e && e->scenes().Has(name);
}

}  // namespace jam::shell
