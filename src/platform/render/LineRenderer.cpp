/*
 * Turns a polyline into separate Line commands in screen pixels, with the end of one segment
 * carried over as the start of the next.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace jam {

void LineRenderer::Draw(DrawList& list, const Camera& camera) const {
    size_t n = points.size();
    if (n < 2 || color.a <= 0) return;
    float thickness = width * camera.PixelsPerUnit();
    auto screen = [&](size_t i) {
        Vec3 p = useWorldSpace ? points[i] : transform().TransformPoint(points[i]);
        return camera.WorldToScreenPoint(p);
    };
    // Three points give 2 segments, or 3 with loop, where the index wraps to 0; two points would
    // only repeat their segment.
    size_t segments = loop && n > 2 ? n : n - 1;
    Vec2 from = screen(0);
    for (size_t i = 0; i < segments; ++i) {
        Vec2 to = screen((i + 1) % n);
        DrawCmd c;
        c.kind = DrawCmd::Kind::Line;
        c.from = from;
        c.to = to;
        c.center = (from + to) * 0.5f;
        c.thickness = thickness;
        c.color = color;
        list.Add(std::move(c));
        from = to;
    }
}

}  // namespace jam
