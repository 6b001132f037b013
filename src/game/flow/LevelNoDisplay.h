#pragma once
#include <string>

#include "platform/core/Component.h"

namespace jam::game::flow {

// A label on the same object that shows Prefix + the saved level's number, as stored.
class LevelNoDisplay : public jam::Component {
public:
    std::string Prefix = "Level ";
    void Start() override;
};

}  // namespace jam::game::flow
