#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/math/Quat.h"

namespace jam {

using detail::SlotState;
using detail::TweenExtra;
using detail::TweenKind;
using detail::TweenRef;
using detail::TweenSlot;
using detail::V4;

namespace {

uint64_t g_nextTweenId = 0;  // process-wide, so a handle never names a tween of another engine

Vec3 ToVec3(const V4& a) {
    return {a.v[0], a.v[1], a.v[2]};
}
V4 FromVec3(Vec3 a) {
    return {{a.x, a.y, a.z, 0}};
}
Quat ToQuat(const V4& a) {
    return {a.v[0], a.v[1], a.v[2], a.v[3]};
}
V4 FromQuat(Quat q) {
    return {{q.x, q.y, q.z, q.w}};
}

// Bits 1, 2 and 4 of the mask select x, y and z; the other axes keep their current value, so
// tweens on different axes of one property can run side by side. Mask 5 takes x and z and leaves
// y.
Vec3 Merge(Vec3 current, Vec3 value, uint8_t mask) {
    if (mask & 1) current.x = value.x;
    if (mask & 2) current.y = value.y;
    if (mask & 4) current.z = value.z;
    return current;
}

// from + (to - from) * (base + u); the end points are returned as stored so that a finished
// tween lands exactly on them.
V4 Mix(const TweenSlot& s, float u, int exact, int base) {
    if (base == 0 && exact > 0) return s.to;
    if (base == 0 && exact < 0) return s.from;
    // Whole loops add whole steps: from 10 to 15 with base 2 and u 0.5, k is 2.5 and the result
    // 22.5. At an exact end u is replaced by 0 or 1, so the curve's own end values don't matter.
    float k = static_cast<float>(base) + (exact > 0 ? 1.f : exact < 0 ? 0.f : u);
    V4 r;
    for (int c = 0; c < 4; ++c) r.v[c] = s.from.v[c] + (s.to.v[c] - s.from.v[c]) * k;
    return r;
}

// The first swing reaches the full punch, later swings fade linearly to nothing at the end;
// swings to the other side are scaled by the elasticity.
float PunchWave(float t, float vibrato, float elasticity) {
    // Written as a negated test so that NaN also gives no offset.
    if (!(t > 0.f) || t >= 1.f) return 0.f;
    float v = std::max(1.f, vibrato);
    // The time of the first peak, where the sine reaches 1. With v 10 it is 0.05; at t 0.15 the
    // sine is -1 and the decay 0.85 / 0.95, so elasticity 0.5 gives about -0.447. As v is at least
    // 1, t0 is at most 0.5 and the division below can't be by zero.
    float t0 = 0.5f / v;
    float decay = t <= t0 ? 1.f : (1.f - t) / (1.f - t0);
    float s = std::sin(std::numbers::pi_v<float> * v * t);
    if (s < 0) s *= elasticity;
    return s * decay;
}

// Walks straight lines from zero through the waypoints, each taking an equal share of the time.
// With 4 points and t 0.375, f is 1.5, so the result is halfway between points 0 and 1.
Vec3 ShakeOffset(const std::vector<V4>& points, float t) {
    if (points.empty() || !(t > 0.f) || t >= 1.f) return {};
    float f = t * static_cast<float>(points.size());
    // For t just below 1 the product can round up to the number of points, so the index is capped
    // at the last one.
    size_t k = std::min(static_cast<size_t>(f), points.size() - 1);
    Vec3 a = k == 0 ? Vec3{} : ToVec3(points[k - 1]);
    return Vec3::Lerp(a, ToVec3(points[k]), f - static_cast<float>(k));
}

Vec3 AxisMasked(Vec3 v, Vec3 strength) {
    return {strength.x != 0 ? v.x : 0, strength.y != 0 ? v.y : 0, strength.z != 0 ? v.z : 0};
}

// Picks an even direction on the sphere, drops the axes without strength and normalizes the rest.
// If eight tries leave next to nothing, the first axis with strength is used. With no strength at
// all it returns z, which BuildShake then scales to zero.
Vec3 RandomDirection(Rng& rng, Vec3 strength) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        float z = rng.Range(-1.f, 1.f);
        float a = rng.Range(0.f, 2.f * std::numbers::pi_v<float>);
        float r = std::sqrt(std::max(0.f, 1.f - z * z));
        Vec3 d = AxisMasked({r * std::cos(a), r * std::sin(a), z}, strength);
        if (d.SqrLength() > 1e-6f) return d.Normalized();
    }
    if (strength.x != 0) return {1, 0, 0};
    if (strength.y != 0) return {0, 1, 0};
    return {0, 0, 1};
}

// Waypoints of a shake: each swing heads roughly back the way it came, turned by up to
// `randomness` degrees, and the swings fade towards the end; the last one is the start.
void BuildShake(std::vector<V4>& points, Rng& rng, Vec3 strength, float duration, float vibrato,
                float randomness, bool fadeOut) {
    // At least two points, because the fade divides by n - 1 and the last point must stay zero to
    // lead back to the start. Vibrato 10 over 0.5 seconds gives 5 points: four swings and the way
    // home.
    int n = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    points.assign(static_cast<size_t>(n), V4{});
    Vec3 dir = RandomDirection(rng, strength);
    float maxTurn = std::clamp(randomness, 0.f, 180.f) * std::numbers::pi_v<float> / 180.f;
    for (int k = 0; k < n - 1; ++k) {
        if (k > 0) {
            Vec3 back = -dir;
            Vec3 r = RandomDirection(rng, strength);
            // The part of the random direction at right angles to the way back; mixing the two by
            // cosine and sine turns the swing by angle a. With strength on a single axis nothing
            // lies across it, and the length test below falls back to a plain reversal.
            Vec3 perp = (r - back * Vec3::Dot(r, back)).Normalized();
            float a = rng.Range(-maxTurn, maxTurn);
            dir = perp.SqrLength() > 0.5f ? (back * std::cos(a) + perp * std::sin(a)).Normalized()
                                          : back;
        }
        // With n 5 the four swings get 1, 0.75, 0.5 and 0.25 of the strength.
        float fade = fadeOut ? static_cast<float>(n - 1 - k) / static_cast<float>(n - 1) : 1.f;
        points[static_cast<size_t>(k)] = FromVec3(Vec3::Scale(dir, strength) * fade);
    }
}

