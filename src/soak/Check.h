#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace jam::soak {

// What the soak saw of one step: its number in the session, the engine's unscaled clock after
// it, and the input that reached the game in it.
struct StepInfo {
    int64_t step = 0;
    double time = 0;
    int presses = 0;              // pointer presses and key downs routed in the step
    int buttonPresses = 0;        // presses on a live button, and key downs
    bool back = false;            // the back key went down in the step
    uint32_t fingersPressed = 0;  // bit f: finger f went down in the step
    int pressesTaken = 0;         // presses that something of the game (a control, a piece) took
};

// One invariant of the whole game, checked after every step of every soak session and replay.
// It reads the game's state and never changes it, so a session replays the same with or
// without it.
class Check {
public:
    explicit Check(std::string name) : name_(std::move(name)) {}
    virtual ~Check() = default;
    const std::string& name() const { return name_; }

    // The session's engine exists, its scenes registered and its start scene asked for.
    virtual void Begin() {}
    // After each step: empty while the invariant holds, else what broke, in a few words.
    virtual std::string After(const StepInfo& step) = 0;
    // What makes the last break the same failure as another of this check (a shortened replay
    // must break the same way): empty when any break of the check is.
    virtual std::string Key() const { return {}; }
    // The engine is about to end.
    virtual void End() {}

private:
    std::string name_;
};

// Every invariant, in a fixed order, fresh for one session.
std::vector<std::unique_ptr<Check>> MakeChecks();
// The names of every invariant, in that order.
std::vector<std::string> CheckNames();

}  // namespace jam::soak
