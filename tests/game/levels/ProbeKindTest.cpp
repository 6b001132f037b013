// A board kind that exists only in this file takes part in the real gameplay scene through its
// registration alone: its file is built by it, its help screen is shown and closed, and the
// level flow takes its win and settle rules from its holder.
#include <string>

#include "game/flow/BoardLevelHolder.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/HelpManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MovesManager.h"
#include "game/flow/TimeManager.h"
#include "game/levels/LevelKind.h"
#include "harness/Harness.h"
#include "platform/core/Resources.h"
#include "platform/prefs/PrefStore.h"
#include "shell/Game.h"

namespace jam::test {
namespace {

using game::flow::LevelType;
using game::flow::MovesManager;
using game::flow::TimeManager;
using GameManager = game::flow::Managers::GameManager;

class ProbeHolder : public game::flow::BoardLevelHolder {
public:
    static inline Ref<ProbeHolder> Instance;
    bool solved = false;
    bool settling = false;  // the board may still solve itself

    bool isLevelCompleted() const override { return solved; }
    bool isBoardSettling() const override { return settling; }
    void Awake() override {
        RegisterFirstInstance(Instance, this);
        RegisterHolder();
        helpScreenIndex = 4;
    }
    void Start() override {
        if (auto* tm = TimeManager::Instance.get()) tm->Init(levelType, TimeToCompleteInMinutes);
        if (auto* mm = MovesManager::Instance.get()) mm->Init(levelType, 1);
    }
    void Move() {
        if (auto* gm = GameManager::Instance.get()) gm->MoveDidPerformed();
        if (auto* mm = MovesManager::Instance.get()) mm->PlayerDidPerformedMove();
    }
    void Win() {
        solved = true;
        game::flow::EventManager::InvokeOnGameWin();
    }
};

game::LevelKind ProbeKind() {
    game::LevelKind k;
    k.name = "probe";
    k.check = [](std::string_view) { return std::string(); };
    k.build = [](std::string_view, const std::string& name, Object* parent) {
        Object* root = Object::Create(name, parent);
        root->AddComponent<game::flow::LevelManager>();
        root->AddComponent<ProbeHolder>()->levelType = LevelType::MovesBased;
        return root;
    };
    k.help = {4, "PROBE LESSON", "One move wins, when the board says so."};
    return k;
}

class ProbeKindTest : public EngineTest {
protected:
    void Open() {
        shell::RegisterGame(engine());
        game::RegisterLevelKind(ProbeKind());
        GetResources().RegisterText("levels/level_0.json", R"({"kind": "probe"})");
        Prefs::SetInt("CurrentLevel", 0);
        engine().scenes().LoadScene("Gameplay");
        StepSeconds(3.5);  // a first opening shows the lesson after a short delay
    }
    static GameManager* gm() { return GameManager::Instance.get(); }
    // The help screen the scene built for the probe's help index.
    static Object* Lesson() {
        auto* help = game::flow::HelpManager::Instance.get();
        return help && help->HelpScreens.size() > 4 ? help->HelpScreens[4].get() : nullptr;
    }
    static bool Shown(const Ref<Object>& o) { return o && o->activeInHierarchy(); }
    // The lesson shows on the first opening; its GOT IT, pressed through the pointer, starts play.
    void CloseTheLesson() {
        Object* lesson = Lesson();
        ASSERT_TRUE(lesson && lesson->activeInHierarchy());
        EXPECT_FALSE(gm()->isGameStarted);
        Tap(lesson->FindChild("GotIt"));
        StepSeconds(1);
        EXPECT_FALSE(lesson->activeInHierarchy());
        EXPECT_TRUE(gm()->isGameStarted);
    }
};

TEST_F(ProbeKindTest, ItsLessonClosesItsWinCountsAndAFailAfterTheWinIsDropped) {
    Open();
    ASSERT_TRUE(ProbeHolder::Instance);
    CloseTheLesson();
    ProbeHolder::Instance->Win();
    StepSeconds(1.5);
    EXPECT_TRUE(Shown(gm()->GameCompleteScreen));
    gm()->OnMovesFinished();  // a fail that arrives after the win
    StepSeconds(1);
    EXPECT_FALSE(Shown(gm()->GameFailScreenOutOfMoves));
    EXPECT_TRUE(Shown(gm()->GameCompleteScreen));
}

TEST_F(ProbeKindTest, OutOfMovesWaitsWhileTheBoardSettlesThenFails) {
    Open();
    ASSERT_TRUE(ProbeHolder::Instance);
    CloseTheLesson();
    Restart();  // the same installation: the lesson is not shown again
    Open();
    ASSERT_TRUE(ProbeHolder::Instance);
    ASSERT_TRUE(Lesson());
    EXPECT_FALSE(Lesson()->activeInHierarchy());
    EXPECT_TRUE(gm()->isGameStarted);
    ProbeHolder::Instance->settling = true;
    ProbeHolder::Instance->Move();  // the last move of the budget
    StepSeconds(2);
    EXPECT_FALSE(Shown(gm()->GameFailScreenOutOfMoves)) << "failed while the board settled";
    ProbeHolder::Instance->settling = false;
    StepSeconds(1.5);
    EXPECT_TRUE(Shown(gm()->GameFailScreenOutOfMoves));
}

}  // namespace
}  // namespace jam::test
