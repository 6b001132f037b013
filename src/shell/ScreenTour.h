#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace jam {
class Engine;
class Object;
}  // namespace jam

namespace jam::shell {

// Plays the game's screens up to one of its views, as a player would: taps on what shows,
// keys, waits in fixed steps of 1/60 s. A step that cannot be done (the button is not on
// screen) is noted, so a view that cannot be reached is reported, not skipped.
class TourDriver {
public:
    explicit TourDriver(jam::Engine& engine) : engine_(engine) {}
    void Wait(double seconds);
    // Waits until `scene` is the active one (noted when it is not within `limit` seconds).
    bool Reach(const std::string& scene, double limit = 15);
    // Taps the centre of the object at `path` ("Name" or "Name/child/..."), active and shown.
    bool Tap(const std::string& path);
    void Key(jam::Key key);
    // Closes the full-screen ad on screen, if one is, with its close button.
    void CloseAd();
    // Brings up a view that some event of the game shows: activates the object and plays its
    // show animation.
    bool Show(const std::string& path);
    const std::vector<std::string>& problems() const { return problems_; }
    void Note(const std::string& problem) { problems_.push_back(problem); }

    static jam::Object* At(const std::string& path);

private:
    void TapAt(jam::Vec2 at);

    jam::Engine& engine_;
    std::vector<std::string> problems_;
};

// One view of the game: the scene it is in, the saved progress it needs, and how to get there
// once the scene has come up.
struct TourStop {
    std::string name;
    std::string scene;
    std::function<void()> prefs;  // run on the new engine before the scene opens
    std::function<void(TourDriver&)> open;
};

// Every screen, dialogue and view of the game a player can reach, with the shared start: the
// wall clock at a fixed morning, the privacy notice accepted and the day's reward claimed
// (their dialogues have stops of their own).
std::vector<TourStop> ScreenTour();
// Every shipped level file opened as its level, the help already seen: each board as it starts
// ("Board23Queue" for the file level_23.json of kind "queue").
std::vector<TourStop> BoardTour(const std::string& assetsDir);
void StartTourPrefs();

}  // namespace jam::shell
