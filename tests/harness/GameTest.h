#pragma once
#include <functional>
#include <string>

#include "harness/DailyRewardState.h"
#include "harness/Harness.h"
#include "platform/core/Object.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "shell/Game.h"

namespace jam::test {

// The whole game in one engine, as a player meets it: its scenes registered, the wall clock at
// a fixed morning, and the privacy notice and the day's reward of a first start taken care of
// (their dialogues would cover the menu).
class GameTest : public EngineTest {
protected:
    GameTest() {
        WallClock::Set(*ParseUtcTime("2026-12-24T08:00:00Z"));
        DailyRewardAlreadyClaimed();
        shell::RegisterGame(engine());
        Prefs::SetInt("PrivacyPolicy", 1);
    }
    const std::string& Active() { return engine().scenes().activeName(); }
    // Loads a scene and lets its cover lift.
    void Open(const std::string& scene, double settle = 1.5) {
        engine().scenes().LoadScene(scene);
        StepSeconds(settle);
    }
    // Steps until the active scene is `scene`; false after `limit` seconds.
    bool ReachScene(const std::string& scene, double limit = 10) {
        for (double t = 0; Active() != scene && t < limit; t += kDt) Step();
        return Active() == scene;
    }
    // "Name/child/..." from an object found anywhere by its name.
    static Object* At(const std::string& path) {
        const size_t slash = path.find('/');
        Object* o = Object::Find(path.substr(0, slash));
        return o && slash != std::string::npos ? o->FindChild(path.substr(slash + 1)) : o;
    }
    static std::string TextAt(const std::string& path) {
        Object* o = At(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static bool Shown(const std::string& path) {
        Object* o = At(path);
        return o && o->activeInHierarchy();
    }
    // Plays an input script of the repository (a path from the source tree's root) through the
    // real scenes, from the start its own lines name (saved progress, seed, clock, screen,
    // start scene), as `jamboree --headless --script` does, for at most `limit` seconds of game
    // time; `afterStep`, when given, runs after every frame and stops the play by answering
    // false. Whether the script played to its end.
    bool PlayScript(const std::string& file, double limit,
                    const std::function<bool()>& afterStep = {});
};

}  // namespace jam::test
