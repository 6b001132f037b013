#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Stand-in for the lives dialogues until the economy work replaces this body: the add-lives
// button only logs, since the stand-in lives stock never runs out.
class LivesDialoguesDisplayManager : public jam::Component {
public:
    static inline jam::Ref<LivesDialoguesDisplayManager> Instance;

    void AddLivesButtonPressed();

    void Awake() override;
};
