#pragma once
#include <functional>
#include <vector>

namespace jam {

// An ordered list of zero-argument callbacks, set up by a scene or template and invoked in
// order. A callback may add to or clear the list while it runs; the change applies next time.
class CallbackList {
public:
    using Fn = std::function<void()>;
    void Add(Fn fn) { fns_.push_back(std::move(fn)); }
    CallbackList& operator+=(Fn fn) {
        Add(std::move(fn));
        return *this;
    }
    void Invoke() const {
        auto copy = fns_;
        for (auto& f : copy)
            if (f) f();
    }
    void Clear() { fns_.clear(); }
    size_t size() const { return fns_.size(); }
    bool empty() const { return fns_.empty(); }

private:
    std::vector<Fn> fns_;
};

// The same with one argument, for sliders, toggles and drop-downs.
template <class T>
class CallbackList1 {
public:
    using Fn = std::function<void(T)>;
    void Add(Fn fn) { fns_.push_back(std::move(fn)); }
    void Invoke(T v) const {
        auto copy = fns_;
        for (auto& f : copy)
            if (f) f(v);
    }
    void Clear() { fns_.clear(); }
    size_t size() const { return fns_.size(); }

private:
    std::vector<Fn> fns_;
};

}  // namespace jam
