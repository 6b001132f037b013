#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"

namespace jam::sdk {

// Delivers SDK callbacks on the logic thread, at the start of a frame after the one in which
// they were posted, never inside the call that posted them. A delay counts real seconds, so
// ads keep their pace while the game is paused.
class CallbackQueue : public EngineService {
public:
    void Post(std::function<void()> fn, double delayRealSeconds = 0);
    size_t pending() const { return items_.size(); }

    void RunPhase(Phase p) override;
    int phaseOrder() const override { return PhaseOrder::kSdkCallbacks; }
    void Shutdown() override { items_.clear(); }

private:
    struct Item {
        uint64_t seq;
        uint64_t frame;
        double due;
        std::function<void()> fn;
    };
    std::vector<Item> items_;
    uint64_t nextSeq_ = 1;
};

inline CallbackQueue& Callbacks() {
    return Engine::Current().Service<CallbackQueue>();
}

}  // namespace jam::sdk
