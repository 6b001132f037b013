#pragma once
#include "game/flow/IAnimatedView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// A small scene component: fades the scene in from black and offers routed scene changes for
// buttons.
class GameplayManager : public jam::Component {
public:
    jam::Ref<IAnimatedView> BlackOut;

    void PauseButtonPressed();
    void LoadMainMenu();
    // Fades to black, then opens the main menu.
    void HomeButtonPressed();

    void OnEnable() override;
};