// The length a speed is divided into. Fast rotations measure the angle between the two
// orientations, while FastBeyond360 measures the Euler difference, so 0 to 720 on one axis counts
// as 720. For the rest it is the straight line from start to end: a jump's arc isn't counted, and
// masked-off components add nothing because Capture makes them equal at both ends.
float Distance(const TweenSlot& s) {
    switch (s.kind) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            if (s.rotateMode == RotateMode::Fast) return Quat::Angle(ToQuat(s.from), ToQuat(s.to));
            return (ToVec3(s.to) - ToVec3(s.from)).Length();
        default: {
            float sum = 0;
            for (int c = 0; c < 4; ++c) {
                float d = s.to.v[c] - s.from.v[c];
                sum += d * d;
            }
            return std::sqrt(sum);
        }
    }
}

// Only kinds for which Capture sets both from and to have a distance to measure. Punches and
// shakes store just a start value, and a sequence takes its length from its items.
bool UsesSpeed(TweenKind k) {
    switch (k) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
        case TweenKind::Scale:
        case TweenKind::Jump:
        case TweenKind::LocalJump:
        case TweenKind::Value:
            return true;
        default:
            return false;
    }
}

}  // namespace

TweenRef TweenService::New(TweenKind kind, Object* target, float duration) {
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Fetched only after the pool may have grown, as growing can move the slots. A recycled slot
    // was reset by FreeSlot, so just the fields that differ from the defaults are set here.
    Slot& s = slots_[i];
    // Incremented before use, so the first id is 1 and 0 stays free to mean no tween in Find.
    s.id = ++g_nextTweenId;
    s.kind = kind;
    s.state = SlotState::Alive;
    // Negative, infinite and NaN durations become 0, and such a tween finishes the first time Goto
    // reaches the end of its delay.
    s.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
    if (kind == TweenKind::Sequence) {
        s.ease = Ease::Linear;
        s.seqInclusive = true;
    }
    if (target) {
        s.target = target;
        s.targetLife = target->life();
        s.key = target;
    }
    running_.push_back(i);
    return {i, s.id};
}

// The state is tested as well as the id, because a killed slot keeps its id until the sweep at the
// end of RunPhase.
detail::TweenSlot* TweenService::Find(TweenRef r) {
    if (r.id == 0 || r.slot >= slots_.size()) return nullptr;
    Slot& s = slots_[r.slot];
    return s.id == r.id && s.state == SlotState::Alive ? &s : nullptr;
}

const detail::TweenSlot* TweenService::Find(TweenRef r) const {
    return const_cast<TweenService*>(this)->Find(r);
}

// Allocated on first need, since plain transform tweens do without it. The block is on the heap,
// so a pointer to it stays valid when the slots move.
detail::TweenExtra& TweenService::ExtraOf(Slot& s) {
    if (!s.extra) s.extra = std::make_unique<detail::TweenExtra>();
    return *s.extra;
}

void TweenService::RunPhase(Phase p) {
    if (p != Phase::Tweens) return;
    Engine& e = Engine::Current();
    const double scaled = e.deltaTime(), real = e.unscaledDeltaTime();
    // Tweens created while this runs wait for the next frame.
    const size_t n = running_.size();
    for (size_t k = 0; k < n; ++k) {
        uint32_t i = running_[k];
        Slot& s = slots_[i];
        // Nested tweens are moved by their sequence through SeqSeek; advancing them here too would
        // play them twice.
        if (s.state != SlotState::Alive || s.nested) continue;
        if (s.paused) {
            if (TargetGone(s)) KillSlot(i);  // paused tweens die with their target too
            continue;
        }
        double dt = s.realtime ? real : scaled;
        // At a time scale of 0 scaled tweens stand still here and fire no OnUpdate, while realtime
        // ones go on.
        if (dt <= 0) continue;
        Goto(i, s.time + dt, true);
    }
    // Compacts the list in place, keeping its order; w never overtakes k. It covers tweens created
    // during this frame too. Nested ones leave the list but aren't freed, because FreeSlot on
    // their sequence does that. Freeing waits until this point so that no slot is reused while the
    // loop above still runs callbacks.
    size_t w = 0;
    for (size_t k = 0; k < running_.size(); ++k) {
        uint32_t i = running_[k];
        Slot& s = slots_[i];
        if (s.state == SlotState::Alive && !s.nested) {
            running_[w++] = i;
        } else if (!s.nested) {
            FreeSlot(i);
        }
    }
    running_.resize(w);
}

// Handles kept past this point fail Find by slot range, or by id once the pool fills again,
// because the id counter keeps counting.
void TweenService::Shutdown() {
    running_.clear();
    free_.clear();
    slots_.clear();
}

