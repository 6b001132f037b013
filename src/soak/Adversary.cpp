/*
 * Feeds the running game made-up player input, drawn from a seeded generator, alongside the level
 * bot. BeforeStep is called once a step: it first deals with a bot that has given up, else may
 * start a random action, then fires whatever input has come due. Actions send nothing themselves;
 * they queue closures through Plan, which share planned_ and push busyUntil_ forward so that a new
 * random action waits until the queued input is through. Screen state is read when an action is
 * chosen, except for taps by button name, which look the button up when they fire.
 */
#include "soak/Adversary.h"

#include <algorithm>
#include <cmath>

#include "game/boosters/Booster.h"
#include "game/boosters/ReCreateAllObjectsPowerManager.h"
#include "game/cars/CarController.h"
#include "game/goods/DragObject.h"
#include "game/grid/DragRigidbody.h"
#include "game/levels/LevelBot.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/device/AppEvents.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/TestNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "soak/Screen.h"

namespace jam::soak {

namespace {

// Waits in game seconds become step counts with this value, so they last as long as they say only
// if the caller runs 60 steps a second.
constexpr double kStep = 1.0 / 60.0;

// Rounds to the nearest step and gives at least one, so 0.1 s is 6 steps and a zero wait still
// lands on a later step.
int64_t Steps(double seconds) {
    return std::max<int64_t>(1, static_cast<int64_t>(std::lround(seconds / kStep)));
}

using PT = jam::PointerEvent::Type;

void Push(PT type, int finger, Vec2 p) {
    jam::GetInput().PushPointer(type, finger, p);
}

// The one button that ends the game is never pressed: a soak plays on.
bool Quits(const std::string& name) {
    return name == "ExitYes";
}

}  // namespace

// The random choices all draw from rng_, so adding, dropping or reordering a draw changes
// everything a given seed does afterwards.
Adversary::Adversary(uint64_t seed, Options options) : rng_(seed), options_(options) {}

// Counts from step_, which BeforeStep must have set first. An offset of 0 still fires in the
// current step, because the queue is run after the actions are chosen. The extra 1 keeps the step
// of the last input busy as well: input planned for step 130 allows a new action from 131.
void Adversary::Plan(int64_t afterSteps, std::function<void()> fire) {
    planned_.push_back({step_ + afterSteps, std::move(fire)});
    busyUntil_ = std::max(busyUntil_, step_ + afterSteps + 1);
}

// Cycles through 1, 2 and 3, so overlapping gestures such as a tap after a drag get different
// fingers and finger 0 stays free.
int Adversary::NextFinger() {
    finger_ = finger_ % 3 + 1;
    return finger_;
}

Vec2 Adversary::RandomPoint(float top, float bottom) {
    Vec2 s = ScreenSize();
    // The braces evaluate left to right, so x takes its draw before y and a seed gives the same
    // points each run. On a screen 1000 wide, x falls between 30 and 970.
    return {Uniform(0.03f, 0.97f) * s.x, Uniform(top, bottom) * s.y};
}

// Press and release go in on consecutive steps, so the game runs a step with the finger down.
void Adversary::TapAt(Vec2 p, int finger, int64_t after) {
    Plan(after, [p, finger] { Push(PT::Down, finger, p); });
    Plan(after + 1, [p, finger] { Push(PT::Up, finger, p); });
}

bool Adversary::TapButtonNamed(const std::string& name, int64_t after) {
    // Looked up when the tap is due: the screen may have changed meanwhile.
    const int finger = NextFinger();
    // Shared by both closures: the press stores where it landed and the release reuses it. A
    // negative x means that no button was found, and then no release is sent without its press.
    auto at = std::make_shared<Vec2>(-1, -1);
    Plan(after, [name, finger, at] {
        jam::Button* b = LiveButtonNamed(name);
        if (!b) return;
        *at = ButtonCentre(*b);
        Push(PT::Down, finger, *at);
    });
    Plan(after + 1, [finger, at] {
        if (at->x >= 0) Push(PT::Up, finger, *at);
    });
    return true;
}

void Adversary::BeforeStep(int64_t step, double /*now*/, std::vector<bool>& focus) {
    step_ = step;
    focus_ = &focus;
    // The stuck-level check comes first and runs even when perturb is off. While it returns true
    // no random action starts, but input already queued still fires below.
    if (!RestartStuckLevel(step) && options_.perturb && step >= busyUntil_) {
        // Zero means that no wait has been drawn yet, so the first action comes after a pause and
        // not on the first step.
        if (nextAction_ == 0) nextAction_ = step + Steps(Pause());
        if (step >= nextAction_) {
            StartAction(step);
            // The pause counts from the start of the action. If the action outlasts it, the next
            // one starts as soon as busyUntil_ is reached.
            nextAction_ = step + Steps(Pause());
        }
    }
    // Fire what is due, in the order planned (an action's first input goes in at once).
    for (size_t i = 0; i < planned_.size();) {
        if (planned_[i].step <= step) {
            // The closure is moved out before its entry is erased, since erasing destroys the
            // entry. The next entry then slides into place i, so i advances only when nothing was
            // removed.
            auto fire = std::move(planned_[i].fire);
            planned_.erase(planned_.begin() + static_cast<std::ptrdiff_t>(i));
            fire();
        } else {
            ++i;
        }
    }
}

double Adversary::Pause() {
    // Exponentially distributed waits with a mean of about meanSeconds: many short ones and a few
    // long. The 0.999 keeps the logarithm away from zero; with a mean of 5, a draw of 0.5 gives
    // about 3.5 s and the longest wait is about 34.5 s.
    return -std::log(1 - rng_.Value() * 0.999) * options_.meanSeconds;
}

bool Adversary::RestartStuckLevel(int64_t step) {
    game::LevelBot* stuck = nullptr;
    for (auto* bot : jam::Object::FindComponents<game::LevelBot>())
        if (bot->gaveUp) stuck = bot;
    auto* shuffle = game::boosters::ReCreateAllObjectsPowerManager::Instance.get();
    if (shuffling_) {
        // The new deal is on the shelves: the bot looks at the board again.
        if (shuffle && shuffle->isRunning()) return true;
        shuffling_ = false;
        if (stuck) stuck->gaveUp = false;
        return true;
    }
    if (!stuck || !LevelInPlay()) {
        // Forgets the timer, so that the next time the bot gives up the two-second wait starts
        // afresh.
        restartAfter_ = -1;
        return false;
    }
    // The first try comes 2 s after the bot is seen stuck, and each further one at least 6 s after
    // the last. Stuck at step 1000, it acts at 1120 and, if still stuck, at 1480. A random action
    // still under way is allowed to finish first.
    if (restartAfter_ < 0) restartAfter_ = step + Steps(2);
    if (step < restartAfter_ || step < busyUntil_) return true;
    restartAfter_ = step + Steps(6);
    // A player who sees no way on shuffles the board when a shuffle is to be had, and else
    // pauses and restarts the level.
    if (shuffle && shuffle->isUsable() && shuffles_ < kShufflesPerLevel) {
        // Only a face that is showing and interactable is tapped; with neither, control goes on to
        // the restart below.
        for (auto* face : {shuffle->freeButton.get(), shuffle->videoButton.get()})
            if (face && face->gameObject().activeInHierarchy() && face->IsInteractable()) {
                ++shuffles_;
                shuffling_ = true;
                Count("shuffle when stuck");
                TapAt(ButtonCentre(*face), NextFinger());
                return true;
            }
    }
    ++restarts_;
    shuffles_ = 0;
    TapButtonNamed("PauseButton", 0);
    // The tap comes 60 steps after the pause tap, leaving time for the button to appear. It is
    // looked up only then, and nothing is pressed if it is not live.
    TapButtonNamed("Restart", Steps(1.0));
    return true;
}

void Adversary::StartAction(int64_t) {
    // A full-screen ad has its own set of reactions, so the weights below are not used while one
    // shows.
    if (AdShown()) {
        OnAd();
        return;
    }
    const bool inLevel = LevelInPlay() != nullptr;
    // Weights of the actions on this screen; an action that finds nothing to do falls through
    // to a stray tap.
    struct Choice {
        float weight;
        int id;
    };
    std::vector<Choice> choices;
    if (inLevel)
        choices = {{3, 0},    {3, 1},    {3, 2}, {1.5f, 3}, {1, 4},
                   {0.7f, 5}, {1.5f, 6}, {1, 7}, {0.5f, 9}};
    else
        choices = {{0.5f, 1}, {1.5f, 3}, {0.7f, 4}, {0.3f, 5}, {4, 6}, {1.5f, 8}, {1, 9}};
    float total = 0;
    for (auto& c : choices) total += c.weight;
    float r = Uniform(0, total);
    // Starting from the last choice covers a draw that rounding leaves just past the final weight.
    int id = choices.back().id;
    // Walks the weights, taking each off the draw until it falls inside one. In a level, a draw of
    // 7 becomes 4, then 1, which is under the third weight of 3 and picks id 2, the stray drag.
    for (auto& c : choices) {
        if (r < c.weight) {
            id = c.id;
            break;
        }
        r -= c.weight;
    }
    bool done = true;
    switch (id) {
        case 0:
            done = PressBooster();
            break;
        case 1:
            StrayTap();
            break;
        case 2:
            StrayDrag();
            break;
        case 3:
            BackKey();
            break;
        case 4:
            FocusLoss(false);
            break;
        case 5:
            FocusLoss(true);
            break;
        case 6:
            done = PressAnyButton();
            break;
        case 7:
            done = PauseAndResume();
            break;
        case 8:
            done = ReplayFromList();
            break;
        default:
            break;
    }
    if (!done) StrayTap();
}

bool Adversary::PressBooster() {
    std::vector<jam::Button*> faces;
    for (auto* b : jam::Object::FindComponents<game::boosters::Booster>())
        for (auto* face : {b->freeButton.get(), b->videoButton.get()})
            if (face && face->gameObject().activeInHierarchy()) faces.push_back(face);
    if (faces.empty()) return false;
    // The index is valid only because Range leaves out its upper bound; the empty list has been
    // ruled out above.
    jam::Button* face = faces[static_cast<size_t>(rng_.Range(0, static_cast<int>(faces.size())))];
    Count(face->gameObject().name == "VideoButton" ? "booster video" : "booster free");
    TapAt(ButtonCentre(*face), NextFinger());
    return true;
}

void Adversary::StrayTap() {
    Count("stray tap");
    TapAt(RandomPoint(0.2f, 0.9f), NextFinger());
}

// The pieces go into one list, so each has the same chance and a board with many goods mostly
// yields goods. On false, out is left as it was, and StrayDrag relies on that to keep its random
// start.
bool Adversary::PiecePoint(Vec2& out) {
    // A piece of the board a finger can take: a good in front, a car, a seat.
    auto* cam = jam::Camera::main.get();
    if (!cam) return false;
    std::vector<Vec3> at;
    for (auto* g : Goods())
        if (g->phase() == game::goods::DragObject::Phase::Resting &&
            g->gameObject().activeInHierarchy())
            at.push_back(g->transform().position());
    for (auto* c : jam::Object::FindComponents<game::cars::CarController>())
        if (c->gameObject().activeInHierarchy()) at.push_back(c->transform().position());
    for (auto* seat : jam::Object::FindComponents<game::grid::DragRigidbody>())
        if (seat->gameObject().activeInHierarchy()) at.push_back(seat->transform().position());
    if (at.empty()) return false;
    out = cam->WorldToScreenPoint(
        at[static_cast<size_t>(rng_.Range(0, static_cast<int>(at.size())))]);
    return true;
}

void Adversary::StrayDrag() {
    const int finger = NextFinger();
    Vec2 from = RandomPoint(0.25f, 0.9f), to = RandomPoint(0.2f, 0.95f);
    // Half the time it grabs a piece of the board (while the bot may hold another).
    if (Chance(0.5f) && PiecePoint(from)) {
        Count("piece drag");
        to = Chance(0.5f) ? from + Vec2{Uniform(-250, 250), Uniform(-250, 250)} : to;
    } else {
        Count("stray drag");
    }
    const int64_t n = Steps(Uniform(0.1f, 0.8f));
    Plan(0, [from, finger] { Push(PT::Down, finger, from); });
    // The moves are evenly spaced and the last, at i = n, lands exactly on the end point; the
    // release follows there one step later. A drag of 0.1 s has 6 moves, the third of them
    // halfway.
    for (int64_t i = 1; i <= n; ++i) {
        Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(n));
        Plan(i, [p, finger] { Push(PT::Drag, finger, p); });
    }
    Plan(n + 1, [to, finger] { Push(PT::Up, finger, to); });
}

