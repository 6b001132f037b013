#include "soak/StallCheck.h"

#include <cmath>
#include <deque>

#include "game/board/ObjectSlotGroupsManager.h"
#include "game/boosters/Booster.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelProgressBar.h"
#include "game/flow/MovesManager.h"
#include "game/flow/TimeManager.h"
#include "game/flow/Timer.h"
#include "game/goods/GoodsGridCreator.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "soak/Screen.h"

namespace jam::soak {

namespace {

using jam::game::board::ObjectSlotGroupsManager;
using jam::game::flow::LevelProgressBar;
using jam::game::flow::MovesManager;
using jam::game::flow::TimeManager;
using jam::game::flow::Managers::GameManager;
using jam::game::goods::GoodsGridCreator;

uint64_t HashMix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// A level always ends, and the game always goes somewhere: when nothing that counts as
// progress happens for a while although the player keeps pressing, the run is stuck. In a
// level (level-stall), progress is a move, a triple, a seat, a car leaving, a vehicle coming,
// or the countdown ticking, and a press counts as offered when something of the game took it
// (a piece, a control); elsewhere (game-stall), a change
// of scene, of the dialogues up or of the saved prefs, and only presses on live buttons (and
// keys) count.
class Stall : public Check {
public:
    static constexpr int kPressesOffered = 3;

    Stall(bool inLevel, double quiet)
        : Check(inLevel ? "level-stall" : "game-stall"), inLevel_(inLevel), quiet_(quiet) {}

    void Begin() override {
        last_ = 0;
        quietSince_ = 0;
        presses_.clear();
        levelSince_ = -1;
    }

    std::string After(const StepInfo& s) override {
        const bool inLevel = LevelInPlay() != nullptr;
        if (inLevel != inLevel_) {
            last_ = 0;
            presses_.clear();
            levelSince_ = -1;
            return {};
        }
        // A full-screen ad is the player's to close: the game waits under it.
        if (AdShown()) {
            quietSince_ = s.time;
            quietStep_ = s.step;
            presses_.clear();
            return {};
        }
        if ((inLevel_ ? s.pressesTaken : s.buttonPresses) > 0) presses_.push_back(s.time);
        const uint64_t sig = Signature(inLevel);
        if (sig != last_) {
            last_ = sig;
            quietSince_ = s.time;
            quietStep_ = s.step;
        }
        while (!presses_.empty() && presses_.front() < quietSince_) presses_.pop_front();
        if (inLevel && levelSince_ < 0) levelSince_ = s.time;
        const double quiet = s.time - quietSince_;
        if (quiet >= quiet_ && static_cast<int>(presses_.size()) >= kPressesOffered) {
            // The same stall is the one that began at the same step: a shortened replay keeps
            // the play up to it.
            key_ = Where() + ", quiet from step " + std::to_string(quietStep_);
            return std::string(inLevel ? "the level" : "the game") + " made no progress for " +
                   std::to_string(static_cast<int>(quiet)) + " s while " +
                   std::to_string(presses_.size()) + " presses were offered (" + key_ + ")";
        }
        if (inLevel && s.time - levelSince_ > kLevelLongest + CountdownSeconds()) {
            key_ = "too long, " + Where();
            return "the level has been in play for " +
                   std::to_string(static_cast<int>(s.time - levelSince_)) + " s without ending (" +
                   Where() + ")";
        }
        return {};
    }
    // Where it stalled: another stall there is the same failure.
    std::string Key() const override { return key_; }

private:
    // However much it moves, a level has ended within this much more than its countdown.
    static constexpr double kLevelLongest = 30 * 60;

    static double CountdownSeconds() {
        auto* tm = TimeManager::Instance.get();
        return tm && tm->timer ? tm->timer->startTime : 0;
    }

    static std::string Where() {
        auto& e = jam::Engine::Current();
        std::string w = "scene " + e.scenes().activeName();
        if (auto* gm = GameManager::Instance.get())
            w += ", level " + std::to_string(gm->currentLevel + 1);
        for (auto* d : ShownDialogues()) w += ", " + d->name;
        if (jam::Engine::Current().Service<jam::game::boosters::BoosterEffects>().AnyRunning())
            w += ", a booster's effect running";
        return w;
    }

    static uint64_t Signature(bool inLevel) {
        auto& e = jam::Engine::Current();
        uint64_t h = std::hash<std::string>{}(e.scenes().activeName());
        if (!inLevel) {
            h = HashMix(h, e.Service<jam::PrefStore>().changes());
            h = HashMix(h, ShownScreens());
            return h;
        }
        if (auto* gm = GameManager::Instance.get()) {
            h = HashMix(h, static_cast<uint64_t>(gm->currentLevel));
            h = HashMix(h, gm->isAnyScreenActive() ? 1 : 0);
        }
        if (auto* bar = LevelProgressBar::Instance.get())
            h = HashMix(h, static_cast<uint64_t>(std::lround(bar->targetProgress() * 100000)));
        if (auto* mm = MovesManager::Instance.get())
            h = HashMix(h, static_cast<uint64_t>(mm->MovesRemaining));
        if (auto* tm = TimeManager::Instance.get(); tm && tm->timer)
            h = HashMix(h, static_cast<uint64_t>(std::floor(tm->timer->timer)));
        if (auto* goods = GoodsGridCreator::Instance.get()) {
            h = HashMix(h, static_cast<uint64_t>(goods->ObjectsRemoved));
            h = HashMix(h, static_cast<uint64_t>(goods->TotalObjectsPlaced));
            h = HashMix(h, static_cast<uint64_t>(goods->TotalObjects));
        }
        if (auto* q = ObjectSlotGroupsManager::Instance.get())
            h = HashMix(h, static_cast<uint64_t>(q->currentObjectSlotGroupIndex));
        return h;
    }

    // Which of the dialogues that take every tap are up.
    static uint64_t ShownScreens();

    bool inLevel_;
    double quiet_;
    std::string key_;
    uint64_t last_ = 0;
    double quietSince_ = 0;
    int64_t quietStep_ = 0;
    double levelSince_ = -1;
    std::deque<double> presses_;
};

uint64_t Stall::ShownScreens() {
    uint64_t h = 0;
    for (const auto& d : ShownDialogues()) h = HashMix(h, std::hash<std::string>{}(d->name));
    return h;
}

}  // namespace

void AddStallCheck(std::vector<std::unique_ptr<Check>>& out) {
    out.push_back(std::make_unique<Stall>(true, 90));
    out.push_back(std::make_unique<Stall>(false, 180));
}

}  // namespace jam::soak
