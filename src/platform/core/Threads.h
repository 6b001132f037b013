#pragma once
#include <functional>
#include <thread>

namespace jam {

// Whether this build runs work beside the logic thread. A browser page has threads only as web
// workers over shared memory, which needs a cross-origin isolated page (two server headers, and
// a secure origin: not a phone reaching a computer on the local network by its address), so the
// web build goes without: what would run on a thread runs on the logic thread instead, at the
// moment the thread would have been handed the work.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// One job beside the logic thread: on a thread of its own where the build has threads, run to
// its end inside the constructor where it has none. Join (and the destructor) waits for its end.
class BackgroundJob {
public:
    explicit BackgroundJob(std::function<void()> job) {
        if constexpr (kHasThreads)
            thread_ = std::thread(std::move(job));
        else
            job();
    }
    ~BackgroundJob() { Join(); }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace jam
