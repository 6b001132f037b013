#pragma once
#include "platform/backend/Backend.h"
#include "platform/backend/SoftwareScreen.h"

namespace jam {

// No window: a fixed 1/60 s step on a 1080 x 1920 screen drawn by the software renderer, only
// in frames the loop asks to render (screenshots).
class HeadlessBackend : public Backend {
public:
    static constexpr int kWidth = 1080, kHeight = 1920;
    static constexpr float kStep = 1.f / 60.f;

    explicit HeadlessBackend(SdlPresenter::Fonts fonts)
        : screen_(kWidth, kHeight, std::move(fonts)) {}

    bool headless() const override { return true; }
    void Attach(Engine& engine) override;
    bool PumpEvents(Engine&) override { return true; }
    float NextFrameTime(Engine&) override { return kStep; }
    bool SaveScreenshot(const DrawList& frame, const std::string& path) override;

private:
    SoftwareScreen screen_;
};

}  // namespace jam
