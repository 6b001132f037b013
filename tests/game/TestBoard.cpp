/*
 * Provides a board that tests move or win on command, plus a recorder for the reports and ads the
 * level flow sends. Registered templates build a level manager and a holder; the holder passes its
 * limits to the time and moves managers when it starts, and later raises moves and the win through
 * the normal flow.
 */
#include "game/TestBoard.h"

#include <algorithm>

#include "game/flow/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MovesManager.h"
#include "game/flow/TimeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

using jam::game::flow::EventManager;
using jam::game::flow::ILevelAds;
using jam::game::flow::ILevelReports;
using jam::game::flow::LevelManager;
using jam::game::flow::LevelType;
namespace Managers = jam::game::flow::Managers;
using jam::game::flow::MovesManager;
using jam::game::flow::TimeManager;

namespace jam::test {

void TestLevelHolder::Awake() {
    RegisterFirstInstance(Instance, this);
    RegisterHolder();
    helpScreenIndex = spec.helpScreenIndex;
}

void TestLevelHolder::Start() {
    // A manager missing from the scene is skipped.
    if (auto* tm = TimeManager::Instance.get()) tm->Init(spec.levelType, spec.timeInMinutes);
    if (auto* mm = MovesManager::Instance.get()) mm->Init(spec.levelType, spec.maximumMoves);
}

void TestLevelHolder::Move() {
    if (auto* gm = Managers::GameManager::Instance.get()) gm->MoveDidPerformed();
    if (spec.levelType == LevelType::MovesBased)
        if (auto* mm = MovesManager::Instance.get()) mm->PlayerDidPerformedMove();
}

void TestLevelHolder::Win() {
    // Both flags are set before the event goes out, so a listener finds the board solved and a
    // nested call returns without a second win.
    solved = true;
    if (winRaised_) return;
    winRaised_ = true;
    EventManager::InvokeOnGameWin();
}

void RegisterTestLevels(const TestLevelSpec& spec, int missing) {
    for (int n = 0; n < 25; ++n) {
        if (n == missing) continue;
        // The spec is captured by value, because the template is built after this call has
        // returned.
        GetResources().RegisterTemplate("Level" + std::to_string(n), [spec, n](Object* parent) {
            Object* root = Object::Create("Level" + std::to_string(n), parent);
            root->AddComponent<LevelManager>();
            auto* holder = root->AddComponent<TestLevelHolder>();
            holder->spec = spec;
            holder->templateNumber = n;
            // Zero still creates a counter, one that holds no coins.
            if (spec.levelCoins >= 0)
                root->AddComponent<TestCoinCounter>()->coins = spec.levelCoins;
            return root;
        });
    }
}

int Recorder::Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void Recorder::Add(const char* what, Kind k, int n) {
    // Complete for level 3 under "progression" gives "progression:complete:3".
    const char* kind = k == Kind::Start ? "start" : k == Kind::Complete ? "complete" : "fail";
    lines.push_back(std::string(what) + ":" + kind + ":" + std::to_string(n));
}

RecorderScope::RecorderScope() : rec_(std::make_shared<Recorder>()) {
    Install();
}

void RecorderScope::Install() {
    // One recorder serves both roles, so reports and ads keep their relative order in a single
    // list.
    ILevelReports::Use(rec_);
    ILevelAds::Use(rec_);
}

}  // namespace jam::test
