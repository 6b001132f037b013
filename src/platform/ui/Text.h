#pragma once
#include <string>

#include "platform/render/TextAlign.h"
#include "platform/ui/Graphic.h"

namespace jam {

// A label in its rect: one line (or wrapped lines) aligned left, centre or right and centred
// vertically, or from the top of the rect with `top` (a column of text that may be taller than
// its lines). fontSize is the letter height in canvas units.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    bool wrap = false;
    bool top = false;

    void Emit(DrawList& list, const UiNode& node) const override;
};

}  // namespace jam
