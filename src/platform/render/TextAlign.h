#pragma once

namespace jam {

// Horizontal alignment of a line of text in its box; the values are DrawCmd::align's.
enum class TextAlign { Left = 0, Center = 1, Right = 2 };

}  // namespace jam
