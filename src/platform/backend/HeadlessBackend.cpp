#include "platform/backend/HeadlessBackend.h"

#include "platform/backend/SdlPictureDecoder.h"
#include "platform/render/Renderer.h"

namespace jam {

void HeadlessBackend::Attach(Engine& engine) {
    Renderer& r = engine.Service<Renderer>();
    r.screenWidth = kWidth;
    r.screenHeight = kHeight;
    r.presenter = [this](const DrawList& list) { screen_.Present(list); };
    InstallSdlPictureDecoder();
}

bool HeadlessBackend::SaveScreenshot(const DrawList&, const std::string& path) {
    // The loop renders every frame that ends in a screenshot, so the surface already holds it.
    return screen_.SavePng(path);
}

}  // namespace jam
