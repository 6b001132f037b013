#pragma once
#include <functional>
#include <string_view>

#include "platform/core/Engine.h"

namespace jam {

// How wide a line of text is drawn and how far apart its lines stand, in canvas units, for code
// that lays a text out itself (a long text split into lines, of which only those in view are
// drawn). The backend that draws text puts in its fonts' own measures when it attaches; without
// one (tests, tools) an estimate that errs on the wide and tall side.
class TextMetrics : public EngineService {
public:
    using WidthFn = std::function<float(std::string_view text, float fontSize, bool bold)>;
    using LineFn = std::function<float(float fontSize)>;

    // Empty functions put the estimate back.
    void Use(WidthFn width, LineFn lineHeight);
    float Width(std::string_view text, float fontSize, bool bold = false) const;
    float LineHeight(float fontSize) const;
    // True when the fonts' own measures are in use.
    bool measured() const { return static_cast<bool>(width_); }

    static float EstimatedWidth(std::string_view text, float fontSize);
    static float EstimatedLineHeight(float fontSize) { return fontSize * 1.3f; }

private:
    WidthFn width_;
    LineFn lineHeight_;
};

inline TextMetrics& GetTextMetrics() {
    return Engine::Current().Service<TextMetrics>();
}

}  // namespace jam
