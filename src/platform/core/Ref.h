#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace jam {

// Stops the process with the error line "Ref<T>: dereferenced a destroyed or empty target":
// going through a Ref whose target is gone is a bug, and a crash with that line beats a write
// through a dangling or null pointer somewhere later.
[[noreturn]] void FailGoneRef(const char* typeName);

// Shared flag that says whether an object or component still exists. Objects and components
// own one; handles and scheduled work hold it to find out that their target is gone.
struct Life {
    bool alive = true;
};
using LifeToken = std::shared_ptr<Life>;

// Weak handle to an Object or a Component: reads as none once the target is destroyed (at the
// end of the frame that destroyed it). Never keep a raw pointer across frames; keep a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.get()), life_(o.get() ? o.get()->life() : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    // Only for a target known to be there: test with get() or operator bool first.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) FailGoneRef(typeid(T).name());
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace jam
