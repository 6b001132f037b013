#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/DrawList.h"

namespace jam {

class Renderer;
class WorldRenderer;

// Keeps the enabled world renderers and draws them through Camera::main as the Renderer's
// order-0 drawer, under every canvas.
class WorldRenderService : public EngineService {
public:
    static constexpr int kDrawOrder = 0;
    WorldRenderService();
    ~WorldRenderService() override;

    void Add(WorldRenderer* r);
    void Remove(WorldRenderer* r);
    int count() const { return static_cast<int>(renderers_.size()); }
    void Draw(DrawList& list);

private:
    struct Key {
        int order;
        float height;
        uint64_t index;
        const WorldRenderer* renderer;
    };
    Renderer* renderer_;
    int drawer_;
    std::vector<WorldRenderer*> renderers_;
    std::vector<Key> sorted_;  // reused every frame
};

}  // namespace jam