// Brings tween i to t seconds after its creation (delay included), firing what it passes.
void TweenService::Goto(uint32_t i, double t, bool callbacks) {
    // Remembered because user code below may kill this tween or move the slots; after each such
    // call Live compares the slot with this id before going on.
    const uint64_t id = slots_[i].id;
    {
        Slot& s = slots_[i];
        if (TargetGone(s)) {
            KillSlot(i);
            return;
        }
        s.time = t;
        if (t < s.delay) {
            if (s.started) ApplyLoop(i, 0, 0.0, false, false);  // played back into the delay
            return;
        }
    }
    if (!EnsureStarted(i, callbacks)) return;

    Slot& s = slots_[i];
    // Time since the delay ended. With delay 1, duration 2, 3 loops and t 6.5, tl is 5.5, which is
    // below 6, so loop is 2 and pos 1.5.
    const double tl = t - s.delay;
    const double d = s.duration;
    const int loops = s.loops;
    bool finished;
    int loop;
    double pos;
    // A zero duration finishes at once even with endless loops, which also keeps the division by d
    // below from seeing zero.
    if (d <= 0 || (loops >= 0 && tl >= d * loops)) {
        finished = true;
        loop = std::max(loops, 1) - 1;
        pos = d;
    } else {
        finished = false;
        // Most frames stay in the loop under way; only a loop change needs the division.
        double whole = s.curLoop;
        double loopStart = whole * d;
        if (tl < loopStart || tl >= loopStart + d) whole = std::floor(tl / d);
        // Capped so that a tiny duration looping endlessly can't overflow the int. The position
        // uses the uncapped count and so stays inside the loop.
        loop = static_cast<int>(
            std::min(whole, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        pos = tl - whole * d;
    }
    // A plain tween can jump straight into its new loop, but a sequence must first bring the
    // timeline of the old loop to its end.
    if (loop != s.curLoop) {
        int old = s.curLoop;
        s.curLoop = loop;
        if (s.kind == TweenKind::Sequence) {
            SeqLoopChange(i, old, loop, callbacks);
            if (!Live(i, id)) return;
        }
    }
    ApplyLoop(i, loop, pos, finished, callbacks);
    if (!Live(i, id)) return;
    if (callbacks) {
        Fire(i, detail::kOnUpdate);
        if (!Live(i, id)) return;
    }
    // While playing, the index of the current loop equals the number of loops completed. A frame
    // that goes from loop 0 to loop 3 fires OnStepComplete three times. Lowering the count after
    // backward play lets the same loops fire again.
    const int done = finished ? std::max(loops, 1) : loop;
    if (slots_[i].completedLoops > done) slots_[i].completedLoops = done;  // played backwards
    while (slots_[i].completedLoops < done) {
        ++slots_[i].completedLoops;
        if (callbacks) {
            Fire(i, detail::kOnStepComplete);
            if (!Live(i, id)) return;
        }
    }
    Slot& f = slots_[i];
    // Armed again whenever the tween isn't at its end, so a nested tween that is played back and
    // then forwards completes a second time.
    if (!finished) {
        f.completeFired = false;
    } else if (!f.completeFired) {
        f.completeFired = true;
        // A finished top-level tween reads as inactive from inside its complete callback.
        if (!f.nested) f.state = SlotState::Dead;
        if (callbacks) Fire(i, detail::kOnComplete);
    }
}

// Returns false if the getter or OnStart killed the tween, and the caller must then stop.
bool TweenService::EnsureStarted(uint32_t i, bool callbacks) {
    if (slots_[i].started) return true;
    const uint64_t id = slots_[i].id;
    Capture(i);
    if (callbacks) Fire(i, detail::kOnStart);
    return Live(i, id);
}

// Start values are read here, when the tween starts after its delay.
void TweenService::Capture(uint32_t i) {
    // Set before any user code runs, so a Complete call from inside OnStart doesn't capture and
    // start the tween again.
    slots_[i].started = true;
    V4 start;
    if (slots_[i].kind == TweenKind::Value) {
        // User code: it may create tweens and move the slots, so the slot is fetched after.
        TweenExtra* ex = slots_[i].extra.get();
        if (ex && ex->get) start = ex->get();
    }
    Slot& s = slots_[i];
    Object* o = s.target;
    // Sets both ends from the start value v; components outside the mask end where they begin.
    // With v (1, 2, 3), mask 1 and input x 5, the end is (5, 2, 3), or (6, 2, 3) when relative.
    auto endFrom = [&s](const V4& v) {
        s.from = v;
        for (int c = 0; c < 4; ++c) {
            bool on = s.mask & (1u << c);
            s.to.v[c] = !on ? v.v[c] : s.relative ? v.v[c] + s.input.v[c] : s.input.v[c];
        }
    };
    switch (s.kind) {
        case TweenKind::None:
        case TweenKind::Sequence:
            break;
        case TweenKind::Position:
        case TweenKind::Jump:
            endFrom(FromVec3(o->transform.position()));
            break;
        case TweenKind::LocalPosition:
        case TweenKind::LocalJump:
            endFrom(FromVec3(o->transform.localPosition));
            break;
        case TweenKind::Scale:
            endFrom(FromVec3(o->transform.localScale));
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            Quat q = s.kind == TweenKind::Rotation ? o->transform.rotation()
                                                   : o->transform.localRotation;
            Vec3 startEuler = q.EulerAngles();
            Vec3 endEuler = s.relative ? startEuler + ToVec3(s.input) : ToVec3(s.input);
            // Fast stores quaternions in from and to, FastBeyond360 stores Euler angles so that
            // full turns survive. Distance and ApplyValue branch on the same mode, and the three
            // must stay in step.
            if (s.rotateMode == RotateMode::Fast) {
                s.from = FromQuat(q);
                s.to = FromQuat(Quat::Euler(endEuler));
            } else {
                s.aux = FromQuat(q);  // the exact start orientation, for landing back on it
                s.from = FromVec3(startEuler);
                s.to = FromVec3(endEuler);
            }
            break;
        }
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            s.from = FromVec3(o->transform.localPosition);
            break;
        case TweenKind::PunchScale:
        case TweenKind::ShakeScale:
            s.from = FromVec3(o->transform.localScale);
            break;
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation:
            s.from = FromQuat(o->transform.localRotation);
            break;
        case TweenKind::Value:
            endFrom(start);
            break;
    }
    // What aux holds depends on the kind: vibrato, randomness and the fade flag for shakes,
    // vibrato and elasticity for punches, height and number of hops for jumps. The waypoints are
    // drawn once per tween, so each loop repeats the same shake.
    if (s.kind == TweenKind::ShakePosition || s.kind == TweenKind::ShakeScale ||
        s.kind == TweenKind::ShakeRotation) {
        BuildShake(ExtraOf(s).points, Engine::Current().random(), ToVec3(s.input), s.duration,
                   s.aux.v[0], s.aux.v[1], s.aux.v[2] != 0);
    }
    // Until now duration held the speed. This has to follow the switch, which sets from and to: a
    // distance of 10 at speed 5 becomes 2 seconds. A speed of 0 gives duration 0, so the tween
    // goes straight to its end.
    if (s.speedBased && UsesSpeed(s.kind)) {
        float speed = s.duration;
        s.duration = speed > 0 ? Distance(s) / speed : 0.f;
    }
}

void TweenService::ApplyLoop(uint32_t i, int loop, double pos, bool finished, bool callbacks) {
    Slot& s = slots_[i];
    const double d = s.duration;
    // Odd yoyo loops retrace the same curve in reverse: at a quarter of loop 1, x becomes 0.75. A
    // yoyo with two loops therefore finishes at x 0, exactly on its start value.
    const bool back = s.loopType == LoopType::Yoyo && (loop & 1);
    float x = finished ? 1.f : d > 0 ? static_cast<float>(pos / d) : 1.f;
    if (back) x = 1.f - x;
    if (s.kind == TweenKind::Sequence) {
        // Curves that overshoot are held within the timeline, since there is nothing to play
        // before 0 or after d.
        double target = x >= 1.f ? d : x <= 0.f ? 0.0 : std::clamp(Evaluate(s.ease, x) * d, 0.0, d);
        SeqSeek(i, target, callbacks);
        return;
    }
    int exact = x >= 1.f ? 1 : x <= 0.f ? -1 : 0;
    int base = s.loopType == LoopType::Incremental ? loop : 0;
    ApplyValue(s, Evaluate(s.ease, x), x, exact, base);
}

// u: eased progress, x: linear progress within the loop, exact: +1 at the end, -1 at the
// start, base: loops already added by incremental looping.
void TweenService::ApplyValue(Slot& s, float u, float x, int exact, int base) {
    // A value tween may have no target. The transform kinds below use tr without a check, so they
    // have to be created with one.
    Transform* tr = s.target ? &s.target->transform : nullptr;
    switch (s.kind) {
        case TweenKind::None:
        case TweenKind::Sequence:
            break;
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale: {
            Vec3 v = ToVec3(Mix(s, u, exact, base));
            if (s.kind == TweenKind::Scale) {
                tr->localScale = Merge(tr->localScale, v, s.mask);
            } else if (s.kind == TweenKind::LocalPosition) {
                tr->localPosition = Merge(tr->localPosition, v, s.mask);
            } else if (s.mask == 7 || s.mask == 0xF) {
                // With all axes driven there is no need to read the current world position first.
                tr->SetPosition(v);
            } else {
                tr->SetPosition(Merge(tr->position(), v, s.mask));
            }
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            Quat q;
            if (s.rotateMode == RotateMode::Fast) {
                q = exact > 0   ? ToQuat(s.to)
                    : exact < 0 ? ToQuat(s.from)
                                : Quat::Slerp(ToQuat(s.from), ToQuat(s.to), u);
            } else {
                q = exact < 0 && base == 0 ? ToQuat(s.aux)
                                           : Quat::Euler(ToVec3(Mix(s, u, exact, base)));
            }
            if (s.kind == TweenKind::Rotation)
                tr->SetRotation(q);
            else
                tr->localRotation = q;
            break;
        }
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            Vec3 v = ToVec3(Mix(s, u, exact, base));
            if (exact == 0) {
                // Each hop is a parabola over linear time, so the top is reached halfway.
                float w = x * std::max(1.f, s.aux.v[1]);
                w -= std::floor(w);
                // With 2 hops and x 0.25, w is 0.5 and the factor 4 * 0.5 * 0.5 is 1, the top of
                // the first hop. The height is added to the eased path, and skipped at the exact
                // ends so the landing is precise.
                v.y += s.aux.v[0] * 4.f * w * (1.f - w);
            }
            if (s.kind == TweenKind::Jump)
                tr->SetPosition(v);
            else
                tr->localPosition = v;
            break;
        }
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::PunchRotation:
        case TweenKind::ShakePosition:
        case TweenKind::ShakeScale:
        case TweenKind::ShakeRotation: {
            // Offsets from the start value, which is restored exactly at either end.
            bool punch = s.kind == TweenKind::PunchPosition || s.kind == TweenKind::PunchScale ||
                         s.kind == TweenKind::PunchRotation;
            Vec3 off;
            if (exact == 0)
                off = punch     ? ToVec3(s.input) * PunchWave(u, s.aux.v[0], s.aux.v[1])
                      : s.extra ? ShakeOffset(s.extra->points, u)
                                : Vec3{};
            if (s.kind == TweenKind::PunchRotation || s.kind == TweenKind::ShakeRotation)
                tr->localRotation = exact != 0 ? ToQuat(s.from) : ToQuat(s.from) * Quat::Euler(off);
            else if (s.kind == TweenKind::PunchScale || s.kind == TweenKind::ShakeScale)
                tr->localScale = exact != 0 ? ToVec3(s.from) : ToVec3(s.from) + off;
            else
                tr->localPosition = exact != 0 ? ToVec3(s.from) : ToVec3(s.from) + off;
            break;
        }
        case TweenKind::Value: {
            auto* ex = s.extra.get();
            if (!ex || !ex->set) break;
            V4 v = Mix(s, u, exact, base);
            const uint8_t mask = s.mask;  // s may move once user code runs
            // Components outside the mask are read again on each update instead of being kept from
            // the start, so that other code can change them meanwhile.
            if ((mask & 0xF) != 0xF && ex->get) {
                V4 cur = ex->get();
                for (int c = 0; c < 4; ++c)
                    if (!(mask & (1u << c))) v.v[c] = cur.v[c];
            }
            ex->set(v);
            break;
        }
    }
}

