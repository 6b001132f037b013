/*
 * Registers itself as a drawer and, at each collection, sorts the world renderers it holds and
 * lets them add their commands for the main camera. It does not own the renderers, so each must be
 * removed before it is destroyed.
 */
#include "platform/render/WorldRenderService.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorldRenderer.h"

namespace jam {

WorldRenderService::WorldRenderService()
    : renderer_(&GetRenderer()),
      drawer_(renderer_->AddDrawer(kDrawOrder, [this](DrawList& l) { Draw(l); })) {}

// The renderer was created first, so it is destroyed after this service.
WorldRenderService::~WorldRenderService() {
    renderer_->RemoveDrawer(drawer_);
}

void WorldRenderService::Add(WorldRenderer* r) {
    renderers_.push_back(r);
}

void WorldRenderService::Remove(WorldRenderer* r) {
    auto it = std::find(renderers_.begin(), renderers_.end(), r);
    // Filling the gap with the last entry changes the sequence, which is fine because Draw sorts
    // each time.
    if (it == renderers_.end()) return;
    *it = renderers_.back();
    renderers_.pop_back();
}

void WorldRenderService::Draw(DrawList& list) {
    Camera* cam = Camera::main.get();
    if (!cam || !cam->isActiveAndEnabled()) return;
    sorted_.clear();
    for (WorldRenderer* r : renderers_) {
        if (r->object().IsDestroyQueued()) continue;
        sorted_.push_back({r->sortingOrder, r->transform().position().y, r->creationIndex(), r});
    }
    // The creation index settles ties, so renderers at equal order and height do not swap places
    // between frames.
    std::sort(sorted_.begin(), sorted_.end(), [](const Key& a, const Key& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.height != b.height) return a.height < b.height;
        return a.index < b.index;
    });
    for (const Key& k : sorted_) k.renderer->Draw(list, *cam);
}

}  // namespace jam
