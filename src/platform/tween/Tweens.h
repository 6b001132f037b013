#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"

namespace jam {

namespace detail {

template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
    static constexpr uint8_t kMask = 1;
    static V4 Pack(float v) { return {{v, 0, 0, 0}}; }
    static float Unpack(const V4& p) { return p.v[0]; }
};
template <>
struct TweenValue<int> {
    static constexpr uint8_t kMask = 1;
    static V4 Pack(int v) { return {{static_cast<float>(v), 0, 0, 0}}; }
    static int Unpack(const V4& p) { return static_cast<int>(std::lround(p.v[0])); }
};
template <>
struct TweenValue<Vec2> {
    static constexpr uint8_t kMask = 3;
    static V4 Pack(Vec2 v) { return {{v.x, v.y, 0, 0}}; }
    static Vec2 Unpack(const V4& p) { return {p.v[0], p.v[1]}; }
};
template <>
struct TweenValue<Vec3> {
    static constexpr uint8_t kMask = 7;
    static V4 Pack(Vec3 v) { return {{v.x, v.y, v.z, 0}}; }
    static Vec3 Unpack(const V4& p) { return {p.v[0], p.v[1], p.v[2]}; }
};
template <>
struct TweenValue<Color> {
    static constexpr uint8_t kMask = 0xF;
    static V4 Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    static Color Unpack(const V4& p) { return {p.v[0], p.v[1], p.v[2], p.v[3]}; }
};

Tween AddValueTween(uint8_t mask, std::function<V4()> get, std::function<void(const V4&)> set,
                    V4 end, float duration);

}  // namespace detail

// Creating tweens and addressing them as a group, on the current engine. Durations are in
// seconds (or a speed, with SetSpeedBased). Every tween starts playing on the next tween phase
// of the frame loop; a null target gives an inactive handle and a log line.
namespace Tweens {

// World position; the X/Y/Z forms change one axis and leave the others to anyone else.
Tween Move(Object* o, Vec3 to, float duration);
Tween MoveX(Object* o, float to, float duration);
Tween MoveY(Object* o, float to, float duration);
Tween MoveZ(Object* o, float to, float duration);
Tween LocalMove(Object* o, Vec3 to, float duration);
Tween LocalMoveX(Object* o, float to, float duration);
Tween LocalMoveY(Object* o, float to, float duration);
Tween LocalMoveZ(Object* o, float to, float duration);

// To Euler angles in degrees.
Tween Rotate(Object* o, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Object* o, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);

// Local scale.
Tween Scale(Object* o, Vec3 to, float duration);
Tween Scale(Object* o, float to, float duration);

// Hops to end (world or local position): `jumps` parabolas, each `power` high along +y.
Tween Jump(Object* o, Vec3 end, float power, int jumps, float duration);
Tween LocalJump(Object* o, Vec3 end, float power, int jumps, float duration);

// Swings towards `punch` (an offset; degrees for rotation) and back, `vibrato` swings in all,
// those to the other side scaled by `elasticity` (0..1). Ends exactly where it started.
Tween PunchPosition(Object* o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Object* o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Object* o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Random swings up to `strength` per axis (an axis with strength 0 stays still), `vibrato`
// swings per second, each turned up to `randomness` degrees from straight back, drawn from the
// engine's random generator. Ends exactly where it started.
Tween ShakePosition(Object* o, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakePosition(Object* o, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Object* o, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Object* o, float duration, float strength = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Object* o, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Object* o, float duration, float strength = 1, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

// Any float, int, Vec2, Vec3 or Color through a getter and a setter. The getter is read when
// the tween starts; ints are rounded. Give the tween a target (SetTarget) when the value
// belongs to an object, so it dies with it.
template <class T>
Tween To(std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    using Tr = detail::TweenValue<T>;
    if (!get || !set) return detail::AddValueTween(Tr::kMask, nullptr, nullptr, {}, duration);
    return detail::AddValueTween(
        Tr::kMask, [g = std::move(get)] { return Tr::Pack(g()); },
        [s = std::move(set)](const detail::V4& v) { s(Tr::Unpack(v)); }, Tr::Pack(end), duration);
}
// Only the alpha of a colour; its other channels stay whatever they are.
Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);
// From one number to another, handed to fn every frame.
Tween Float(float from, float to, float duration, std::function<void(float)> fn);

// fn runs once, `seconds` from now (real seconds with SetRealtime).
Tween DelayedCall(float seconds, std::function<void()> fn);

jam::Sequence Sequence();

// Tweens whose target (the moved object, or the one given to SetTarget) is o.
void Kill(Object* o, bool complete = false);
bool IsTweening(Object* o);
int KillById(const std::string& id, bool complete = false);
void KillAll(bool complete = false);
int ActiveCount();

}  // namespace Tweens

}  // namespace jam
