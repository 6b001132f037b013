#pragma once
#include <string>
#include <vector>

#include "game/TestBoard.h"
#include "game/flow/GameCompleteDisplay.h"
#include "game/flow/GameManager.h"
#include "game/flow/HelpManager.h"
#include "game/flow/MovesManager.h"
#include "game/flow/SceneRouter.h"
#include "game/flow/TimeManager.h"
#include "harness/Harness.h"
#include "ui/UIViewAnimationEvents.h"

namespace jam::test {

// A bare gameplay scene around the test board: the level flow with plain objects for its
// screens, the countdown, the move counter, `helpScreens` help screens that fade out, a black
// cover that fades, and a completion screen whose coin payout counts quickly.
// Scene changes are recorded instead of performed.
class FlowTest : public EngineTest {
protected:
    FlowTest();

    // Builds the scene; the level opens in the first Step.
    void BuildScene(const TestLevelSpec& spec, int helpScreens = 0);
    void Open(const TestLevelSpec& spec, int helpScreens = 0) {
        BuildScene(spec, helpScreens);
        Step(2);  // the level opens, then its holder starts the limits
    }

    game::flow::Managers::GameManager* gm() {
        return game::flow::Managers::GameManager::Instance.get();
    }
    TestLevelHolder* board() { return TestLevelHolder::Instance.get(); }
    game::flow::TimeManager* tm() { return tmRef_.get(); }
    game::flow::Timer* countdown() { return timerRef_.get(); }
    game::flow::MovesManager* mm() { return mmRef_.get(); }
    game::flow::GameCompleteDisplay* display() { return displayRef_.get(); }
    static bool Active(const Ref<Object>& o) { return o && o->activeSelf(); }

    int missingTemplate_ = -1;  // a template left unregistered
    RecorderScope rec_;
    std::vector<std::string> loads_;  // scenes the flow asked to load
    Ref<game::flow::TimeManager> tmRef_;
    Ref<game::flow::Timer> timerRef_;
    Ref<game::flow::MovesManager> mmRef_;
    Ref<game::flow::GameCompleteDisplay> displayRef_;
    Ref<Text> levelLabel_, timeText_, movesText_;
};

}  // namespace jam::test
