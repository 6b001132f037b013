/*
 * Turns a visible, non-empty label into one text draw command, leaving the fitting and wrapping to
 * whatever draws it.
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace jam {

void Text::Emit(DrawList& list, const UiNode& node) const {
    Color c = DrawColor(node);
    if (text.empty() || c.a <= 0) return;
    DrawCmd cmd = node.Box(node.rect);
    cmd.kind = DrawCmd::Kind::Text;
    cmd.color = c;
    cmd.text = text;
    const float toPixels = node.m.Scale().y * node.scale;
    cmd.fontSize = fontSize * toPixels;
    cmd.fit = bestFit;
    // Keeps the smallest size from exceeding fontSize, so fitting can only shrink the letters.
    cmd.minFontSize = std::min(minFontSize, fontSize) * toPixels;
    cmd.align = static_cast<int>(alignment);
    cmd.bold = bold;
    cmd.wrap = wrap;
    cmd.top = top;
    list.Add(std::move(cmd));
}

}  // namespace jam
