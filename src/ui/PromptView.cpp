/*
 * Tracks the enabled prompts in one engine-wide list, each at most once, so AnyOpen only checks
 * for emptiness.
 */
#include "ui/PromptView.h"

#include <algorithm>

namespace jam::ui {

namespace {

std::vector<Ref<PromptView>>& OpenPrompts() {
    auto& open = Engine::Current().Service<PromptViews>().open;
    // Refs that have gone null are dropped on every access, so they never count as open.
    std::erase_if(open, [](const Ref<PromptView>& r) { return !r; });
    return open;
}

}  // namespace

void PromptView::OnEnable() {
    auto& open = OpenPrompts();
    if (std::none_of(open.begin(), open.end(), [this](const auto& r) { return r.get() == this; }))
        open.emplace_back(this);
}

void PromptView::OnDisable() {
    std::erase_if(OpenPrompts(), [this](const Ref<PromptView>& r) { return r.get() == this; });
}

bool PromptView::AnyOpen() {
    return !OpenPrompts().empty();
}

}  // namespace jam::ui
