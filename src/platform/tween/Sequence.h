#pragma once
#include <functional>

#include "platform/tween/Tween.h"

namespace jam {

namespace detail {
struct SequenceOps {
    static void Append(TweenRef seq, TweenRef t);
    static void Prepend(TweenRef seq, TweenRef t);
    static void Join(TweenRef seq, TweenRef t);
    static void Insert(TweenRef seq, float time, TweenRef t);
    static void AppendInterval(TweenRef seq, float seconds);
    static void PrependInterval(TweenRef seq, float seconds);
    static void AppendCallback(TweenRef seq, std::function<void()> fn);
    static void InsertCallback(TweenRef seq, float time, std::function<void()> fn);
};
}  // namespace detail

// A timeline of tweens and callbacks, played as one tween. Build it in the frame that creates
// it: once it has started playing it takes no more items. Nested tweens belong to the
// sequence (control them through it) and read their start values when the timeline first
// reaches them, so moves appended one after another chain.
class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(detail::TweenRef r) : TweenControl(r) {}
    operator Tween() const { return Tween(ref_); }

    // At the end of the timeline.
    Sequence& Append(const Tween& t) { return Add(&detail::SequenceOps::Append, t); }
    // At the start, pushing everything else later.
    Sequence& Prepend(const Tween& t) { return Add(&detail::SequenceOps::Prepend, t); }
    // At the start time of the item added last.
    Sequence& Join(const Tween& t) { return Add(&detail::SequenceOps::Join, t); }
    Sequence& Insert(float time, const Tween& t) {
        detail::SequenceOps::Insert(ref_, time, t.ref());
        return *this;
    }
    Sequence& AppendInterval(float seconds) {
        detail::SequenceOps::AppendInterval(ref_, seconds);
        return *this;
    }
    Sequence& PrependInterval(float seconds) {
        detail::SequenceOps::PrependInterval(ref_, seconds);
        return *this;
    }
    // A callback fires once each time the timeline passes its time, however big the step.
    Sequence& AppendCallback(std::function<void()> fn) {
        detail::SequenceOps::AppendCallback(ref_, std::move(fn));
        return *this;
    }
    Sequence& InsertCallback(float time, std::function<void()> fn) {
        detail::SequenceOps::InsertCallback(ref_, time, std::move(fn));
        return *this;
    }

private:
    Sequence& Add(void (*fn)(detail::TweenRef, detail::TweenRef), const Tween& t) {
        fn(ref_, t.ref());
        return *this;
    }
};

}  // namespace jam
