#pragma once
#include <string>

#include "platform/render/TextAlign.h"
#include "platform/ui/Graphic.h"

namespace jam {

// A label in its rect: one line (or wrapped lines) aligned left, centre or right and centred
// vertically, or from the top of the rect with `top` (a column of text that may be taller than
// its lines). fontSize is the letter height in canvas units. With bestFit the letters are drawn
// smaller where the text would not fit its rect (one line: its width and height; wrapped: its
// height), down to minFontSize, as the glyphs are measured only where text is drawn.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;
    bool bestFit = false;
    float minFontSize = 10;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    bool wrap = false;
    bool top = false;

    void Emit(DrawList& list, const UiNode& node) const override;
};

}  // namespace jam
