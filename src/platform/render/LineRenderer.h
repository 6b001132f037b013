#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/WorldRenderer.h"

namespace jam {

// A polyline on the board, drawn as one segment per pair of points.
class LineRenderer : public WorldRenderer {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;  // else points are local to the object
    bool loop = false;          // joins the last point to the first
    float width = 0.1f;         // world units
    Color color = Color::White();

    void Draw(DrawList& list, const Camera& camera) const override;
};

}  // namespace jam
