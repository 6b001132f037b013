#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace jam::game::flow {

// One step of the tutorial: the hint, the control it teaches (shown with the hint and kept
// shown), what appears when the step is done, and the wait before the hint shows.
struct TutorialHelp {
    jam::Ref<jam::Object> HelpGO;
    jam::Ref<jam::Object> ControlGO;
    jam::Ref<jam::Object> GoOnCompletion;
    float Delay = 0;
};

// A scripted sequence of hint steps, each shown after its delay and completed by the numbered
// player action it teaches. After the last step the tutorial's interface is destroyed, every
// taught control is shown, and the component removes itself. Nothing is stored: each load of
// the scene starts again from step 0.
class TutorialManager : public jam::Component {
public:
    std::vector<TutorialHelp> Tutorial;
    int CurrentHelpToShowShownIndex = 0;
    jam::Ref<jam::Object> TutorialUIParent;

    void ScheduleHelpWithIndex(int ind);
    void ShowHelp();
    void TutorialHelpDidCompleted(int ind);
    void AllHelpDone();

    void Start() override;
};

}  // namespace jam::game::flow
