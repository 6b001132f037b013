#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::shell {
class CoveredSceneChange;
}  // namespace jam::shell

namespace jam::shell {

// Where the store screens go back to: the scene stored by the button that opened them, or the
// main menu when that is empty or not a scene of the game.
std::string StoreBackTarget(const std::string& key);

// The store's back button: back to "StoreBackScene".
class StoreSceneHandler : public Component {
public:
    Ref<CoveredSceneChange> Change;  // the cover the change falls behind, when set
    void StoreBackPressed();
};

// The product purchase screen's back button: back to "ProductBackScene".
class ProductSceneHandler : public Component {
public:
    Ref<CoveredSceneChange> Change;
    void StoreBackPressed();
};

}  // namespace jam::shell
