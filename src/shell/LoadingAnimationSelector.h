#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace jam::shell {

// Shows one of the loading screen's animated icons (children tagged "AnimatedIcon").
class LoadingAnimationSelector : public jam::Component {
public:
    std::vector<std::string> names;
    int LoadedAnimationIndex = 0;

    int GetLength() const;
    // Removes every animated icon but the chosen one, for good.
    void Finalize();
    void Refresh();

    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    bool warned = false;
};

}  // namespace jam::shell
