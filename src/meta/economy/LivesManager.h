#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Stand-in for the lives stock until the economy work replaces this body: it always has a
// life, and spending one only logs. The interface (Instance, isLivesFinished, ConsumeLive) is
// the one the level flow and the menus call.
class LivesManager : public jam::Component {
public:
    // The first one created while none is alive registers itself.
    static inline jam::Ref<LivesManager> Instance;

    bool isLivesFinished() const { return false; }
    bool CanConsumeLive() const { return true; }
    void ConsumeLive();

    void Awake() override;
};
