#pragma once
#include <string>
#include <vector>

#include "game/TestBoard.h"
#include "game/flow/FadeView.h"
#include "game/flow/GameCompleteDisplay.h"
#include "game/flow/GameManager.h"
#include "game/flow/HelpManager.h"
#include "game/flow/MovesManager.h"
#include "game/flow/SceneRouter.h"
#include "game/flow/TimeManager.h"
#include "harness/Harness.h"

namespace jam::test {

// A bare gameplay scene around the test board: the level flow with plain objects for its
// screens, the countdown, the move counter and `helpScreens` help screens that fade out.
// Scene changes are recorded instead of performed.
class FlowTest : public EngineTest {
protected:
    FlowTest();
    ~FlowTest() override;

    // Builds the scene; the level opens in the first Step.
    void BuildScene(const TestLevelSpec& spec, int helpScreens = 0);
    void Open(const TestLevelSpec& spec, int helpScreens = 0) {
        BuildScene(spec, helpScreens);
        Step(2);  // the level opens, then its holder starts the limits
    }

    Managers::GameManager* gm() { return Managers::GameManager::Instance.get(); }
    TestLevelHolder* board() { return TestLevelHolder::Instance.get(); }
    TimeManager* tm() { return tmRef_.get(); }
    Timer* countdown() { return timerRef_.get(); }
    MovesManager* mm() { return mmRef_.get(); }
    GameCompleteDisplay* display() { return displayRef_.get(); }
    static bool Active(const Ref<Object>& o) { return o && o->activeSelf(); }

    int missingTemplate_ = -1;  // a template left unregistered
    RecorderScope rec_;
    std::vector<std::string> loads_;  // scenes the flow asked to load
    Ref<TimeManager> tmRef_;
    Ref<Timer> timerRef_;
    Ref<MovesManager> mmRef_;
    Ref<GameCompleteDisplay> displayRef_;
    Ref<Text> levelLabel_, timeText_, movesText_;
};

}  // namespace jam::test
