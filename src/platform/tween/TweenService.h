#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/math/Ease.h"
#include "platform/math/Vec.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace jam {

namespace detail {

// Up to four floats: a float, Vec2, Vec3, Color, Euler angles or a quaternion.
struct V4 {
    float v[4] = {0, 0, 0, 0};
};

enum class TweenKind : uint8_t {
    None,  // a delayed call: time passes, nothing moves
    Sequence,
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    Scale,
    Jump,
    LocalJump,
    PunchPosition,
    PunchRotation,
    PunchScale,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    Value,
};

enum class SlotState : uint8_t { Free, Alive, Dead };

struct SeqItem {
    double start = 0;
    double length = 0;
    uint32_t slot = 0;  // kNoSlot for a callback
    uint64_t id = 0;
    std::function<void()> fn;
};

// What only some tweens need. Kept apart so the per-frame loop over plain moves touches little
// memory, and on the heap so a callback's std::function never moves while it runs (the slot
// vector may grow inside a callback).
struct TweenExtra {
    std::function<void()> callbacks[kCallbackKinds];
    uint8_t firing = 0;  // bit per callback kind
    std::function<V4()> get;
    std::function<void(const V4&)> set;
    std::vector<V4> points;  // shake waypoints
    std::vector<SeqItem> items;
    double lastStart = 0;
    std::string id;
};

struct TweenSlot {
    uint64_t id = 0;
    TweenKind kind = TweenKind::None;
    SlotState state = SlotState::Free;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    Ease ease = kDefaultEase;
    uint8_t mask = 0xF;  // components the tween writes; the others keep their current value
    bool paused = false;
    bool started = false;
    bool realtime = false;
    bool relative = false;
    bool speedBased = false;
    bool completeFired = false;
    bool nested = false;
    bool seqInclusive = false;  // the next forward seek also fires callbacks at its start time
    int loops = 1;
    int completedLoops = 0;
    int curLoop = 0;
    float duration = 0;
    float delay = 0;
    double time = 0;           // seconds since creation, delay included
    Object* target = nullptr;  // the object a transform tween moves
    LifeToken targetLife;
    LifeToken ownerLife;  // SetTarget
    V4 from, to;
    std::unique_ptr<TweenExtra> extra;
    // Read when the tween starts, or by kinds other than plain moves.
    V4 input, aux;
    double seqPos = 0;
    const void* key = nullptr;
};

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

}  // namespace detail

// Runs every tween once a frame in Phase::Tweens. Tweens live in a pool of slots that are
// reused; a handle names a slot and a unique id. Reach it through the Tweens helpers.
class TweenService : public EngineService {
public:
    void RunPhase(Phase p) override;
    void Shutdown() override;

    // A new tween of the given kind, alive and playing; its fields are filled by the caller.
    detail::TweenRef New(detail::TweenKind kind, Object* target, float duration);
    detail::TweenSlot* Find(detail::TweenRef r);
    const detail::TweenSlot* Find(detail::TweenRef r) const;
    detail::TweenExtra& ExtraOf(detail::TweenSlot& s);

    void KillTarget(const void* key, bool complete);
    int KillById(const std::string& id, bool complete);
    void KillAll(bool complete);
    bool IsTweening(const void* key) const;
    int ActiveCount() const;

private:
    friend struct detail::TweenOps;
    friend struct detail::SequenceOps;
    using Slot = detail::TweenSlot;

    bool Live(uint32_t i, uint64_t id) const {
        return slots_[i].id == id && slots_[i].state == detail::SlotState::Alive;
    }
    bool TargetGone(const Slot& s) const {
        return (s.targetLife && !s.targetLife->alive) || (s.ownerLife && !s.ownerLife->alive);
    }
    void Goto(uint32_t i, double t, bool callbacks);
    bool EnsureStarted(uint32_t i, bool callbacks);
    void Capture(uint32_t i);
    void ApplyLoop(uint32_t i, int loop, double pos, bool finished, bool callbacks);
    void ApplyValue(Slot& s, float u, float x, int exact, int base);
    void SeqSeek(uint32_t i, double pos, bool callbacks);
    void SeqLoopChange(uint32_t i, int oldLoop, int newLoop, bool callbacks);
    void Rewind(uint32_t i);
    void Fire(uint32_t i, int which);
    void Complete(uint32_t i);
    void KillSlot(uint32_t i);
    void FreeSlot(uint32_t i);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> running_;  // top-level tweens in creation order
};

}  // namespace jam
