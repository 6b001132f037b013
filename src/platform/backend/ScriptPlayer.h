#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/InputScript.h"

namespace jam {

class AppEvents;

// Feeds an input script to Input frame by frame. Each pointer or key line fills one frame of
// its own (tap and key: press, then release the next frame; drag: press, a move every frame for
// its duration, then release; commands joined with ';' share their line's frame), so a game
// polling the frame's input sees every step. Waits count the clock given to Advance, or whole
// frames; screenshots take no frame.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {
        if (script_.start.width > 0) {
            scriptWidth_ = static_cast<float>(script_.start.width);
            scriptHeight_ = static_cast<float>(script_.start.height);
        }
    }

    // Called once before each frame with the clock at the start of that frame and the
    // current screen size; pushes that frame's events (background and foreground reach `app`
    // at once, as a window's focus change does). Returns the screenshots due after it.
    std::vector<std::string> Advance(Input& input, double now, int screenWidth, int screenHeight,
                                     AppEvents* app = nullptr);
    // The screen a `screen` line of the last Advance asks for, once: its size, and its insets
    // when the line names them.
    struct ScreenRequest {
        int width = 0, height = 0;
        std::optional<ScreenInsets> insets;
    };
    std::optional<ScreenRequest> TakeScreenRequest();

    bool finished() const;
    const ScriptStart& start() const { return script_.start; }

private:
    Vec2 Scale(Vec2 p) const;
    void Apply(const ScriptStep& s, Input& input, AppEvents* app);

    InputScript script_;
    size_t next_ = 0;
    int width_ = 1080, height_ = 1920;  // the screen played on
    float scriptWidth_ = InputScript::kReferenceWidth,
          scriptHeight_ = InputScript::kReferenceHeight;
    bool waiting_ = false;
    double waitEnd_ = 0;
    int64_t framesLeft_ = 0;
    enum class Pending { None, Release, KeyUp, Drag } pending_ = Pending::None;
    ScriptStep current_;
    double dragStart_ = 0;
    std::optional<ScreenRequest> screenRequest_;
};

}  // namespace jam
