#include "shell/PagedText.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/TextMetrics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/UiKit.h"

namespace jam::shell {

namespace {

bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest start of word (whole letters, at least one) that fits in width.
size_t FittingBytes(std::string_view word, float width, float fontSize) {
    const TextMetrics& m = GetTextMetrics();
    size_t fits = 0;
    for (size_t i = 1; i <= word.size(); ++i) {
        if (i < word.size() && Continuation(word[i])) continue;
        if (m.Width(word.substr(0, i), fontSize) > width) break;
        fits = i;
    }
    if (fits > 0) return fits;
    size_t one = 1;
    while (one < word.size() && Continuation(word[one])) ++one;
    return one;
}

}  // namespace

std::vector<std::string> PagedText::WrapLines(const std::string& text, float width,
                                              float fontSize) {
    const TextMetrics& m = GetTextMetrics();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view para(text.data() + start, end - start);
        std::string line;
        size_t at = 0;
        while (at < para.size()) {
            size_t space = para.find(' ', at);
            if (space == std::string_view::npos) space = para.size();
            std::string_view word = para.substr(at, space - at);
            at = space + 1;
            if (word.empty()) continue;
            std::string wider = line.empty() ? std::string(word) : line + ' ' + std::string(word);
            if (m.Width(wider, fontSize) <= width) {
                line = std::move(wider);
                continue;
            }
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            // A word wider than a line is broken where the line is full.
            while (m.Width(word, fontSize) > width) {
                const size_t cut = FittingBytes(word, width, fontSize);
                lines.emplace_back(word.substr(0, cut));
                word.remove_prefix(cut);
            }
            line = std::string(word);
        }
        lines.push_back(std::move(line));
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

int PagedText::linesShown() const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const Ref<Text>& t) {
        return t && t->object().activeSelf();
    }));
}

void PagedText::LateUpdate() {
    if (auto* s = Source.get(); s && (!builtOnce_ || s->text != built_)) Build(s->text);
    ShowWhatIsInView();
}

void PagedText::Build(const std::string& text) {
    built_ = text;
    builtOnce_ = true;
    for (auto& l : lines_)
        if (l) Object::Destroy(&l->object());
    lines_.clear();
    RectTransform* content = Content.get();
    if (!content) return;
    pitch_ = GetTextMetrics().LineHeight(FontSize);
    float top = Inset;
    for (const std::string& line : WrapLines(text, Width, FontSize)) {
        Text* t = UiKit::Label(&content->object(), "Line", line, {0, -top}, {Width, pitch_},
                               FontSize, TextColor, false, TextAlign::Left, {0.5f, 1});
        t->rectTransform()->pivot = {0.5f, 1};
        // Drawn at the screen's own pixel size, a line measured at the edge may come out a pixel
        // or two wider: it shrinks that little rather than run past its box.
        t->bestFit = true;
        t->minFontSize = FontSize * 0.9f;
        lines_.emplace_back(t);
        top += pitch_;
    }
    content->sizeDelta.y = top + Inset;
}

void PagedText::ShowWhatIsInView() {
    const RectTransform* content = Content.get();
    const RectTransform* view = View.get();
    if (!content || !view) return;
    // The content hangs from the view's top; scrolling down raises it. A line either side of
    // the view is kept on, so a drag never shows an empty edge.
    const float from = content->anchoredPosition.y - pitch_;
    const float to = content->anchoredPosition.y + view->rect().h + pitch_;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Text* t = lines_[i].get();
        if (!t) continue;
        const float top = Inset + pitch_ * static_cast<float>(i);
        t->object().SetActive(top < to && top + pitch_ > from);
    }
}

}  // namespace jam::shell
