#pragma once
#include <memory>
#include <string>

#include "platform/core/Picture.h"
#include "platform/ui/Graphic.h"

namespace jam {

// A picture stretched over its rect, or a plain shape when there is none. Filled shows only
// fillAmount of it, from the left.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class Shape { Rect, RoundedRect, Ellipse };

    std::string pictureName;           // looked up in Resources when picture is not set
    std::shared_ptr<Picture> picture;  // takes precedence over pictureName
    Shape shape = Shape::Rect;         // drawn when there is no picture
    float cornerRadius = 16;           // RoundedRect, canvas units
    Type type = Type::Simple;
    float fillAmount = 1;
    bool preserveAspect = false;  // the picture keeps its proportions, centred in the rect
    // Above 0, a press hits only where the picture's alpha is at least this much (0..1): a press
    // on a transparent pixel goes through to what is below. A shape is hit inside its outline.
    float alphaHitTestMinimumThreshold = 0;

    std::shared_ptr<Picture> ResolvedPicture() const;
    void Emit(DrawList& list, const UiNode& node) const override;
    bool Raycast(Vec2 layoutPoint, const UiNode& node) const override;

private:
    // Where the picture is drawn in the node's rect (its aspect kept when asked).
    Rect PictureRect(const Rect& r, const Picture* pic) const;
    mutable std::string resolvedName_;
    mutable std::shared_ptr<Picture> resolved_;
};

}  // namespace jam
