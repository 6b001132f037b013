#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/SdlPresenter.h"

struct SDL_Window;
struct SDL_Renderer;

namespace jam {

class InputRecorder;

// The desktop window: a resizable SDL window whose pixel size is the screen size, mouse as
// finger 0, touch fingers as 1..9, keys as jam::Key, focus changes as AppEvents, and frames
// paced by the device's vertical sync and frame-rate cap.
class SdlWindow : public Backend {
public:
    // Null, with a log line saying why, when no window can be opened (no display).
    static std::unique_ptr<SdlWindow> Open(int width, int height, const std::string& title,
                                           SdlPresenter::Fonts fonts);
    ~SdlWindow() override;

    bool headless() const override { return false; }
    void Attach(Engine& engine) override;
    bool PumpEvents(Engine& engine) override;
    float NextFrameTime(Engine& engine) override;
    bool SaveScreenshot(const DrawList& frame, const std::string& path) override;

    // Every event the window feeds the engine, and every screen size change, also goes to
    // `recorder` (null: none).
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    // Tests: the display's frame times come from `source` instead of the real clock, and no
    // frame waits (null: the real clock and pacing again).
    void SetFrameTimeSource(std::function<float()> source) { frameTime_ = std::move(source); }

private:
    SdlWindow() = default;
    void UpdateScreenSize(Engine& engine);
    int FingerSlot(int64_t sdlFinger, bool claim);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlPresenter::Fonts fonts_;
    std::unique_ptr<SdlPresenter> presenter_;
    bool mouseHeld_ = false;
    std::array<int64_t, 10> fingers_{};  // SDL finger id per slot; slot 0 is the mouse
    std::array<bool, 10> fingerUsed_{};
    int vsyncApplied_ = -1;
    uint64_t lastTick_ = 0;
    InputRecorder* recorder_ = nullptr;
    std::function<float()> frameTime_;
};

}  // namespace jam
