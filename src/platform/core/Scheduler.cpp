/*
 * Runs delayed calls and coroutines for owners that may die at any time. Schedule and Start add
 * entries, and Run, once a frame, fires due timers first and then resumes routines whose wait is
 * over. Callbacks may add or cancel entries while Run is looping, so cancelling only marks an
 * entry, and Prune erases the marked ones at the end of Run. Timers and routines draw their ids
 * from one counter, which starts at 1.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

namespace jam {

Scheduler::~Scheduler() {
    // A coroutine may be destroyed only while suspended, so one that is running is left alone.
    for (auto& r : routines_)
        if (r.h && !r.running) r.h.destroy();
}

TimerId Scheduler::Schedule(LifeToken owner, const void* key, std::string name, double delay,
                            double repeat, bool realtime, std::function<void()> fn) {
    TimerId id = nextId_++;
    double now = realtime ? detail::RealNow() : detail::ScaledNow();
    // A negative delay counts as 0. The due time is on the clock chosen by realtime, and Run must
    // compare it with the same one.
    timers_.push_back({id, std::move(owner), key, std::move(name), now + std::max(0.0, delay),
                       repeat, realtime, std::move(fn)});
    return id;
}

void Scheduler::Cancel(TimerId id) {
    for (auto& t : timers_)
        if (t.id == id) t.cancelled = true;
}

void Scheduler::CancelAll(const void* key) {
    for (auto& t : timers_)
        if (t.key == key) t.cancelled = true;
}

void Scheduler::CancelNamed(const void* key, const std::string& name) {
    for (auto& t : timers_)
        if (t.key == key && t.name == name) t.cancelled = true;
}

bool Scheduler::IsScheduled(const void* key, const std::string& name) const {
    for (auto& t : timers_)
        if (!t.cancelled && t.key == key && t.name == name && t.owner && t.owner->alive)
            return true;
    return false;
}

bool Scheduler::IsScheduled(const void* key) const {
    for (auto& t : timers_)
        if (!t.cancelled && t.key == key && t.owner && t.owner->alive) return true;
    return false;
}

// Takes the coroutine frame over from the Routine, so the entry must destroy it from here on. An
// empty routine gives 0, which is never a real id. The id returned may belong to a routine that
// has already finished.
RoutineId Scheduler::Start(LifeToken owner, const void* key, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    RoutineId id = nextId_++;
    routines_.push_back({id, std::move(owner), key, h, false, false, frame_});
    // Run at once to the first wait. The vector may grow while it runs, so resume by id.
    for (auto& r : routines_) {
        if (r.id == id) {
            Resume(r);
            break;
        }
    }
    return id;
}

bool Scheduler::Resume(RoutineEntry& entry) {
    // Copy what we need: resuming may start routines and reallocate the vector.
    RoutineId id = entry.id;
    Routine::Handle h = entry.h;
    // While this is set, Stop and StopAll only mark the entry, since the frame they would destroy
    // is executing. The frame is then destroyed below, once resume has returned.
    entry.running = true;
    // Cleared so that an old wait is not tested again; the next co_await sets its own.
    h.promise().wait = Routine::WaitKind::None;
    h.resume();
    for (auto& r : routines_) {
        if (r.id == id) {
            r.running = false;
            if (h.done()) {
                h.destroy();
                r.h = {};
                r.stopped = true;
            } else if (r.stopped) {
                h.destroy();
                r.h = {};
            }
            return true;
        }
    }
    return false;
}

void Scheduler::Stop(RoutineId id) {
    for (auto& r : routines_) {
        if (r.id == id && !r.stopped) {
            r.stopped = true;
            if (!r.running && r.h) {
                r.h.destroy();
                r.h = {};
            }
        }
    }
}

void Scheduler::StopAll(const void* key) {
    for (auto& r : routines_) {
        if (r.key == key && !r.stopped) {
            r.stopped = true;
            if (!r.running && r.h) {
                r.h.destroy();
                r.h = {};
            }
        }
    }
}

bool Scheduler::IsRunning(RoutineId id) const {
    for (auto& r : routines_)
        if (r.id == id) return !r.stopped && r.owner && r.owner->alive;
    return false;
}

void Scheduler::Run(double scaledNow, double realNow) {
    // Counted up first, so routines started by this frame's timers carry the current number and
    // are skipped by the loop below.
    ++frame_;
    // Timed calls: earliest first, creation order among equal times. A call scheduled while
    // this runs waits for the next frame.
    std::vector<size_t> due;
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        auto& t = timers_[i];
        if (t.cancelled) continue;
        if (!t.owner || !t.owner->alive) {
            t.cancelled = true;
            continue;
        }
        // The small tolerance keeps rounding in the sums from delaying a call by a whole frame.
        if ((t.realtime ? realNow : scaledNow) >= t.due - 1e-9) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(),
                     [&](size_t a, size_t b) { return timers_[a].due < timers_[b].due; });
    // Ids replace indices here because a callback may add timers, and an earlier callback may
    // cancel a later one or end its owner; each is therefore looked up and checked again before it
    // fires.
    std::vector<TimerId> ids;
    ids.reserve(due.size());
    for (size_t i : due) ids.push_back(timers_[i].id);
    for (TimerId id : ids) {
        auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.id == id; });
        if (it == timers_.end() || it->cancelled || !it->owner || !it->owner->alive) continue;
        // Copied out because a callback that schedules another can reallocate the vector and with
        // it the stored function.
        std::function<void()> fn = it->fn;
        if (it->repeat >= 0) {
            // Advances from the due time, not from now, so the rhythm doesn't drift: due at 1.0
            // with repeat 0.5 and run at 1.2, the next is at 1.5. A late timer catches up by one
            // call a frame. This is done before fn runs, so a Cancel from inside the call holds.
            it->due += std::max(it->repeat, 1e-6);
        } else {
            it->cancelled = true;
        }
        fn();
    }

    // Routines: those started this frame already ran to their first wait.
    size_t rcount = routines_.size();
    // Routines started by a resumed one lie beyond rcount and wait for the next Run.
    for (size_t i = 0; i < rcount; ++i) {
        auto& r = routines_[i];
        if (r.stopped || !r.h || r.running) continue;
        if (!r.owner || !r.owner->alive) {
            r.stopped = true;
            r.h.destroy();
            r.h = {};
            continue;
        }
        if (r.startedFrame == frame_) continue;
        auto& p = r.h.promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::WaitKind::None:
            case Routine::WaitKind::Frame:
                ready = true;
                break;
            case Routine::WaitKind::Seconds:
                ready = scaledNow >= p.until - 1e-9;
                break;
            case Routine::WaitKind::RealSeconds:
                ready = realNow >= p.until - 1e-9;
                break;
            case Routine::WaitKind::Until:
                // An Until predicate is polled once a frame.
                ready = !p.pred || p.pred();
                break;
        }
        if (ready) Resume(routines_[i]);
    }
    Prune();
}

void Scheduler::Prune() {
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(),
                       [](const Timer& t) { return t.cancelled || !t.owner || !t.owner->alive; }),
        timers_.end());
    for (auto& r : routines_) {
        // Catches owners that died during this Run, so their coroutine frames don't linger until
        // the next one.
        if (!r.stopped && (!r.owner || !r.owner->alive) && r.h && !r.running) {
            r.h.destroy();
            r.h = {};
            r.stopped = true;
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& r) { return r.stopped && !r.running; }),
                    routines_.end());
}

}  // namespace jam
