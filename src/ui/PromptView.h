#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace jam::ui {

// Marks a dialogue that asks the player something by itself (a rating prompt, the card gift,
// the daily reward, the start-up notices): while one is up, the prompts that wait their turn
// do not open over it.
class PromptView : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    static bool AnyOpen();
};

// The prompts open now.
class PromptViews : public EngineService {
public:
    std::vector<Ref<PromptView>> open;
};

}  // namespace jam::ui