void Adversary::BackKey() {
    Count("back key");
    Plan(0, [] { jam::GetInput().PushKey(jam::Key::Escape, true); });
    Plan(1, [] { jam::GetInput().PushKey(jam::Key::Escape, false); });
}

void Adversary::FocusLoss(bool fingerDown) {
    Count(fingerDown ? "focus loss, finger down" : "focus loss");
    // Takes the address of the member, not the list it points to now: the closures fire in later
    // steps and must add to the list passed to that BeforeStep. The object must therefore stay at
    // the same address while such closures are queued.
    auto* focus = &focus_;
    auto change = [focus](bool foreground) {
        jam::GetAppEvents().SetForeground(foreground);
        if (*focus) (*focus)->push_back(foreground);
    };
    const int64_t away = Steps(Uniform(0.1f, 4.0f));
    if (!fingerDown) {
        Plan(0, [change] { change(false); });
        Plan(away, [change] { change(true); });
        return;
    }
    const int finger = NextFinger();
    Vec2 p = RandomPoint(0.25f, 0.9f);
    Vec2 q = p + Vec2{Uniform(-120, 120), Uniform(-120, 120)};
    Plan(0, [p, finger] { Push(PT::Down, finger, p); });
    Plan(2, [q, finger] { Push(PT::Drag, finger, q); });
    Plan(4, [change] { change(false); });
    // With 60 steps away, focus goes at step 4 and returns at 64, and the finger lifts between 67
    // and 156.
    Plan(4 + away, [change] { change(true); });
    // The finger lifts after the game is back, as a window reports it.
    Plan(6 + away + Steps(Uniform(0, 1.5f)), [q, finger] { Push(PT::Up, finger, q); });
}