// Moves the timeline of sequence i to pos. Forwards, items run in start order, so a tween
// appended after another starts from where that one ended; backwards, in reverse order.
void TweenService::SeqSeek(uint32_t i, double pos, bool callbacks) {
    const uint64_t id = slots_[i].id;
    detail::TweenExtra* ex = slots_[i].extra.get();
    const double prev = slots_[i].seqPos;
    // Forwards, a callback exactly at prev is normally left out, because the seek that arrived
    // there already fired it: one at 1.0 fires on 0.9 to 1.0 and not on 1.0 to 1.1. The first seek
    // from 0 includes its start point, or callbacks at time 0 would be lost.
    const bool inclusive = slots_[i].seqInclusive;
    const bool forward = pos >= prev;
    slots_[i].seqPos = pos;
    if (forward) slots_[i].seqInclusive = false;
    if (!ex) return;
    const size_t n = ex->items.size();  // items are fixed once the sequence plays
    for (size_t step = 0; step < n; ++step) {
        const size_t k = forward ? step : n - 1 - step;
        detail::SeqItem& item = ex->items[k];
        if (item.slot == detail::kNoSlot) {
            bool passed = forward ? (item.start > prev || (inclusive && item.start >= prev)) &&
                                        item.start <= pos
                                  : item.start >= pos && item.start < prev;
            if (passed && callbacks && item.fn) {
                auto fn = item.fn;  // the callback may kill the sequence and clear its items
                fn();
                if (!Live(i, id)) return;
            }
            continue;
        }
        if (!Live(item.slot, item.id)) continue;
        Slot& c = slots_[item.slot];
        double local = pos - item.start;
        if (forward && local < 0) continue;
        // Going backwards, a tween that never started has changed nothing that needs undoing.
        if (!forward && !c.started) continue;
        // An item the timeline has passed is taken exactly to its end, even when one frame jumps
        // far beyond it: start 1, length 2 and pos 5 give 2.
        local = std::clamp(local, 0.0, item.length);
        // Without this, a nested tween that has ended would fire OnUpdate on each later frame and
        // write its end value over newer changes.
        if (c.started && c.time == local) continue;
        Goto(item.slot, local, callbacks);
        if (!Live(i, id)) return;
    }
}

