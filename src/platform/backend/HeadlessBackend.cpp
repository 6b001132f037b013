#include "platform/backend/HeadlessBackend.h"

#include "platform/backend/SdlPictureDecoder.h"
#include "platform/backend/SdlTextMetrics.h"
#include "platform/render/Renderer.h"

namespace jam {

void HeadlessBackend::Attach(Engine& engine) {
    Renderer& r = engine.Service<Renderer>();
    r.screenWidth = width_;
    r.screenHeight = height_;
    r.insets = fixedInsets_.value_or(TypicalInsets(width_, height_));
    r.presenter = [this](const DrawList& list) { Screen().Present(list); };
    InstallSdlPictureDecoder();
    InstallSdlTextMetrics(engine, fonts_);
}

bool HeadlessBackend::SaveScreenshot(const DrawList&, const std::string& path) {
    // The loop renders every frame that ends in a screenshot, so the surface already holds it.
    return Screen().SavePng(path);
}

void HeadlessBackend::Resize(Engine& engine, int width, int height) {
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    Renderer& r = engine.Service<Renderer>();
    r.insets = fixedInsets_.value_or(TypicalInsets(width, height));
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    screen_.reset();  // the next frame drawn makes one of the new size
    r.screenWidth = width;
    r.screenHeight = height;
}

SoftwareScreen& HeadlessBackend::Screen() {
    if (!screen_) screen_ = std::make_unique<SoftwareScreen>(width_, height_, fonts_);
    return *screen_;
}

}  // namespace jam
