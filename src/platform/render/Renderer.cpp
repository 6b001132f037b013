/*
 * Keeps the drawers sorted by order and runs them one after another into a single draw list.
 * Adding, removing and reordering edit drawers_ and set dirty_; the next Collect then copies it to
 * snapshot_ and walks that copy. In the Render phase the finished list goes to the presenter, if
 * one is set.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

namespace jam {

Rect Renderer::SafeArea() const {
    float top = static_cast<float>(std::clamp(insets.top, 0, screenHeight));
    // Bottom gets only what top leaves, so the height cannot drop below 0: insets of 1500 and 600
    // on 1920 become 1500 and 420.
    float bottom =
        static_cast<float>(std::clamp(insets.bottom, 0, screenHeight - static_cast<int>(top)));
    return {0, top, static_cast<float>(screenWidth),
            static_cast<float>(screenHeight) - top - bottom};
}

float Renderer::PixelsPerDp() const {
    float inches =
        diagonalInches > 0 ? diagonalInches : TypicalDiagonalInches(screenWidth, screenHeight);
    return jam::PixelsPerDp(screenWidth, screenHeight, inches);
}

void Renderer::Sort() {
    std::stable_sort(drawers_.begin(), drawers_.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
    dirty_ = true;
}

int Renderer::AddDrawer(int order, Drawer d) {
    int id = nextId_++;
    drawers_.push_back(std::make_shared<Entry>(Entry{id, order, std::move(d), false, nullptr}));
    Sort();
    return id;
}

int Renderer::AddDrawer(std::function<int()> order, Drawer d) {
    int id = nextId_++;
    int now = order ? order() : 0;
    drawers_.push_back(
        std::make_shared<Entry>(Entry{id, now, std::move(d), false, std::move(order)}));
    Sort();
    return id;
}

void Renderer::RemoveDrawer(int id) {
    auto it =
        std::find_if(drawers_.begin(), drawers_.end(), [&](const auto& e) { return e->id == id; });
    if (it == drawers_.end()) return;
    (*it)->removed = true;  // a snapshot being walked skips it from now on
    drawers_.erase(it);
    dirty_ = true;
}

void Renderer::SetDrawerOrder(int id, int order) {
    for (auto& e : drawers_) {
        if (e->id != id) continue;
        if (e->order == order) return;
        // For a drawer with an order function this value lasts only until the next Collect, which
        // asks the function again.
        e->order = order;
        Sort();
        return;
    }
}

const DrawList& Renderer::Collect() {
    if (collecting_) return list_;  // a drawer asking for the list it is part of
    list_.Clear();
    list_.width = screenWidth;
    list_.height = screenHeight;
    bool reorder = false;
    for (auto& e : drawers_) {
        if (!e->orderFn) continue;
        int now = e->orderFn();
        reorder |= now != e->order;
        e->order = now;
    }
    // Sorting waits for the loop to end, as it would move entries under the iteration.
    if (reorder) Sort();
    if (dirty_) {
        snapshot_ = drawers_;
        dirty_ = false;
    }
    // Add and remove touch only drawers_, so the snapshot stays put while it is walked.
    collecting_ = true;
    // The snapshot shares ownership of the entries, so a drawer that removes itself stays alive
    // until it returns. One added meanwhile first draws in the next Collect.
    for (size_t i = 0; i < snapshot_.size(); ++i)
        if (!snapshot_[i]->removed) snapshot_[i]->fn(list_);
    collecting_ = false;
    return list_;
}

void Renderer::RunPhase(Phase p) {
    if (p != Phase::Render) return;
    Collect();
    if (presenter) presenter(list_);
}

}  // namespace jam
