/*
 * Holds posted functions with their frame number and due time, then, in the input phase of a later
 * frame, runs the ones that have come due, ordered by due time and then by posting.
 */
#include "platform/sdk/CallbackQueue.h"

#include <algorithm>

namespace jam::sdk {

void CallbackQueue::Post(std::function<void()> fn, double delay) {
    Engine& e = Engine::Current();
    if (e.shuttingDown()) return;
    items_.push_back(
        {nextSeq_++, e.frameCount(), e.unscaledTime() + std::max(0.0, delay), std::move(fn)});
}

void CallbackQueue::RunPhase(Phase p) {
    if (p != Phase::Input || items_.empty()) return;
    Engine& e = Engine::Current();
    uint64_t frame = e.frameCount();
    double now = e.unscaledTime();
    std::vector<Item> due;
    std::vector<Item> keep;
    for (auto& it : items_) {
        if (it.frame < frame && it.due <= now + 1e-9)
            due.push_back(std::move(it));
        else
            keep.push_back(std::move(it));
    }
    // The queue is rebuilt before the callbacks run, so a Post from inside one appends to this
    // list and not to the vector being walked.
    items_ = std::move(keep);
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // Callbacks may post more; those land in items_ with this frame's number and wait.
    for (auto& it : due)
        if (it.fn) it.fn();
}

}  // namespace jam::sdk
