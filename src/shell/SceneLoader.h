#pragma once
#include <string>

#include "platform/core/Component.h"

namespace jam::shell {

// Lets buttons in a scene open another scene through the loading screen.
class SceneLoader : public jam::Component {
public:
    void LoadScene(const std::string& name);
};

}  // namespace jam::shell
