#pragma once
#include <string>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vec.h"

namespace jam {
class Button;
}

namespace jam::game {

// The app's --autoplay: lives across scenes and drives the game through the pointer alone. In
// a level it runs the bot of the level's kind; on any other screen it taps the button that carries
// play on (Got it, Play, Next, Retry, Continue) and closes shown ads, so a demo or a test goes
// level after level.
class Autoplay : public jam::Component {
public:
    float tapEverySeconds = 1.0f;  // patience between taps on menus and result screens
    // A level's pause screen is the player's own: its RESUME (and its "Leave level?"'s KEEP
    // PLAYING) is tapped once it has been up this long (a player back from a break), so a pause
    // or a leave pressed by mistake does not end the play.
    float resumeAfterSeconds = 5.0f;
    int taps = 0;

    static Autoplay* Install();
    void Update() override;

private:
    bool HelpShown();  // a help screen or a dialogue waits for its button
    // The button that carries play on (see Rank), or none; bestRank is its rank.
    jam::Button* BestButton(int& bestRank);
    // A pressable button of the active scene called `name`, or none.
    static jam::Button* LiveButton(const std::string& name);
    int RankOf(const std::string& name);
    void Tap(jam::Vec2 screen, const std::string& what);

    jam::Ref<jam::Object> bot_;
    std::unordered_map<std::string, int> ranks_;  // button names seen, to their rank
    float wait_ = 0;
    float paused_ = 0;                       // how long the level's pause screen has been up
    const jam::Button* pausedOn_ = nullptr;  // with this button to carry play on
    bool pendingUp_ = false;
    jam::Vec2 upAt_;
};

}  // namespace jam::game
