#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace jam::game::flow {

// The two static events of the game: the board is solved (OnGameWin) and a spline car passed a
// checkpoint (OnCollideCheckPointTrigger). Handlers are added and removed without locks: each
// change builds a new list and swaps it in with compare-and-swap, and raising an event reads
// the list once, so a handler may add or remove handlers while the event runs (the change
// applies from the next raise).
class EventManager {
public:
    using Handler = std::function<void()>;
    // Identifies one added handler, for removing it again. 0 is never handed out.
    using HandlerId = unsigned long long;

    static HandlerId AddOnGameWin(Handler handler);
    static bool RemoveOnGameWin(HandlerId id);
    static void InvokeOnGameWin();

    static HandlerId AddOnCollideCheckPointTrigger(Handler handler);
    static bool RemoveOnCollideCheckPointTrigger(HandlerId id);
    static void InvokeOnCollideCheckPointTrigger();

    static size_t OnGameWinHandlerCount();
    static size_t OnCollideCheckPointTriggerHandlerCount();

    // A multicast list of zero-argument handlers with lock-free add and remove.
    class Event {
    public:
        HandlerId Add(Handler handler);
        bool Remove(HandlerId id);
        void Invoke() const;
        size_t size() const;

    private:
        struct Entry {
            HandlerId id;
            Handler fn;
        };
        using List = std::vector<Entry>;
        std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
        static std::atomic<HandlerId> nextId_;
    };

private:
    static Event& OnGameWin();
    static Event& OnCollideCheckPointTrigger();
};

}  // namespace jam::game::flow
