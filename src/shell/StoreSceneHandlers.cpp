/*
 * Sends the back buttons of the two store screens to the scene whose name is kept in the
 * preferences, through the covered change when one is set and by a direct load otherwise.
 */
#include "shell/StoreSceneHandlers.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "shell/GameScenes.h"
#include "shell/QELTApplication.h"
#include "shell/SceneNames.h"

namespace jam::shell {

namespace {

void Open(const Ref<CoveredSceneChange>& change, const std::string& scene) {
    if (auto* c = change.get())
        c->Open(scene);
    else
        QELTApplication::LoadLevel(scene);
}

}  // namespace

std::string StoreBackTarget(const std::string& key) {
    std::string back = Prefs::GetString(key, "");
    if (SceneNames::IsLoadTarget(back)) return back;
    // A key with nothing stored reads as an empty string and falls back without a warning; only a
    // non-empty unknown name is logged.
    if (!back.empty())
        Log::Warning("'" + back + "' under " + key + " is not a scene of the game; back to " +
                     SceneNames::MainMenu);
    return SceneNames::MainMenu;
}

void StoreSceneHandler::StoreBackPressed() {
    Open(Change, StoreBackTarget(SceneNames::StoreBackSceneKey));
}

void ProductSceneHandler::StoreBackPressed() {
    Open(Change, StoreBackTarget(SceneNames::ProductBackSceneKey));
}

}  // namespace jam::shell
