#include "platform/backend/HeadlessBackend.h"

#include "platform/backend/SdlPictureDecoder.h"
#include "platform/render/Renderer.h"

namespace jam {

void HeadlessBackend::Attach(Engine& engine) {
    Renderer& r = engine.Service<Renderer>();
    r.screenWidth = screen_->width();
    r.screenHeight = screen_->height();
    r.presenter = [this](const DrawList& list) { screen_->Present(list); };
    InstallSdlPictureDecoder();
}

bool HeadlessBackend::SaveScreenshot(const DrawList&, const std::string& path) {
    // The loop renders every frame that ends in a screenshot, so the surface already holds it.
    return screen_->SavePng(path);
}

void HeadlessBackend::Resize(Engine& engine, int width, int height) {
    if (width == screen_->width() && height == screen_->height()) return;
    screen_ = std::make_unique<SoftwareScreen>(width, height, fonts_);
    Renderer& r = engine.Service<Renderer>();
    r.screenWidth = width;
    r.screenHeight = height;
}

}  // namespace jam
