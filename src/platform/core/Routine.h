#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace jam {

// A step-wise routine: a coroutine that waits between its steps.
//
//   Routine Flash() {
//       co_await WaitSeconds(0.5f);
//       co_await NextFrame();
//       co_await WaitUntil([this] { return done; });
//   }
//   StartRoutine(Flash());
//
// A started routine runs at once up to its first wait, then resumes in the frame phase for
// timed calls once its wait is over. It ends with its owner component, when the owner's object
// is deactivated, or with StopRoutine.
class Routine {
public:
    enum class WaitKind { None, Frame, Seconds, RealSeconds, Until };
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;  // scaled or real time at which a timed wait ends
        std::function<bool()> pred;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_{};
};

namespace detail {
double ScaledNow();
double RealNow();
}  // namespace detail

struct WaitSeconds {
    float seconds;
    bool realtime = false;
    explicit WaitSeconds(float s, bool real = false) : seconds(s), realtime(real) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait = realtime ? Routine::WaitKind::RealSeconds : Routine::WaitKind::Seconds;
        p.until = (realtime ? detail::RealNow() : detail::ScaledNow()) + seconds;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds WaitRealSeconds(float seconds) {
    return WaitSeconds(seconds, true);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = Routine::WaitKind::Frame; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = Routine::WaitKind::Until;
        h.promise().pred = pred;
    }
    void await_resume() const noexcept {}
};

inline WaitUntil WaitWhile(std::function<bool()> pred) {
    return WaitUntil{[p = std::move(pred)] { return !p(); }};
}

}  // namespace jam
