/*
 * Walks through a list of steps, one current at a time. Start hides the objects of each step and
 * schedules step 0; ShowHelp reveals the current step after its delay, and
 * TutorialHelpDidCompleted closes it and schedules the next. The delayed call carries no index: it
 * reads CurrentHelpToShowShownIndex when it fires.
 */
#include "game/flow/TutorialManager.h"

namespace jam::game::flow {

namespace {
void SetActive(const jam::Ref<jam::Object>& o, bool active) {
    if (auto* p = o.get()) p->SetActive(active);
}
}  // namespace

void TutorialManager::Start() {
    CurrentHelpToShowShownIndex = 0;
    SetActive(TutorialUIParent, true);
    for (auto& step : Tutorial) {
        SetActive(step.HelpGO, false);
        SetActive(step.GoOnCompletion, false);
        SetActive(step.ControlGO, false);
    }
    ScheduleHelpWithIndex(0);
}

void TutorialManager::ScheduleHelpWithIndex(int ind) {
    if (ind < 0 || ind >= static_cast<int>(Tutorial.size())) return;
    CurrentHelpToShowShownIndex = ind;
    Invoke("ShowHelp", Tutorial[ind].Delay, [this] { ShowHelp(); });
}

void TutorialManager::ShowHelp() {
    const int i = CurrentHelpToShowShownIndex;
    if (i < 0 || i >= static_cast<int>(Tutorial.size())) return;
    SetActive(Tutorial[i].HelpGO, true);
    SetActive(Tutorial[i].ControlGO, true);
}

void TutorialManager::TutorialHelpDidCompleted(int ind) {
    const int count = static_cast<int>(Tutorial.size());
    if (ind + 1 == count) AllHelpDone();
    if (ind != CurrentHelpToShowShownIndex || ind < 0 || ind >= count) return;
    SetActive(Tutorial[ind].HelpGO, false);
    SetActive(Tutorial[ind].GoOnCompletion, true);
    // Stored here because ScheduleHelpWithIndex returns early for an index past the end. After the
    // last step the index equals count, which ShowHelp treats as nothing to show.
    CurrentHelpToShowShownIndex = ind + 1;
    ScheduleHelpWithIndex(ind + 1);
}

void TutorialManager::AllHelpDone() {
    if (auto* ui = TutorialUIParent.get()) jam::Object::Destroy(ui);
    for (auto& step : Tutorial) SetActive(step.ControlGO, true);
    CancelInvoke();
    jam::Object::Destroy(this);
}

}  // namespace jam::game::flow
