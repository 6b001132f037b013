#pragma once
#include "game/flow/EventManager.h"
#include "platform/core/Component.h"

namespace jam::game::cars {

// The figure beside a checkpoint: it cheers ("CarPass") whenever a checkpoint opens.
class CheckPointCharacterController : public Component {
public:
    void CheckPointDidOpen();
    void OnEnable() override;
    void OnDisable() override;

private:
    game::flow::EventManager::HandlerId handler_ = 0;
};

// The figure's animation controller: a trigger plays its short cheer.
class FigureAnimator : public Component {
public:
    int cheers = 0;
    void SetTrigger(const char* name);
};

}  // namespace jam::game::cars
