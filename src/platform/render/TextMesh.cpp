/*
 * Turns a text object into one Text command, with its letter height and box scaled from world
 * units to pixels.
 */
#include "platform/render/TextMesh.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace jam {

void TextMesh::Draw(DrawList& list, const Camera& camera) const {
    if (text.empty() || color.a <= 0) return;
    Vec3 scale = transform().lossyScale();
    float ppu = camera.PixelsPerUnit();
    DrawCmd c;
    c.kind = DrawCmd::Kind::Text;
    c.center = camera.WorldToScreenPoint(transform().position());
    // Letter height follows the z scale: 0.5 at scale 1 and 100 pixels per unit gives 50 pixels.
    c.fontSize = fontSize * std::fabs(scale.z) * ppu;
    c.size = {width * std::fabs(scale.x) * ppu, c.fontSize};
    c.rotation = ScreenRotation();
    c.color = color;
    c.text = text;
    c.align = static_cast<int>(alignment);
    c.bold = bold;
    list.Add(std::move(c));
}

}  // namespace jam