void TweenService::SeqLoopChange(uint32_t i, int oldLoop, int newLoop, bool callbacks) {
    const uint64_t id = slots_[i].id;
    const bool yoyo = slots_[i].loopType == LoopType::Yoyo;
    const bool oldBack = yoyo && (oldLoop & 1);
    const double d = slots_[i].duration;
    if (newLoop > oldLoop) {
        // Finish the loop being left, so its last callbacks fire and its tweens land.
        SeqSeek(i, oldBack ? 0.0 : d, callbacks);
        // A yoyo turns round where it stands, so only a restarting sequence is rewound. The start
        // point is made inclusive again so that callbacks at time 0 fire in the new loop as well.
        if (!Live(i, id) || yoyo) return;
        Rewind(i);
        slots_[i].seqPos = 0;
        slots_[i].seqInclusive = true;
    } else {
        // Played backwards into an earlier loop (inside a parent sequence that plays backwards).
        SeqSeek(i, oldBack ? d : 0.0, callbacks);
        if (!Live(i, id) || yoyo) return;
        // The earlier loop will be played backwards from its end, so the timeline is first moved
        // there silently.
        SeqSeek(i, d, false);
    }
}

// Puts every nested tween of sequence i back at its start value, latest first, so the value
// of the earliest tween on a property wins. Fires nothing.
void TweenService::Rewind(uint32_t i) {
    detail::TweenExtra* ex = slots_[i].extra.get();
    if (!ex) return;
    for (size_t k = ex->items.size(); k-- > 0;) {
        const detail::SeqItem& item = ex->items[k];
        if (item.slot == detail::kNoSlot || !Live(item.slot, item.id)) continue;
        Slot& c = slots_[item.slot];
        if (!c.started) continue;
        if (c.kind == TweenKind::Sequence) Rewind(item.slot);
        // The inner Rewind may have run user setters, which can move the slots, so the reference
        // is fetched again.
        Slot& r = slots_[item.slot];
        // The started flag is left set on purpose of the next pass: it reuses the captured start
        // values instead of reading the properties again.
        r.time = 0;
        r.curLoop = 0;
        r.completedLoops = 0;
        r.completeFired = false;
        r.seqPos = 0;
        r.seqInclusive = true;
        if (TargetGone(r)) continue;
        if (r.kind != TweenKind::Sequence) ApplyLoop(item.slot, 0, 0.0, false, false);
    }
}

