#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace jam::game::flow {

// The help screens of the gameplay scene, one per board kind; a level names its screen by
// index. Each screen carries a UIViewAnimationEvents whose hide-complete event the scene binds to
// HelpDidHide, so play starts once the screen has animated away.
class HelpManager : public jam::Component {
public:
    // The first one wins; a destroyed instance counts as absent. Registered when created, so
    // the level flow finds it when it opens the level.
    static inline jam::Ref<HelpManager> Instance;

    std::vector<jam::Ref<jam::Object>> HelpScreens;

    bool CanShowDialogueAtIndex(int ind) const;
    void ShowHelpScreenAtIndex(int ind);
    void HelpDidCompleted(int ind);
    void HelpDidHide();

    void Awake() override;
};

}  // namespace jam::game::flow
