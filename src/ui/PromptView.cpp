#include "ui/PromptView.h"

#include <algorithm>

namespace jam::ui {

namespace {

std::vector<Ref<PromptView>>& Open() {
    auto& open = Engine::Current().Service<PromptViews>().open;
    std::erase_if(open, [](const Ref<PromptView>& r) { return !r; });
    return open;
}

}  // namespace

void PromptView::OnEnable() {
    auto& open = Open();
    if (std::none_of(open.begin(), open.end(), [this](const auto& r) { return r.get() == this; }))
        open.emplace_back(this);
}

void PromptView::OnDisable() {
    std::erase_if(Open(), [this](const Ref<PromptView>& r) { return r.get() == this; });
}

bool PromptView::AnyOpen() {
    return !Open().empty();
}

}  // namespace jam::ui
