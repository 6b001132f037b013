#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace jam {

// What Add gives back: Remove() takes that one handler off its list. Harmless after the list
// is gone, after Clear, or when called twice. Copying a list gives the copy its own handlers,
// which a handle of the original does not reach.
class CallbackHandle {
public:
    // The list side of a handle: lives exactly as long as the list it points at.
    struct Owner {
        virtual ~Owner() = default;
        virtual void RemoveId(uint64_t id) = 0;
        virtual bool HasId(uint64_t id) const = 0;
    };

    CallbackHandle() = default;
    CallbackHandle(std::weak_ptr<Owner> owner, uint64_t id) : owner_(std::move(owner)), id_(id) {}
    void Remove() {
        if (auto p = owner_.lock()) p->RemoveId(id_);
        owner_.reset();
    }
    // True while the handler is still on a live list.
    bool active() const {
        auto p = owner_.lock();
        return p && p->HasId(id_);
    }

private:
    std::weak_ptr<Owner> owner_;
    uint64_t id_ = 0;
};

// The shared body of CallbackList and CallbackList1: an ordered list of callbacks, each with
// an id so its handle can take it off. A callback may change the list while it runs; the
// change applies next time.
template <class Fn>
class BasicCallbackList {
public:
    BasicCallbackList() { Bind(); }
    BasicCallbackList(const BasicCallbackList& o) : fns_(o.fns_), nextId_(o.nextId_) { Bind(); }
    BasicCallbackList& operator=(const BasicCallbackList& o) {
        fns_ = o.fns_;
        nextId_ = o.nextId_;
        Bind();  // handles given out by this list before the copy no longer reach it
        return *this;
    }

    CallbackHandle Add(Fn fn) {
        uint64_t id = nextId_++;
        fns_.push_back({id, std::move(fn)});
        return CallbackHandle(owner_, id);
    }
    void Clear() { fns_.clear(); }
    size_t size() const { return fns_.size(); }
    bool empty() const { return fns_.empty(); }

protected:
    template <class... Args>
    void Call(Args&&... args) const {
        auto copy = fns_;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    struct Link : CallbackHandle::Owner {
        explicit Link(BasicCallbackList* l) : list(l) {}
        void RemoveId(uint64_t id) override {
            std::erase_if(list->fns_, [id](const Entry& e) { return e.id == id; });
        }
        bool HasId(uint64_t id) const override {
            for (auto& e : list->fns_)
                if (e.id == id) return true;
            return false;
        }
        BasicCallbackList* list;
    };
    void Bind() { owner_ = std::make_shared<Link>(this); }

    std::vector<Entry> fns_;
    uint64_t nextId_ = 1;
    std::shared_ptr<CallbackHandle::Owner> owner_;
};

// An ordered list of zero-argument callbacks, set up by a scene or template and invoked in
// order.
class CallbackList : public BasicCallbackList<std::function<void()>> {
public:
    using Fn = std::function<void()>;
    CallbackList& operator+=(Fn fn) {
        Add(std::move(fn));
        return *this;
    }
    void Invoke() const { Call(); }
};

// The same with one argument, for sliders, toggles and drop-downs.
template <class T>
class CallbackList1 : public BasicCallbackList<std::function<void(T)>> {
public:
    using Fn = std::function<void(T)>;
    void Invoke(T v) const { this->Call(v); }
};

}  // namespace jam
