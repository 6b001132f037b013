#pragma once
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/ScreenShape.h"

namespace jam {

// Where frames come from and go to: a desktop window, or nothing at all (headless). The frame
// loop is the same for both.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    // Sets the renderer's screen size and presenter on the engine.
    virtual void Attach(Engine& engine) = 0;
    // Feeds pending window events to the engine; false once the user asked to quit.
    virtual bool PumpEvents(Engine& engine) = 0;
    // Waits as long as frame pacing asks, then gives the real time since the last display frame
    // (headless: one fixed step). The loop steps the engine in fixed steps to match it.
    virtual float NextFrameTime(Engine& engine) = 0;
    // A script asks for another screen size (a recorded window was resized). A window stays
    // as the player made it.
    virtual void Resize(Engine&, int /*width*/, int /*height*/) {}
    // Writes the given frame (the last one drawn) as a PNG; logs and returns false on failure.
    virtual bool SaveScreenshot(const DrawList& frame, const std::string& path) = 0;

    // Safe-area insets fixed by a flag or a script line, in pixels; none: the backend's own (a
    // desktop window has none; headless, those of a typical phone of the screen's shape). They
    // take effect with the next screen size the backend sets (Attach, a frame, Resize).
    void FixInsets(std::optional<ScreenInsets> insets) { fixedInsets_ = insets; }
    const std::optional<ScreenInsets>& fixedInsets() const { return fixedInsets_; }

protected:
    std::optional<ScreenInsets> fixedInsets_;
};

}  // namespace jam
