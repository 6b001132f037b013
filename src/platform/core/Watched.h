#pragma once
#include <type_traits>

namespace jam {

// A public field whose every assignment tells its owner (Owner::*Changed runs after the new
// value is in), so the owner can keep caches of what it derives from it. Reads work as for the
// plain value. Assign whole values: a write to one member of a class value (`v.x = 1`) or
// through a reference to the value goes unseen; scripts/check-layers.sh refuses such writes to
// a transform's local values.
template <class T, class Owner, void (Owner::*Changed)(), bool = std::is_class_v<T>>
class Watched : public T {
public:
    Watched(Owner* owner, const T& v) : T(v), owner_(owner) {}
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched& o) { return *this = static_cast<const T&>(o); }
    Watched& operator=(const T& v) {
        static_cast<T&>(*this) = v;
        (owner_->*Changed)();
        return *this;
    }
    template <class U>
    Watched& operator+=(const U& d) {
        return *this = static_cast<const T&>(*this) + d;
    }
    template <class U>
    Watched& operator-=(const U& d) {
        return *this = static_cast<const T&>(*this) - d;
    }
    template <class U>
    Watched& operator*=(const U& d) {
        return *this = static_cast<const T&>(*this) * d;
    }
    const T& value() const { return *this; }

private:
    Owner* owner_;
};

// The same for numbers.
template <class T, class Owner, void (Owner::*Changed)()>
class Watched<T, Owner, Changed, false> {
public:
    Watched(Owner* owner, T v) : v_(v), owner_(owner) {}
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched& o) { return *this = o.v_; }
    Watched& operator=(T v) {
        v_ = v;
        (owner_->*Changed)();
        return *this;
    }
    Watched& operator+=(T d) { return *this = v_ + d; }
    Watched& operator-=(T d) { return *this = v_ - d; }
    Watched& operator*=(T d) { return *this = v_ * d; }
    operator T() const { return v_; }
    T value() const { return v_; }

private:
    T v_;
    Owner* owner_;
};

}  // namespace jam
