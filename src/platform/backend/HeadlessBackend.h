#pragma once
#include <memory>

#include "platform/backend/Backend.h"
#include "platform/backend/SoftwareScreen.h"

namespace jam {

// No window: a fixed 1/60 s step on a 1080 x 1920 screen (or the size a script asks for) drawn by
// the software renderer, only in frames the loop asks to render (screenshots). The screen is
// made by the first of them, so a run that draws nothing never allocates it.
class HeadlessBackend : public Backend {
public:
    static constexpr int kWidth = 1080, kHeight = 1920;
    static constexpr float kStep = 1.f / 60.f;

    explicit HeadlessBackend(SdlPresenter::Fonts fonts, int width = kWidth, int height = kHeight)
        : fonts_(std::move(fonts)),
          width_(width > 0 ? width : 1),
          height_(height > 0 ? height : 1) {}

    bool headless() const override { return true; }
    void Attach(Engine& engine) override;
    bool PumpEvents(Engine&) override { return true; }
    float NextFrameTime(Engine&) override { return kStep; }
    bool SaveScreenshot(const DrawList& frame, const std::string& path) override;
    void Resize(Engine& engine, int width, int height) override;

private:
    SoftwareScreen& Screen();

    SdlPresenter::Fonts fonts_;
    int width_, height_;
    std::unique_ptr<SoftwareScreen> screen_;
};

}  // namespace jam