void TweenService::Fire(uint32_t i, int which) {
    detail::TweenExtra* ex = slots_[i].extra.get();
    if (!ex || !ex->callbacks[which]) return;
    // The bit tells SetCallback that this function is running and must not be replaced. If the
    // callback leads to itself being fired again, the inner call leaves the bit for the outer one
    // to clear.
    const uint8_t bit = static_cast<uint8_t>(1u << which);
    const bool nestedCall = ex->firing & bit;
    ex->firing |= bit;
    ex->callbacks[which]();
    // The extra block lives until the slot is freed, which never happens during the frame.
    if (!nestedCall) ex->firing &= static_cast<uint8_t>(~bit);
}

void TweenService::Complete(uint32_t i) {
    const uint64_t id = slots_[i].id;
    if (TargetGone(slots_[i])) {
        KillSlot(i);
        return;
    }
    if (slots_[i].completeFired) {
        KillSlot(i);
        return;
    }
    // Must come before the duration is read, because a speed-based tween holds its speed there
    // until it is captured.
    if (!EnsureStarted(i, true)) return;
    Slot& s = slots_[i];
    if (s.loops < 0) s.loops = s.curLoop + 1;  // endless: end with the loop under way
    // The delay counts too: delay 1, duration 2 and 3 loops end at 7. The jump below never goes
    // back behind the current time.
    double end = s.delay + static_cast<double>(s.duration) * std::max(s.loops, 1);
    Goto(i, std::max(end, s.time), true);
    if (Live(i, id)) KillSlot(i);
}

// Marks only and fires nothing, so references and indices in use further up the call stack stay
// valid until the sweep. Killing a sequence takes its live nested tweens along, at any depth.
void TweenService::KillSlot(uint32_t i) {
    Slot& s = slots_[i];
    if (s.state != SlotState::Alive) return;
    s.state = SlotState::Dead;
    if (s.kind != TweenKind::Sequence || !s.extra) return;
    for (auto& item : s.extra->items)
        if (item.slot != detail::kNoSlot && Live(item.slot, item.id)) KillSlot(item.slot);
}

void TweenService::FreeSlot(uint32_t i) {
    Slot& s = slots_[i];
    // Entering a slot in the free list twice would hand it to two tweens at once.
    if (s.state == SlotState::Free) return;
    if (s.extra) {
        auto items = std::move(s.extra->items);
        for (auto& item : items)
            if (item.slot != detail::kNoSlot && slots_[item.slot].id == item.id)
                FreeSlot(item.slot);
        items.clear();
        s.extra->items = std::move(items);  // keep the capacity for the next sequence
    }
    Slot& r = slots_[i];
    // The block is kept for the next tween in this slot to save allocations. Whatever it holds
    // must be cleared below, or that tween would inherit it; a field added to TweenExtra needs a
    // reset here.
    std::unique_ptr<detail::TweenExtra> ex = std::move(r.extra);
    r = Slot{};
    if (ex) {
        for (auto& cb : ex->callbacks) cb = nullptr;
        ex->firing = 0;
        ex->get = nullptr;
        ex->set = nullptr;
        ex->points.clear();
        ex->items.clear();
        ex->lastStart = 0;
        ex->id.clear();
        r.extra = std::move(ex);
    }
    free_.push_back(i);
}

// Matches both the tween's own target and an owner given through SetTarget. Nested tweens are
// killed even when complete is asked for, and their sequence plays on without them. The size is
// read on every pass because completion callbacks can add slots.
void TweenService::KillTarget(const void* key, bool complete) {
    if (!key) return;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.state != SlotState::Alive || (s.key != key && s.target != key)) continue;
        if (complete && !s.nested)
            Complete(i);
        else
            KillSlot(i);
    }
}

// Returns how many top-level tweens matched. Nested ones are passed over, as they are ended
// through their sequence.
int TweenService::KillById(const std::string& id, bool complete) {
    int count = 0;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.state != SlotState::Alive || s.nested || !s.extra || s.extra->id != id) continue;
        ++count;
        if (complete)
            Complete(i);
        else
            KillSlot(i);
    }
    return count;
}

void TweenService::KillAll(bool complete) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].state != SlotState::Alive || slots_[i].nested) continue;
        if (complete)
            Complete(i);
        else
            KillSlot(i);
    }
}

bool TweenService::IsTweening(const void* key) const {
    if (!key) return false;
    for (const Slot& s : slots_)
        if (s.state == SlotState::Alive && (s.key == key || s.target == key) && !TargetGone(s))
            return true;
    return false;
}

// A sequence counts as one, whatever it contains. Tweens whose target is gone are left out even
// before a frame has swept them.
int TweenService::ActiveCount() const {
    int n = 0;
    for (const Slot& s : slots_)
        if (s.state == SlotState::Alive && !s.nested && !TargetGone(s)) ++n;
    return n;
}

// Handle operations.

