#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/render/TextAlign.h"
#include "platform/render/WorldRenderer.h"

namespace jam {

// Text lying on the board at the object's position. fontSize is the letter height in world
// units. With width 0 the position is the anchor of the line (its left end, centre or right
// end by alignment); with a width the line is aligned in a box that wide, centred there.
class TextMesh : public WorldRenderer {
public:
    std::string text;
    float fontSize = 0.5f;
    float width = 0;
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    bool bold = false;

    void Draw(DrawList& list, const Camera& camera) const override;
};

}  // namespace jam
