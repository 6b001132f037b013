#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/UIViewAnimationEvents.h"

namespace jam::game::flow {

// A small scene component: fades the scene in from black and offers routed scene changes for
// buttons.
class GameplayManager : public jam::Component {
public:
    jam::Ref<ui::UIViewAnimationEvents> BlackOut;

    void PauseButtonPressed();
    void LoadMainMenu();
    // Fades to black, then opens the main menu.
    void HomeButtonPressed();

    void OnEnable() override;
};

}  // namespace jam::game::flow