bool Adversary::DoubleTap() {
    // A quick second tap on the same button, as an impatient thumb gives.
    std::vector<jam::Button*> live;
    for (jam::Button* b : LiveButtons())
        if (!Quits(b->gameObject().name)) live.push_back(b);
    if (live.empty()) return false;
    Count("double tap");
    const Vec2 p =
        ButtonCentre(*live[static_cast<size_t>(rng_.Range(0, static_cast<int>(live.size())))]);
    const int finger = NextFinger();
    TapAt(p, finger);
    TapAt(p, finger, 2 + rng_.Range(0, 6));
    return true;
}

bool Adversary::PressAnyButton() {
    std::vector<Vec2> live;
    for (jam::Button* b : LiveButtons())
        if (!Quits(b->gameObject().name)) live.push_back(ButtonCentre(*b));
    // Switches too (sound, vibration, the colour-blind symbols).
    for (jam::Toggle* t : LiveToggles()) live.push_back(ControlCentre(*t));
    if (live.empty()) return false;
    Count("button");
    TapAt(live[static_cast<size_t>(rng_.Range(0, static_cast<int>(live.size())))], NextFinger());
    return true;
}

bool Adversary::PauseAndResume() {
    // Checked now so that the caller can make a stray tap instead; TapButtonNamed returns true
    // whether or not the button is there.
    if (!LiveButtonNamed("PauseButton")) return false;
    Count("pause and resume");
    TapButtonNamed("PauseButton", 0);
    TapButtonNamed("Resume", Steps(Uniform(0.5f, 4.0f)));
    return true;
}

