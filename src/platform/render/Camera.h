#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec.h"

namespace jam {

// Orthographic camera looking straight down at the x/z board: screen right is +x, screen up
// is +z, whatever its rotation. orthographicSize is half the visible height in world units.
// Rays start at the camera's height, so the camera stands above the board. Screen points are
// pixels with the origin at the top-left.
class Camera : public Component {
public:
    float orthographicSize = 5.f;
    Color backgroundColor = Color::Rgb(0x1b2838);

    static Ref<Camera> main;  // the main camera: the last enabled one tagged "MainCamera" or first
    void OnEnable() override;
    void OnDisable() override;

    Ray ScreenPointToRay(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;  // on the board plane through the camera's y
    float PixelsPerUnit() const;                 // screen pixels per world unit

    static int ScreenWidth();
    static int ScreenHeight();
};

}  // namespace jam
