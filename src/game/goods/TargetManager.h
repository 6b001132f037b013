#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "ui/UIViewAnimationEvents.h"

namespace jam::game::goods {

// Shows the kind of good the vehicle at the pick point wants.
class TargetManager : public jam::Component {
public:
    // The first one created wins.
    static inline jam::Ref<TargetManager> Instance;

    jam::Ref<jam::Object> TargetParent;
    // The view on TargetParent that pops the panel in and out; found when the manager wakes.
    jam::Ref<ui::UIViewAnimationEvents> TargetAnimation;
    jam::Ref<jam::Image> TargetDisplay;

    void Awake() override;
    void TargetDidStarted();
    void TargetDidCompleted();
};

}  // namespace jam::game::goods