bool Adversary::ReplayFromList() {
    // On the level list, a level played before (or the one reached); elsewhere, the way there.
    std::vector<jam::Button*> levels;
    const Vec2 screen = ScreenSize();
    for (jam::Button* b : LiveButtons()) {
        const std::string& n = b->gameObject().name;
        // A prefix test: the trailing space keeps the "Levels" button itself out of the list.
        if (n.rfind("Level ", 0) != 0) continue;
        Vec2 c = ButtonCentre(*b);
        if (c.y > 0.2f * screen.y && c.y < 0.7f * screen.y) levels.push_back(b);
    }
    if (!levels.empty()) {
        Count("level list replay");
        TapAt(ButtonCentre(
                  *levels[static_cast<size_t>(rng_.Range(0, static_cast<int>(levels.size())))]),
              NextFinger());
        return true;
    }
    // Opening the list is an action of its own; a level is picked only if a later action comes
    // here again with the list showing.
    if (!LiveButtonNamed("Levels")) return false;
    Count("level list");
    return TapButtonNamed("Levels", 0);
}

void Adversary::OnAd() {
    auto* net = jam::sdk::Sdks().testNetwork();
    if (!net) return;
    const float r = rng_.Value();
    if (r < 0.45f) {
        auto close = net->closeButton();
        // A negative x is taken as no close button to press. The turn then passes without input,
        // and the next try waits for the usual pause.
        if (close.x < 0) return;
        Count("ad close");
        TapAt({close.cx(), close.cy()}, NextFinger());
    } else if (r < 0.7f) {
        Count("ad click");
        TapAt(RandomPoint(0.3f, 0.8f), NextFinger());
    } else if (r < 0.9f) {
        BackKey();
    } else {
        FocusLoss(false);
    }
}

}  // namespace jam::soak