namespace detail {

namespace {
TweenService* RunningService() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindService<TweenService>() : nullptr;
}
TweenSlot* Lookup(TweenRef r) {
    TweenService* s = RunningService();
    return s ? s->Find(r) : nullptr;
}
}  // namespace

void TweenOps::SetEase(TweenRef r, Ease e) {
    if (auto* s = Lookup(r)) s->ease = e;
}

void TweenOps::SetDelay(TweenRef r, float seconds) {
    if (auto* s = Lookup(r)) s->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
}

void TweenOps::SetLoops(TweenRef r, int count, LoopType type) {
    auto* s = Lookup(r);
    if (!s) return;
    // A count of 0 plays once, and anything below -1 loops forever.
    if (count == 0) count = 1;
    if (count < -1) count = -1;
    if (s->kind == TweenKind::Sequence && type == LoopType::Incremental) {
        Log::Warning("Tween: a sequence can't loop incrementally; it restarts instead");
        type = LoopType::Restart;
    }
    s->loops = count;
    s->loopType = type;
}

void TweenOps::SetSpeedBased(TweenRef r, bool on) {
    auto* s = Lookup(r);
    if (!s) return;
    if (on && !UsesSpeed(s->kind)) {
        Log::Warning(
            "Tween: this kind of tween can't be speed based; its duration stays in seconds");
        return;
    }
    if (on && s->nested) {
        Log::Warning("Tween: a tween inside a sequence can't be speed based");
        return;
    }
    // Once started, the duration has already been turned into seconds, so the flag can no longer
    // change.
    if (!s->started) s->speedBased = on;
}

void TweenOps::SetRealtime(TweenRef r, bool on) {
    if (auto* s = Lookup(r)) s->realtime = on;
}

void TweenOps::SetRelative(TweenRef r, bool on) {
    if (auto* s = Lookup(r))
        if (!s->started) s->relative = on;
}

void TweenOps::SetCallback(TweenRef r, int which, std::function<void()> fn) {
    TweenService* svc = RunningService();
    TweenSlot* s = svc ? svc->Find(r) : nullptr;
    if (!s || which < 0 || which >= kCallbackKinds) return;
    TweenExtra& ex = svc->ExtraOf(*s);
    if (ex.firing & (1u << which)) {
        Log::Warning("Tween: a callback can't replace itself while it runs");
        return;
    }
    ex.callbacks[which] = std::move(fn);
}

void TweenOps::SetTarget(TweenRef r, Object* o) {
    auto* s = Lookup(r);
    if (!s) return;
    // Passing null drops the owner and makes the tween's own target the key again.
    s->ownerLife = o ? o->life() : nullptr;
    s->key = o ? static_cast<const void*>(o) : s->target;
}

void TweenOps::SetTarget(TweenRef r, Component* c) {
    auto* s = Lookup(r);
    if (!s) return;
    // The tween is tied to the life of the component but keyed by its object, so killing by object
    // finds it as well.
    s->ownerLife = c ? c->life() : nullptr;
    s->key = c ? static_cast<const void*>(&c->object()) : s->target;
}

void TweenOps::SetId(TweenRef r, std::string id) {
    TweenService* svc = RunningService();
    if (TweenSlot* s = svc ? svc->Find(r) : nullptr) svc->ExtraOf(*s).id = std::move(id);
}

void TweenOps::SetPaused(TweenRef r, bool paused) {
    auto* s = Lookup(r);
    if (!s) return;
    if (s->nested) {
        Log::Warning("Tween: a tween inside a sequence is paused and played through its sequence");
        return;
    }
    s->paused = paused;
}

void TweenOps::Kill(TweenRef r, bool complete) {
    TweenService* svc = RunningService();
    TweenSlot* s = svc ? svc->Find(r) : nullptr;
    if (!s) return;
    if (s->nested) {
        Log::Warning("Tween: a tween inside a sequence is killed through its sequence");
        return;
    }
    if (complete)
        svc->Complete(r.slot);
    else
        svc->KillSlot(r.slot);
}

bool TweenOps::IsActive(TweenRef r) {
    TweenService* svc = RunningService();
    TweenSlot* s = svc ? svc->Find(r) : nullptr;
    return s && !svc->TargetGone(*s);
}

bool TweenOps::IsPlaying(TweenRef r) {
    return IsActive(r) && !Lookup(r)->paused;
}

float TweenOps::Elapsed(TweenRef r, bool includeLoops) {
    auto* s = Lookup(r);
    if (!s) return 0;
    // With time 6.5, delay 1, duration 2 and the third loop under way, this is 5.5 in all and 1.5
    // within the loop.
    double e = std::max(0.0, s->time - s->delay);
    if (!includeLoops && s->duration > 0)
        e = std::clamp(e - static_cast<double>(s->curLoop) * s->duration, 0.0,
                       static_cast<double>(s->duration));
    return static_cast<float>(e);
}

float TweenOps::Duration(TweenRef r, bool includeLoops) {
    auto* s = Lookup(r);
    if (!s) return 0;
    if (!includeLoops) return s->duration;
    if (s->loops < 0) return std::numeric_limits<float>::infinity();
    return s->duration * static_cast<float>(s->loops);
}

int TweenOps::CompletedLoops(TweenRef r) {
    auto* s = Lookup(r);
    return s ? s->completedLoops : 0;
}

// Sequence building.

