#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/board/SlotStat.h"
#include "platform/core/Picture.h"
#include "platform/math/Color.h"

namespace jam::game::look {

// A mark drawn on a piece of the board so its colour can be told without colour vision.
enum class Symbol {
    Circle,
    Square,
    Triangle,
    Star,
    Diamond,
    Hourglass,
    Heart,
    Drop,
    Plus,
    Ring,
    Bar,
    Cross,
    Chevron,
    Moon,
    Pentagon,
    Cup,
};
inline constexpr int kSymbols = 16;

// Every colour that says "this goes with that" on a board. The first thirteen are the colours of
// ObjectColor (cars, vehicles, grid seats and passengers), in its order; the last four are
// colours only goods kinds wear.
enum class PlayColor {
    Black,
    Blue,
    BlueDark,
    Brown,
    Gray,
    Green,
    Orange,
    Pink,
    Red,
    Turquoise,
    Violet,
    White,
    Yellow,
    Lime,
    Teal,
    Amber,
    Rose,
};
inline constexpr int kPlayColors = 17;

struct PlayColorInfo {
    const char* name;
    uint32_t rgb;
    Symbol symbol;
};

// The one table of play colours and their symbols (docs/ui.md lists it for designers). Two
// colours share a symbol only where they stay clearly apart under every common colour-vision
// deficiency, as the boards draw them (bodies, roofs, seats paled toward white); a test holds
// the table to that.
const std::array<PlayColorInfo, kPlayColors>& PlayColors();
const PlayColorInfo& Info(PlayColor c);
// A value outside the enum reads as Red, as the boards always drew it.
PlayColor Of(game::board::ObjectColor c);
Color ColorOf(PlayColor c);
Color ColorOf(game::board::ObjectColor c);
Symbol SymbolOf(PlayColor c);
const char* SymbolName(Symbol s);

// The symbol as a picture: a white glyph on a dark disc with a light rim, so it reads on every
// body colour. Drawn once and shared.
std::shared_ptr<Picture> SymbolPicture(Symbol s);
// Whether (x, y) in [-1, 1]², y up, lies in the glyph of s (without its disc).
bool InGlyph(Symbol s, float x, float y);

}  // namespace jam::game::look
