#pragma once
#include "game/flow/EventManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace jam::game::cars {

// A checkpoint's barrier: it swings open when any car passes any checkpoint of the level, then
// shuts again.
class CheckPointController : public Component {
public:
    static constexpr float kSwingSeconds = 0.5f;
    static constexpr float kOpenSeconds = 0.2f;

    Ref<Object> pivotTransform;
    int openings = 0;

    void OpenCheckPoint();
    void CloseCheckPoint();
    void OnEnable() override;
    void OnDisable() override;

private:
    game::flow::EventManager::HandlerId handler_ = 0;
};

}  // namespace jam::game::cars
