/*
 * Measures text with the functions passed to Use; width and line height each fall back to their
 * own estimate when their function is empty.
 */
#include "platform/render/TextMetrics.h"

#include <algorithm>

namespace jam {

void TextMetrics::Use(WidthFn width, LineFn lineHeight) {
    width_ = std::move(width);
    lineHeight_ = std::move(lineHeight);
}

float TextMetrics::Width(std::string_view text, float fontSize, bool bold) const {
    return width_ ? width_(text, fontSize, bold) : EstimatedWidth(text, fontSize);
}

float TextMetrics::LineHeight(float fontSize) const {
    return lineHeight_ ? lineHeight_(fontSize) : EstimatedLineHeight(fontSize);
}

float TextMetrics::EstimatedWidth(std::string_view text, float fontSize) {
    // Letters, not bytes; a little wider than the game's font's average letter.
    const auto letters = std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes look like 10xxxxxx, so a two-byte letter counts once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    // Ten letters at size 20 give 120.
    return static_cast<float>(letters) * fontSize * 0.6f;
}

}  // namespace jam
