#pragma once
#include <string>

#include "platform/core/Component.h"

// A label on the same object that shows Prefix + the saved level's number, as stored.
class LevelNoDisplay : public jam::Component {
public:
    std::string Prefix = "Level ";
    void Start() override;
};
