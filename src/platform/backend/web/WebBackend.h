#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/web/WebGlPresenter.h"
#include "platform/input/Input.h"

namespace jam {

// The browser page as a backend: the canvas's pixel size (its CSS size times the device pixel
// ratio, kept up to date) is the screen, frames are drawn with WebGL, the mouse is finger 0 and
// each touch a finger of its own (1..9, as on the desktop), keys come as jam::Key with Escape
// and the browser's back gesture as the back key, and the page being hidden or shown is focus
// lost and regained. Events arrive between frames and reach the engine at the start of the
// next one, as a window's do.
class WebBackend : public Backend {
public:
    // Null, with the reason in *why, when the page gives no WebGL.
    static std::unique_ptr<WebBackend> Open(const std::string& canvasSelector,
                                            const std::string& regularFont,
                                            const std::string& boldFont, std::string* why);
    ~WebBackend() override;

    bool headless() const override { return false; }
    void Attach(Engine& engine) override;
    bool PumpEvents(Engine& engine) override;
    float NextFrameTime(Engine& engine) override;
    bool SaveScreenshot(const DrawList& frame, const std::string& path) override;

    bool pageVisible() const { return visible_; }
    const std::string& canvasSelector() const { return canvas_; }
    // When the page became visible again (or the first frame): the next frame steps once.
    void RestartClock() { lastNow_ = 0; }
    // The time of the first frame drawn, in ms since the page began loading (0: none yet).
    double firstFrameMs() const { return firstFrameMs_; }
    WebGlPresenter& presenter() { return *presenter_; }

    // Called by the page's event handlers.
    struct Event {
        enum class Kind { Pointer, Key, Visible } kind;
        PointerEvent::Type type = PointerEvent::Type::Down;
        int finger = 0;
        Vec2 at;  // CSS pixels from the canvas's top-left corner
        Key key = Key::Unknown;
        bool down = false;
    };
    void Queue(const Event& e) { events_.push_back(e); }
    void QueueVisible(bool visible);
    // Told at once when the page is hidden or shown (a hidden page may get no frame at all).
    std::function<void(bool visible)> onVisibility;
    int FingerSlot(long touchId, bool claim);
    void ReleaseFinger(int slot) { fingerUsed_[static_cast<size_t>(slot)] = false; }
    bool mouseHeld = false;

private:
    WebBackend() = default;
    void UpdateScreenSize(Engine& engine);

    std::string canvas_;
    std::unique_ptr<WebGlPresenter> presenter_;
    std::vector<Event> events_;
    std::array<long, 10> fingers_{};  // touch id per slot; slot 0 is the mouse
    std::array<bool, 10> fingerUsed_{};
    double cssW_ = 1, cssH_ = 1;  // the canvas's CSS size
    double lastNow_ = 0;
    double firstFrameMs_ = 0;
    double lastDrawnTime_ = -1;
    int drawnW_ = 0, drawnH_ = 0;
    bool visible_ = true;
};

}  // namespace jam
