#include "platform/render/WorldRenderer.h"

#include <cmath>
#include <numbers>

#include "platform/core/Object.h"
#include "platform/render/WorldRenderService.h"

namespace jam {

namespace {
uint64_t g_nextCreationIndex = 0;
}

WorldRenderer::WorldRenderer() : creationIndex_(g_nextCreationIndex++) {}

void WorldRenderer::OnEnable() {
    if (registered_) return;
    Engine::Current().Service<WorldRenderService>().Add(this);
    registered_ = true;
}

void WorldRenderer::OnDisable() {
    if (!registered_) return;
    Engine::Current().Service<WorldRenderService>().Remove(this);
    registered_ = false;
}

float WorldRenderer::ScreenRotation() const {
    // Screen right is +x and screen up is +z, so the turned x axis gives the screen angle.
    Vec3 r = transform().rotation() * Vec3::Right();
    if (std::fabs(r.x) < 1e-6f && std::fabs(r.z) < 1e-6f) return 0;
    return std::atan2(-r.z, r.x) * 180.f / std::numbers::pi_v<float>;
}

}  // namespace jam
