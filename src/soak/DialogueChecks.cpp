#include "soak/DialogueChecks.h"

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"
#include "shell/SceneNames.h"
#include "soak/Screen.h"
#include "ui/CloseOnBack.h"

namespace jam::soak {

namespace {

std::string Names(const std::vector<jam::Object*>& shown) {
    std::string s;
    for (auto* o : shown) s += (s.empty() ? "" : ", ") + o->name;
    return s;
}

// Only one dialogue takes input at a time: of the dialogues up, the buttons of at most one can
// be pressed (the others lie under its backdrop), and the back key closes only that one. The
// dialogues of a scene that ends in the step go with it, whatever the key did.
class OneTakesInput : public Check {
public:
    OneTakesInput() : Check("one-dialogue-takes-input") {}
    std::string After(const StepInfo& s) override {
        auto shown = ShownDialogues();
        std::string broke;
        const std::string& scene = jam::Engine::Current().scenes().activeName();
        const bool sceneEnded = scene != scene_;
        scene_ = scene;
        if (s.back && before_.size() >= 2 && !sceneEnded)
            for (const Seen& d : before_) {
                jam::Object* o = d.object.get();
                const bool still = o && std::find(shown.begin(), shown.end(), o) != shown.end();
                if (!still && !d.top) {
                    broke = "the back key closed " + d.name + " under " + TopName();
                    break;
                }
            }
        std::vector<jam::Object*> taking;
        if (shown.size() >= 2) {
            auto& ui = jam::Engine::Current().Service<jam::UiService>();
            const auto live = LiveButtons();
            for (jam::Object* d : shown)
                for (jam::Button* b : live)
                    if (b->gameObject().IsChildOf(d) &&
                        ui.Pick(ButtonCentre(*b)) == &b->gameObject()) {
                        taking.push_back(d);
                        break;
                    }
            if (taking.size() >= 2 && broke.empty())
                broke = "presses reach the buttons of " + Names(taking) + " at once";
        }
        before_.clear();
        for (jam::Object* d : shown)
            before_.push_back(
                {jam::Ref<jam::Object>(d), d->name, taking.size() == 1 && taking.front() == d});
        return broke;
    }

private:
    struct Seen {
        jam::Ref<jam::Object> object;
        std::string name;
        bool top = false;  // the one dialogue whose buttons took presses
    };
    std::string TopName() const {
        for (const Seen& d : before_)
            if (d.top) return d.name;
        return "another dialogue";
    }
    std::vector<Seen> before_;
    std::string scene_;
};

// While a full-screen ad is up it takes every press and the back key: a press goes to the ad,
// and the back key changes nothing under it (no dialogue opens or closes, no scene change).
class AdTakesInput : public Check {
public:
    AdTakesInput() : Check("ad-takes-input") {}
    std::string After(const StepInfo& s) override {
        const bool ad = AdShown();
        const std::string& scene = jam::Engine::Current().scenes().activeName();
        std::string screen = State();
        std::string broke;
        if (adBefore_ && ad) {
            auto& input = jam::Engine::Current().Service<jam::Input>();
            for (int f = 0; f < jam::Input::kMaxFingers && broke.empty(); ++f)
                if (s.fingersPressed & (1u << f))
                    if (jam::Object* o = input.PressTarget(f); o && o->name != kOverlay)
                        broke = "a press reached " + o->name + " under a full-screen ad";
            // The loading scene goes on to its target by itself, ad or not.
            const bool loading = sceneBefore_ == jam::shell::SceneNames::Loading ||
                                 sceneBefore_ == jam::shell::SceneNames::Start;
            if (broke.empty() && s.back && screen != before_ && !loading)
                broke = "the back key reached the screen under a full-screen ad: " + before_ +
                        " became " + screen;
        }
        adBefore_ = ad;
        before_ = std::move(screen);
        sceneBefore_ = scene;
        return broke;
    }

private:
    static constexpr const char* kOverlay = "TestAdOverlay";  // the test network's ad
    static std::string State() {
        std::string s = "scene " + jam::Engine::Current().scenes().activeName();
        const auto& shown = ShownDialogues();
        s += shown.empty() ? ", no dialogue" : ", " + Names(shown);
        return s;
    }
    bool adBefore_ = false;
    std::string before_, sceneBefore_;
};

// Every dialogue on screen can be closed: once it has been up a moment, it holds a live button
// or the back key closes it.
class Closable : public Check {
public:
    static constexpr double kSettle = 3.0;
    Closable() : Check("dialogue-closable") {}
    std::string After(const StepInfo& s) override {
        auto shown = ShownDialogues();
        std::map<const jam::Object*, double> still;
        std::string broke;
        std::vector<jam::Button*> live;
        bool liveRead = false;
        for (jam::Object* d : shown) {
            auto it = since_.find(d);
            const double since = it == since_.end() ? s.time : it->second;
            still[d] = since;
            if (!broke.empty() || s.time - since < kSettle) continue;
            if (d->GetComponent<jam::ui::CloseOnBack>()) continue;
            if (!liveRead) {
                live = LiveButtons();
                liveRead = true;
            }
            const bool any = std::any_of(live.begin(), live.end(), [d](jam::Button* b) {
                return b->gameObject().IsChildOf(d);
            });
            if (!any)
                broke = d->name + " has been up for " +
                        std::to_string(static_cast<int>(s.time - since)) +
                        " s with no button to press and no back key to close it";
        }
        since_ = std::move(still);
        return broke;
    }

private:
    std::map<const jam::Object*, double> since_;
};

}  // namespace

void AddDialogueChecks(std::vector<std::unique_ptr<Check>>& out) {
    out.push_back(std::make_unique<OneTakesInput>());
    out.push_back(std::make_unique<AdTakesInput>());
    out.push_back(std::make_unique<Closable>());
}

}  // namespace jam::soak
