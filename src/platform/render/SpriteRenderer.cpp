/*
 * Creates sprite objects and turns a sprite's world position, size and scale into one screen
 * command. Draw asks ResolvedPicture first: a picture gives an image command, none gives the plain
 * shape. The lookup by name is cached in mutable fields, since both methods are const.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"

namespace jam {

SpriteRenderer* AddSprite(Object* parent, const std::string& name, Vec3 at, Vec2 size, Color color,
                          int order, SpriteRenderer::Shape shape, float cornerRadius) {
    Object* o = Object::Create(name, parent);
    o->transform.localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->size = size;
    s->color = color;
    s->sortingOrder = order;
    s->shape = shape;
    s->cornerRadius = cornerRadius;
    return s;
}

std::shared_ptr<Picture> SpriteRenderer::ResolvedPicture() const {
    if (picture) return picture;
    if (pictureName.empty()) return nullptr;
    // Looked up once per name, so a missing picture logs once and the shape stands in.
    if (pictureName != resolvedName_) {
        // Only the last name is remembered, so changing from one name to another and back looks
        // the first up again.
        resolvedName_ = pictureName;
        resolved_ = GetResources().GetPicture(pictureName);
        if (!resolved_) Log::Warning("SpriteRenderer: no picture named '" + pictureName + "'");
    }
    return resolved_;
}

void SpriteRenderer::Draw(DrawList& list, const Camera& camera) const {
    if (color.a <= 0) return;
    Vec3 scale = transform().lossyScale();
    float ppu = camera.PixelsPerUnit();
    DrawCmd c;
    c.center = camera.WorldToScreenPoint(transform().position());
    // Absolute values keep the size positive when a negative scale mirrors the object.
    c.size = {size.x * std::fabs(scale.x) * ppu, size.y * std::fabs(scale.z) * ppu};
    c.rotation = upright ? 0.f : ScreenRotation();
    c.color = color;
    if (auto pic = ResolvedPicture()) {
        c.kind = DrawCmd::Kind::Image;
        c.picture = std::move(pic);
        // A negative x scale flips the picture once more, so flipX with a scale of -1 shows it
        // unflipped.
        c.flipX = flipX != (scale.x < 0);
    } else {
        c.kind = shape == Shape::Ellipse ? DrawCmd::Kind::Ellipse : DrawCmd::Kind::Rect;
        if (shape == Shape::RoundedRect) c.cornerRadius = cornerRadius * ppu;
    }
    list.Add(std::move(c));
}

}  // namespace jam
