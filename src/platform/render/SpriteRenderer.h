#pragma once
#include <memory>
#include <string>

#include "platform/core/Picture.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/WorldRenderer.h"

namespace jam {

// A picture, or a plain shape when there is none, lying flat on the board at the object's
// position. size is in world units: x along world x, y along world z, times the object's scale.
class SpriteRenderer : public WorldRenderer {
public:
    enum class Shape { Rect, RoundedRect, Ellipse };

    std::string pictureName;           // looked up in Resources when picture is not set
    std::shared_ptr<Picture> picture;  // takes precedence over pictureName
    Shape shape = Shape::Rect;         // drawn when there is no picture
    float cornerRadius = 0.1f;         // RoundedRect, world units
    Color color = Color::White();      // tints the picture
    Vec2 size{1, 1};
    bool flipX = false;
    // Drawn upright on screen whatever the object's turn, in every frame drawn (a mark that
    // must read the same way up on a piece that turns).
    bool upright = false;

    // The picture that will be drawn (null: the shape).
    std::shared_ptr<Picture> ResolvedPicture() const;
    void Draw(DrawList& list, const Camera& camera) const override;

private:
    mutable std::string resolvedName_;
    mutable std::shared_ptr<Picture> resolved_;
};

class Object;

// A new child of parent, named name, at a local position, drawing a sprite of that size, colour,
// sorting order, shape and corner radius: how the boards build their pieces.
SpriteRenderer* AddSprite(Object* parent, const std::string& name, Vec3 at, Vec2 size, Color color,
                          int order, SpriteRenderer::Shape shape, float cornerRadius);

}  // namespace jam
