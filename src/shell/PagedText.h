#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace jam {
class RectTransform;
class Text;
}  // namespace jam

namespace jam::shell {

// A long text in a scroll view, wrapped into lines where the font's glyphs end (TextMetrics),
// one label per line, of which only those in view are switched on: a frame draws one view of
// text however long the text is. The text lives in Source, a label that is never drawn itself;
// whoever fills the dialogue writes it there, and the lines follow at the end of that frame.
class PagedText : public Component {
public:
    Ref<Text> Source;
    Ref<RectTransform> Content;  // the scroll view's content, anchored to its top
    Ref<RectTransform> View;     // what the scroll view shows of it
    float Width = 600;           // of a line, canvas units
    float FontSize = 40;
    Color TextColor = Color::Black();
    float Inset = 24;  // above the first line and below the last

    // The text wrapped into lines no wider than width: at spaces, a word longer than a line
    // where the line is full, a new line at each "\n".
    static std::vector<std::string> WrapLines(const std::string& text, float width, float fontSize);

    int lineCount() const { return static_cast<int>(lines_.size()); }
    int linesShown() const;

    void LateUpdate() override;

private:
    void Build(const std::string& text);
    void ShowWhatIsInView();

    std::string built_;
    bool builtOnce_ = false;
    float pitch_ = 0;
    std::vector<Ref<Text>> lines_;
};

}  // namespace jam::shell
