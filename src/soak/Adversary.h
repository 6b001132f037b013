#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/math/Vec.h"

namespace jam::soak {

// What a restless player does beside the level bot, from a seed: booster presses, the back key,
// focus loss and regain (with and without a finger down), stray taps and drags on the board (half
// of the drags on a piece: a good, a car, a seat), presses and double taps on any live button of
// the screen but the one that quits, pauses and resumes, replays from the level list, and closing
// or clicking full-screen ads. Everything it does goes in as
// pointer, key and focus input before a step, as a window would feed it.
//
// It also plays the part of a player whose bot is stuck: when the level bot has given up on a
// board, it shuffles the board (twice at most) when the shuffle booster is to be had, and else
// pauses the level and restarts it, with or without perturbing.
class Adversary {
public:
    struct Options {
        bool perturb = true;
        double meanSeconds = 5;  // mean game time between two actions
    };

    Adversary(uint64_t seed, Options options);

    // Before step `step`, with the engine's unscaled clock at `now`: pushes this step's input
    // to the engine's Input and changes the focus through AppEvents; each focus change is added
    // to `focus` (true: back in the foreground) in the order it happened.
    void BeforeStep(int64_t step, double now, std::vector<bool>& focus);

    // Actions started, by kind ("booster", "back", "focus", ...).
    const std::map<std::string, int>& actions() const { return actions_; }
    int restarts() const { return restarts_; }

private:
    struct Planned {
        int64_t step;
        std::function<void()> fire;
    };
    void Plan(int64_t afterSteps, std::function<void()> fire);
    void StartAction(int64_t step);
    void Count(const std::string& kind) { ++actions_[kind]; }
    double Pause();  // game seconds until the next action

    // The actions; each plans its input from now on.
    bool PressBooster();
    void StrayTap();
    void StrayDrag();
    bool PiecePoint(Vec2& out);
    bool DoubleTap();
    void BackKey();
    void FocusLoss(bool fingerDown);
    bool PressAnyButton();
    bool PauseAndResume();
    bool ReplayFromList();
    void OnAd();
    bool RestartStuckLevel(int64_t step);

    // Input helpers, all on fingers 1..9 (finger 0 is the bot's and the menu taps').
    void TapAt(Vec2 p, int finger, int64_t after = 0);
    bool TapButtonNamed(const std::string& name, int64_t after);
    Vec2 RandomPoint(float top, float bottom);
    int NextFinger();
    float Uniform(float a, float b) { return rng_.Range(a, b); }
    bool Chance(float p) { return rng_.Value() < p; }

    Rng rng_;
    Options options_;
    int64_t step_ = 0;
    int64_t nextAction_ = 0;
    int64_t busyUntil_ = 0;  // no new action before this step (one runs)
    int64_t restartAfter_ = -1;
    static constexpr int kShufflesPerLevel = 2;
    int shuffles_ = 0;  // shuffles since the last restart
    bool shuffling_ = false;
    std::vector<Planned> planned_;
    std::vector<bool>* focus_ = nullptr;
    std::map<std::string, int> actions_;
    int restarts_ = 0;
    int finger_ = 1;
};

}  // namespace jam::soak
