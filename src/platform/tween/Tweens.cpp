/*
 * Builds tweens and hands back handles to them, leaving the motion itself to TweenService. A
 * creating call takes a slot from the running engine's service, writes the end value, mask and
 * kind-specific numbers into it, and returns a Tween holding the slot's reference. Start values
 * are not read here, so what a tween moves from depends on the state when it starts. The functions
 * in Tweens mostly pick a kind and mask and pass on to a few shared builders. Without an engine,
 * creation logs an error, while the group calls at the end quietly do nothing or answer false or
 * 0.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam {

using detail::TweenKind;
using detail::TweenRef;
using detail::TweenSlot;
using detail::V4;

namespace {

// On null the error is already logged, so callers just return an empty handle. Creating a tween
// needs the service itself, hence Service here, where the group calls use FindService and can do
// without one.
TweenService* ServiceOrLog() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) {
        Log::Error("Tween: no engine is running");
        return nullptr;
    }
    return &e->Service<TweenService>();
}

// A new tween of a transform kind, or null (and a log line) without a target.
TweenSlot* NewOn(TweenKind kind, Object* o, float duration, TweenRef& ref) {
    if (!o) {
        Log::Warning("Tween: no target object; the tween is not created");
        return nullptr;
    }
    TweenService* svc = ServiceOrLog();
    if (!svc) return nullptr;
    // ref is set on this path alone, so a caller must test the returned pointer before using it.
    // That pointer goes into the service's slot vector, which may grow on a later New: fill the
    // slot at once and keep the ref, not the pointer.
    ref = svc->New(kind, o, duration);
    return svc->Find(ref);
}

Tween TransformTween(TweenKind kind, Object* o, Vec3 to, float duration, uint8_t mask) {
    TweenRef ref;
    TweenSlot* s = NewOn(kind, o, duration, ref);
    if (!s) return {};
    // The goal waits in input until the tween starts; from and to are left alone here.
    s->input = {{to.x, to.y, to.z, 0}};
    s->mask = mask;
    return Tween(ref);
}

// Bit n of the mask stands for component n: axis 1 (y) gives 1 << 1 = 2, so x and z are not
// written and their values in v don't matter. That lets a MoveX and a MoveY run on one object
// together.
Tween Axis(TweenKind kind, Object* o, int axis, float to, float duration) {
    Vec3 v;
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = to;
    return TransformTween(kind, o, v, duration, static_cast<uint8_t>(1u << axis));
}

Tween RotateKind(TweenKind kind, Object* o, Vec3 euler, float duration, RotateMode mode) {
    TweenRef ref;
    TweenSlot* s = NewOn(kind, o, duration, ref);
    if (!s) return {};
    // The angles are stored as given, without wrapping, so 370 degrees stays 370 next to the mode
    // that goes with it. The mask keeps its default 0xF.
    s->input = {{euler.x, euler.y, euler.z, 0}};
    s->rotateMode = mode;
    return Tween(ref);
}

Tween JumpKind(TweenKind kind, Object* o, Vec3 end, float power, int jumps, float duration) {
    TweenRef ref;
    TweenSlot* s = NewOn(kind, o, duration, ref);
    if (!s) return {};
    s->input = {{end.x, end.y, end.z, 0}};
    s->mask = 7;
    // Holds the height, then the hop count as a float. The count is raised to at least 1, so 0 or
    // -2 jumps still give one hop.
    s->aux = {{power, static_cast<float>(std::max(1, jumps)), 0, 0}};
    return Tween(ref);
}

Tween Punch(TweenKind kind, Object* o, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenRef ref;
    TweenSlot* s = NewOn(kind, o, duration, ref);
    if (!s) return {};
    // Replaces kDefaultEase so that time runs evenly through the swings.
    s->ease = Ease::Linear;
    s->input = {{punch.x, punch.y, punch.z, 0}};
    // Swing count, then elasticity. A vibrato of 0 becomes 1 and an elasticity of 1.5 becomes 1,
    // so later code can count on one swing or more and a factor within 0..1.
    s->aux = {{static_cast<float>(std::max(1, vibrato)), std::clamp(elasticity, 0.f, 1.f), 0, 0}};
    return Tween(ref);
}

Tween Shake(TweenKind kind, Object* o, float duration, Vec3 strength, int vibrato, float randomness,
            bool fadeOut) {
    TweenRef ref;
    TweenSlot* s = NewOn(kind, o, duration, ref);
    if (!s) return {};
    s->ease = Ease::Linear;
    s->input = {{strength.x, strength.y, strength.z, 0}};
    // The layout differs from Punch: vibrato (at least 1), randomness in degrees, passed on
    // unclamped, then the fade flag as 1 or 0. What aux means depends on the kind, so a change
    // here must be matched where shakes are evaluated.
    s->aux = {{static_cast<float>(std::max(1, vibrato)), randomness, fadeOut ? 1.f : 0.f, 0}};
    return Tween(ref);
}

}  // namespace

namespace detail {

Tween AddValueTween(uint8_t mask, std::function<V4()> get, std::function<void(const V4&)> set,
                    V4 end, float duration) {
    // Both functions are required even if one would do nothing. Callers with a missing function
    // pass nullptr for both to end up in this branch.
    if (!get || !set) {
        Log::Warning("Tween: a value tween needs a getter and a setter; the tween is not created");
        return {};
    }
    TweenService* svc = ServiceOrLog();
    if (!svc) return {};
    TweenRef ref = svc->New(TweenKind::Value, nullptr, duration);
    TweenSlot* s = svc->Find(ref);
    s->mask = mask;
    s->input = end;
    TweenExtra& ex = svc->ExtraOf(*s);
    ex.get = std::move(get);
    ex.set = std::move(set);
    return Tween(ref);
}

}  // namespace detail

namespace Tweens {

Tween Move(Object* o, Vec3 to, float d) {
    return TransformTween(TweenKind::Position, o, to, d, 7);
}
Tween MoveX(Object* o, float to, float d) {
    return Axis(TweenKind::Position, o, 0, to, d);
}
Tween MoveY(Object* o, float to, float d) {
    return Axis(TweenKind::Position, o, 1, to, d);
}
Tween MoveZ(Object* o, float to, float d) {
    return Axis(TweenKind::Position, o, 2, to, d);
}
Tween LocalMove(Object* o, Vec3 to, float d) {
    return TransformTween(TweenKind::LocalPosition, o, to, d, 7);
}
Tween LocalMoveX(Object* o, float to, float d) {
    return Axis(TweenKind::LocalPosition, o, 0, to, d);
}
Tween LocalMoveY(Object* o, float to, float d) {
    return Axis(TweenKind::LocalPosition, o, 1, to, d);
}
Tween LocalMoveZ(Object* o, float to, float d) {
    return Axis(TweenKind::LocalPosition, o, 2, to, d);
}

Tween Rotate(Object* o, Vec3 euler, float d, RotateMode mode) {
    return RotateKind(TweenKind::Rotation, o, euler, d, mode);
}
Tween LocalRotate(Object* o, Vec3 euler, float d, RotateMode mode) {
    return RotateKind(TweenKind::LocalRotation, o, euler, d, mode);
}

Tween Scale(Object* o, Vec3 to, float d) {
    return TransformTween(TweenKind::Scale, o, to, d, 7);
}
Tween Scale(Object* o, float to, float d) {
    return TransformTween(TweenKind::Scale, o, {to, to, to}, d, 7);
}

Tween Jump(Object* o, Vec3 end, float power, int jumps, float d) {
    return JumpKind(TweenKind::Jump, o, end, power, jumps, d);
}
Tween LocalJump(Object* o, Vec3 end, float power, int jumps, float d) {
    return JumpKind(TweenKind::LocalJump, o, end, power, jumps, d);
}

Tween PunchPosition(Object* o, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(TweenKind::PunchPosition, o, punch, d, vibrato, elasticity);
}
Tween PunchScale(Object* o, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(TweenKind::PunchScale, o, punch, d, vibrato, elasticity);
}
Tween PunchRotation(Object* o, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(TweenKind::PunchRotation, o, punch, d, vibrato, elasticity);
}

Tween ShakePosition(Object* o, float d, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(TweenKind::ShakePosition, o, d, strength, vibrato, randomness, fadeOut);
}
// One strength goes to x, y and z alike: 0.5 becomes {0.5, 0.5, 0.5}.
Tween ShakePosition(Object* o, float d, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(TweenKind::ShakePosition, o, d, {strength, strength, strength}, vibrato,
                 randomness, fadeOut);
}
Tween ShakeRotation(Object* o, float d, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(TweenKind::ShakeRotation, o, d, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Object* o, float d, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(TweenKind::ShakeRotation, o, d, {strength, strength, strength}, vibrato,
                 randomness, fadeOut);
}
Tween ShakeScale(Object* o, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(TweenKind::ShakeScale, o, d, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Object* o, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(TweenKind::ShakeScale, o, d, {strength, strength, strength}, vibrato, randomness,
                 fadeOut);
}

Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float d) {
    using Tr = detail::TweenValue<Color>;
    // Checked before wrapping, because the lambdas below make non-empty std::functions even around
    // an empty get or set, and the check in AddValueTween would then pass.
    if (!get || !set) return detail::AddValueTween(8, nullptr, nullptr, {}, d);
    // Mask 8 is 1 << 3, the alpha component. The setter still receives a whole colour, and the
    // zeros for red, green and blue in the end value go unused.
    return detail::AddValueTween(
        8, [g = std::move(get)] { return Tr::Pack(g()); },
        [s = std::move(set)](const V4& v) { s(Tr::Unpack(v)); }, {{0, 0, 0, alpha}}, d);
}

// The getter is a constant that returns from, so a tween from 0 to 10 begins at 0 whatever fn last
// did with its value.
Tween Float(float from, float to, float d, std::function<void(float)> fn) {
    if (!fn) return detail::AddValueTween(1, nullptr, nullptr, {}, d);
    return detail::AddValueTween(
        1,
        [from] {
            return V4{{from, 0, 0, 0}};
        },
        [f = std::move(fn)](const V4& v) { f(v.v[0]); }, {{to, 0, 0, 0}}, d);
}

Tween DelayedCall(float seconds, std::function<void()> fn) {
    TweenService* svc = ServiceOrLog();
    if (!svc) return {};
    // The wait is the tween's duration, not its delay; reaching its end is what fires the
    // callback.
    Tween t(svc->New(TweenKind::None, nullptr, seconds));
    t.OnComplete(std::move(fn));
    return t;
}

// The jam:: is needed because inside Tweens the plain name Sequence finds this function, not the
// type.
jam::Sequence Sequence() {
    TweenService* svc = ServiceOrLog();
    if (!svc) return {};
    return jam::Sequence(svc->New(TweenKind::Sequence, nullptr, 0));
}

// The object's address serves as the key. A null from FindService means there is nothing to kill,
// so no log line is written.
void Kill(Object* o, bool complete) {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* svc = e->FindService<TweenService>()) svc->KillTarget(o, complete);
}

bool IsTweening(Object* o) {
    auto* e = Engine::CurrentOrNull();
    auto* svc = e ? e->FindService<TweenService>() : nullptr;
    return svc && svc->IsTweening(o);
}

int KillById(const std::string& id, bool complete) {
    auto* e = Engine::CurrentOrNull();
    auto* svc = e ? e->FindService<TweenService>() : nullptr;
    return svc ? svc->KillById(id, complete) : 0;
}

void KillAll(bool complete) {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* svc = e->FindService<TweenService>()) svc->KillAll(complete);
}

int ActiveCount() {
    auto* e = Engine::CurrentOrNull();
    auto* svc = e ? e->FindService<TweenService>() : nullptr;
    return svc ? svc->ActiveCount() : 0;
}

}  // namespace Tweens

}  // namespace jam
