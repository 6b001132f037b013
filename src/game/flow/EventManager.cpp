/*
 * Keeps the handler lists behind the two game events. Add and Remove copy the current list, change
 * the copy and publish it by compare-and-swap, so a published list is not modified and Invoke can
 * walk one without a lock. The named static methods forward to one Event each, and both events
 * draw ids from one counter.
 */
#include "game/flow/EventManager.h"

namespace jam::game::flow {

std::atomic<EventManager::HandlerId> EventManager::Event::nextId_{1};

EventManager::HandlerId EventManager::Event::Add(Handler handler) {
    const HandlerId id = nextId_.fetch_add(1);
    auto current = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        // The handler is copied, not moved, because a lost swap builds the list again and needs
        // it.
        next->push_back({id, handler});
        // A failed swap reloads current with the winner's list, so the next pass keeps that
        // change.
        if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
            return id;
    }
}

bool EventManager::Event::Remove(HandlerId id) {
    auto current = list_.load();
    for (;;) {
        auto next = std::make_shared<List>();
        next->reserve(current->size());
        for (const auto& e : *current)
            if (e.id != id) next->push_back(e);
        // Equal sizes mean the id was not found, so nothing is published.
        if (next->size() == current->size()) return false;
        if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
            return true;
    }
}

void EventManager::Event::Invoke() const {
    // Holding the snapshot keeps its handlers alive even if one of them removes itself while
    // running.
    const auto snapshot = list_.load();
    for (const auto& e : *snapshot)
        if (e.fn) e.fn();
}

size_t EventManager::Event::size() const {
    return list_.load()->size();
}

EventManager::Event& EventManager::OnGameWin() {
    static Event e;
    return e;
}

EventManager::Event& EventManager::OnCollideCheckPointTrigger() {
    static Event e;
    return e;
}

EventManager::HandlerId EventManager::AddOnGameWin(Handler handler) {
    return OnGameWin().Add(std::move(handler));
}
bool EventManager::RemoveOnGameWin(HandlerId id) {
    return OnGameWin().Remove(id);
}
void EventManager::InvokeOnGameWin() {
    OnGameWin().Invoke();
}
size_t EventManager::OnGameWinHandlerCount() {
    return OnGameWin().size();
}

EventManager::HandlerId EventManager::AddOnCollideCheckPointTrigger(Handler handler) {
    return OnCollideCheckPointTrigger().Add(std::move(handler));
}
bool EventManager::RemoveOnCollideCheckPointTrigger(HandlerId id) {
    return OnCollideCheckPointTrigger().Remove(id);
}
void EventManager::InvokeOnCollideCheckPointTrigger() {
    OnCollideCheckPointTrigger().Invoke();
}
size_t EventManager::OnCollideCheckPointTriggerHandlerCount() {
    return OnCollideCheckPointTrigger().size();
}

}  // namespace jam::game::flow
