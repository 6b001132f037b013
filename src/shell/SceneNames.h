#pragma once
#include <string>

#include "meta/progress/PrefKeys.h"

namespace jam::shell {

// The names of the game's scenes and of the preference that carries a routed change's target.
namespace SceneNames {
inline const std::string Start = "Start";
inline const std::string MainMenu = "MainMenu";
inline const std::string LevelSelection = "LevelSelection";
inline const std::string Gameplay = "Gameplay";
inline const std::string Store = "Store";
inline const std::string ProductPurchase = "ProductPurchase";
inline const std::string Loading = "QELTInGameLoadingAnimated_Racing_01";
inline const std::string AdsTest = "AdsTestScene";

inline const std::string SceneToLoadKey = meta::keys::SceneToLoad.name;
inline const std::string StoreBackSceneKey = meta::keys::StoreBackScene.name;
inline const std::string ProductBackSceneKey = meta::keys::ProductBackScene.name;

// A scene the loading screen may switch to: registered with the engine and not a loading scene
// itself, so a bad stored name can never keep the player on the loading screen.
bool IsLoadTarget(const std::string& name);
}  // namespace SceneNames

}  // namespace jam::shell
