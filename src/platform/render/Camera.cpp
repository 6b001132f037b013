/*
 * Maps between screen pixels and the x/z plane for a camera looking straight down, and tracks the
 * shared main camera as cameras are enabled and disabled.
 */
#include "platform/render/Camera.h"

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace jam {

Ref<Camera> Camera::main;

void Camera::OnEnable() {
    // The first camera enabled becomes main, but one tagged MainCamera takes over from any other.
    if (!main || object().tag == "MainCamera") main = this;
}

void Camera::OnDisable() {
    if (main.get() == this) main.reset();
}

int Camera::ScreenWidth() {
    return GetRenderer().screenWidth;
}
int Camera::ScreenHeight() {
    return GetRenderer().screenHeight;
}

float Camera::PixelsPerUnit() const {
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    // orthographicSize is half the visible height: 1000 pixels at size 5 give 100 pixels per unit.
    return static_cast<float>(ScreenHeight()) / (2.f * size);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
    Vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    float dx = (s.x - ScreenWidth() * 0.5f) / ppu;
    // Flipped because screen y grows downwards while z grows upwards.
    float dz = (ScreenHeight() * 0.5f - s.y) / ppu;
    return {c.x + dx, c.y, c.z + dz};
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
    Vec3 p = ScreenToWorldPoint(s);
    return {{p.x, p.y, p.z}, {0, -1, 0}};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {ScreenWidth() * 0.5f + (w.x - c.x) * ppu, ScreenHeight() * 0.5f - (w.z - c.z) * ppu};
}

}  // namespace jam