namespace {

struct Building {
    TweenService* svc = nullptr;
    TweenSlot* seq = nullptr;
    TweenExtra* ex = nullptr;
};

Building OpenSequence(TweenRef r) {
    Building b;
    b.svc = RunningService();
    b.seq = b.svc ? b.svc->Find(r) : nullptr;
    if (!b.seq || b.seq->kind != TweenKind::Sequence) return {};
    if (b.seq->started || b.seq->time > 0 || b.seq->nested) {
        Log::Warning("Sequence: items can't be added once it plays");
        return {};
    }
    b.ex = &b.svc->ExtraOf(*b.seq);
    return b;
}

void InsertItem(Building& b, SeqItem item) {
    auto& items = b.ex->items;
    // Keeps items in start order, which SeqSeek relies on; an item with the same start as others
    // goes after them, so they run in the order added.
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](double t, const SeqItem& it) { return t < it.start; });
    // Remembered for Join, which starts its tween together with the item added last.
    b.ex->lastStart = item.start;
    b.seq->duration =
        static_cast<float>(std::max<double>(b.seq->duration, item.start + item.length));
    items.insert(at, std::move(item));
}

void Shift(Building& b, double by) {
    for (auto& it : b.ex->items) it.start += by;
    b.seq->duration = static_cast<float>(b.seq->duration + by);
}

// Takes tween t out of the frame loop and into the sequence; false if it can't be nested.
bool Adopt(Building& b, TweenRef seqRef, TweenRef t, SeqItem& item) {
    if (!b.seq) return false;
    TweenSlot* c = b.svc->Find(t);
    if (!c) {
        Log::Warning("Sequence: can't add a tween that has ended");
        return false;
    }
    if (t.id == seqRef.id || c->nested || c->started || c->time > 0) {
        Log::Warning("Sequence: can't add a tween that is already playing or nested");
        return false;
    }
    // An endless tween has no length, so nothing could be placed after it.
    if (c->loops < 0) {
        Log::Warning("Sequence: a nested tween can't loop forever; it plays once");
        c->loops = 1;
    }
    if (c->speedBased) {
        Log::Warning("Sequence: a nested tween can't be speed based; its duration is in seconds");
        c->speedBased = false;
    }
    // From here RunPhase skips the tween and its next sweep drops it from the running list. Pause
    // is cleared because SetPaused refuses nested tweens and could not lift it later.
    c->nested = true;
    c->paused = false;
    item.slot = t.slot;
    item.id = t.id;
    // Measured once, so delay and loops have to be set before the tween is added. Delay 0.5,
    // duration 2 and 3 loops take 6.5 seconds of the timeline.
    item.length = c->delay + static_cast<double>(c->duration) * std::max(c->loops, 1);
    return true;
}

}  // namespace

void SequenceOps::Append(TweenRef seq, TweenRef t) {
    Building b = OpenSequence(seq);
    SeqItem item;
    if (!Adopt(b, seq, t, item)) return;
    // Appending 1 second and then 2 seconds gives starts 0 and 1 and a total of 3; a Join after
    // that starts at 1.
    item.start = b.seq->duration;
    InsertItem(b, std::move(item));
}

void SequenceOps::Prepend(TweenRef seq, TweenRef t) {
    Building b = OpenSequence(seq);
    SeqItem item;
    if (!Adopt(b, seq, t, item)) return;
    // Existing items move back first, making room for the new one at 0. A following Join then runs
    // beside the prepended tween, since InsertItem records its start.
    Shift(b, item.length);
    item.start = 0;
    InsertItem(b, std::move(item));
}

void SequenceOps::Join(TweenRef seq, TweenRef t) {
    Building b = OpenSequence(seq);
    SeqItem item;
    if (!Adopt(b, seq, t, item)) return;
    item.start = b.ex->lastStart;
    InsertItem(b, std::move(item));
}

void SequenceOps::Insert(TweenRef seq, float time, TweenRef t) {
    Building b = OpenSequence(seq);
    SeqItem item;
    if (!Adopt(b, seq, t, item)) return;
    item.start = std::isfinite(time) ? std::max(0.f, time) : 0.f;
    InsertItem(b, std::move(item));
}

void SequenceOps::AppendInterval(TweenRef seq, float seconds) {
    Building b = OpenSequence(seq);
    // The negated comparison also turns away NaN.
    if (!b.seq || !(seconds > 0) || !std::isfinite(seconds)) return;
    // A Join after an interval starts together with the interval, not after it.
    b.ex->lastStart = b.seq->duration;
    b.seq->duration += seconds;
}

void SequenceOps::PrependInterval(TweenRef seq, float seconds) {
    Building b = OpenSequence(seq);
    if (!b.seq || !(seconds > 0) || !std::isfinite(seconds)) return;
    Shift(b, seconds);
    // Shift moves the items but not this mark, which has to keep pointing at the same item.
    b.ex->lastStart += seconds;
}

void SequenceOps::AppendCallback(TweenRef seq, std::function<void()> fn) {
    Building b = OpenSequence(seq);
    if (!b.seq) return;
    SeqItem item;
    // SeqSeek recognizes a callback by this missing slot and calls fn when the timeline passes its
    // start.
    item.slot = kNoSlot;
    item.start = b.seq->duration;
    item.fn = std::move(fn);
    InsertItem(b, std::move(item));
}

void SequenceOps::InsertCallback(TweenRef seq, float time, std::function<void()> fn) {
    Building b = OpenSequence(seq);
    if (!b.seq) return;
    SeqItem item;
    item.slot = kNoSlot;
    item.start = std::isfinite(time) ? std::max(0.f, time) : 0.f;
    item.fn = std::move(fn);
    InsertItem(b, std::move(item));
}

}  // namespace detail

}  // namespace jam
