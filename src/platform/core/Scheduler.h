#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace jam {

using TimerId = uint64_t;
using RoutineId = uint64_t;

// Timed calls and routines. Each belongs to an owner (a component's or object's life token)
// and is dropped, without running, once the owner is gone.
class Scheduler {
public:
    ~Scheduler();
    TimerId Schedule(LifeToken owner, const void* ownerKey, std::string name, double delay,
                     double repeat, bool realtime, std::function<void()> fn);
    void Cancel(TimerId id);
    void CancelAll(const void* ownerKey);
    void CancelNamed(const void* ownerKey, const std::string& name);
    bool IsScheduled(const void* ownerKey, const std::string& name) const;
    bool IsScheduled(const void* ownerKey) const;

    RoutineId Start(LifeToken owner, const void* ownerKey, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const void* ownerKey);
    bool IsRunning(RoutineId id) const;

    // Runs the calls and routines that are due; called by the engine once a frame.
    void Run(double scaledNow, double realNow);
    size_t timerCount() const { return timers_.size(); }
    size_t routineCount() const { return routines_.size(); }

private:
    struct Timer {
        TimerId id;
        LifeToken owner;
        const void* key;
        std::string name;
        double due;
        double repeat;  // < 0: once
        bool realtime;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct RoutineEntry {
        RoutineId id;
        LifeToken owner;
        const void* key;
        Routine::Handle h;
        bool stopped = false;
        bool running = false;
        uint64_t startedFrame = 0;
    };
    bool Resume(RoutineEntry& r);
    void Prune();

    std::vector<Timer> timers_;
    std::vector<RoutineEntry> routines_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
};

}  // namespace jam
