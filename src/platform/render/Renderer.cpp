#include "platform/render/Renderer.h"

#include <algorithm>

namespace jam {

int Renderer::AddDrawer(int order, Drawer d) {
    int id = nextId_++;
    drawers_.push_back({id, order, std::move(d)});
    std::stable_sort(drawers_.begin(), drawers_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveDrawer(int id) {
    drawers_.erase(std::remove_if(drawers_.begin(), drawers_.end(), [&](const Entry& e) { return e.id == id; }),
                   drawers_.end());
}

const DrawList& Renderer::Collect() {
    list_.Clear();
    list_.width = screenWidth;
    list_.height = screenHeight;
    auto copy = drawers_;
    for (auto& e : copy) e.fn(list_);
    return list_;
}

void Renderer::RunPhase(Phase p) {
    if (p != Phase::Render) return;
    Collect();
    if (presenter) presenter(list_);
}

}  // namespace jam
