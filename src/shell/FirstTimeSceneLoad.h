#pragma once
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace jam::shell {

// Shows an object on the first visit of its scene after installation only.
class FirstTimeSceneLoad : public jam::Component {
public:
    jam::Ref<jam::Object> OnLoad;
    void Start() override;
};

}  // namespace jam::shell
