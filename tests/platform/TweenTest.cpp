/*
 * Drives tweens and sequences through engine frames of chosen length and checks values, callbacks
 * and handle states afterwards. A test creates a tween through Tweens, configures it by chained
 * setters before the first frame, then steps the engine, which does the advancing. Midway values
 * are compared with a tolerance because they depend on where frames fall, while end values are
 * compared exactly. Tweens live in a shared pool, so several tests finish by checking that the
 * number of active ones is back to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/core/Object.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/tween/Tweens.h"

namespace jam {
namespace {

using test::EngineTest;

class TweenTest : public EngineTest {
protected:
    // Objects start without a parent, so their local and world positions agree and tests can set
    // one and read the other.
    Object* Make(Vec3 pos = {}) {
        Object* o = Object::Create("tweened");
        o->transform.localPosition = pos;
        return o;
    }
};

// The callbacks capture this counter's address, so it must outlive the last callback of the tween
// it watches.
struct CallbackCounter {
    int start = 0, update = 0, step = 0, complete = 0;
    template <class H>
    void Watch(H& t) {
        t.OnStart([this] { ++start; })
            .OnUpdate([this] { ++update; })
            .OnStepComplete([this] { ++step; })
            .OnComplete([this] { ++complete; });
    }
};

TEST(EaseTest, EndPointsAreExactAndMidValuesMatchTheCurves) {
    // The loop covers the eases only as long as InOutBounce stays the last enumerator. Inputs
    // outside 0 to 1 must clamp to the end values, and each name must convert back to its ease.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0.f), 0.f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.f) << EaseName(e);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    // The expected values follow from the formulas: InOutQuad at 0.75 is 1 - 2 * 0.25 * 0.25 =
    // 0.875, and InExpo at 0.5 is 2 to the power -5 = 0.03125. The Back and Elastic rows leave the
    // range 0 to 1 on purpose, so results between the end points must not be clamped.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    EXPECT_EQ(EaseFromName("outquad"), std::nullopt);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndValue) {
    // Odd durations and steps, so the last frame overshoots the end by a fraction.
    float x = 0.1f;
    int n = 3;
    Vec2 v2{0.3f, -1.7f};
    Color col{0.2f, 0.4f, 0.6f, 1.f};
    Object* move = Make({0.1f, 0.2f, 0.3f});
    Object* local = Make();
    // The parent's offset of 5 separates local from world space: a LocalMove that drove the world
    // position would miss its local end value by 5.
    local->SetParent(Make({5, 0, 0}), false);
    Object* scale = Make();
    Object* rot = Make();
    Object* axis = Make({1, 2, 3});
    Tweens::Move(move, {1.234567f, -7.654321f, 3.3333333f}, 0.37f).SetEase(Ease::InOutElastic);
    Tweens::LocalMove(local, {0.7f, 0.1f, -0.3f}, 0.53f).SetEase(Ease::OutBounce);
    Tweens::Scale(scale, 2.71828f, 0.41f).SetEase(Ease::OutBack);
    Tweens::Rotate(rot, {10, 123.4f, 5}, 0.29f).SetEase(Ease::InOutSine);
    // Only y is driven, so x and z must keep their 1 and 3.
    Tweens::MoveY(axis, 9.87654f, 0.31f);
    Tweens::To(
        std::function<float()>([&] { return x; }), [&](float v) { x = v; }, 0.7777777f, 0.33f);
    Tweens::To<int>([&] { return n; }, [&](int v) { n = v; }, 40, 0.5f);
    Tweens::To<Vec2>([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{1.1f, 2.2f}, 0.23f);
    Tweens::To<Color>([&] { return col; }, [&](Color c) { col = c; }, Color{0.9f, 0.1f, 0.3f, 0.5f},
                      0.47f);
    // 60 steps of 0.013 make 0.78 seconds, longer than the longest duration of 0.53. The exact
    // comparisons below hold only if the last frame writes the end value itself instead of an
    // interpolated one.
    for (int i = 0; i < 60; ++i) Step(1, 0.013f);
    EXPECT_EQ(move->transform.position(), Vec3(1.234567f, -7.654321f, 3.3333333f));
    EXPECT_EQ(local->transform.localPosition, Vec3(0.7f, 0.1f, -0.3f));
    EXPECT_EQ(scale->transform.localScale, Vec3(2.71828f, 2.71828f, 2.71828f));
    EXPECT_EQ(rot->transform.rotation(), Quat::Euler({10, 123.4f, 5}));
    EXPECT_EQ(axis->transform.position(), Vec3(1, 9.87654f, 3));
    EXPECT_EQ(x, 0.7777777f);
    EXPECT_EQ(n, 40);
    EXPECT_EQ(v2, Vec2(1.1f, 2.2f));
    EXPECT_EQ(col, Color(0.9f, 0.1f, 0.3f, 0.5f));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, MidwayValuesFollowTheEase) {
    Object* a = Make();
    Object* b = Make();
    Tweens::MoveX(a, 10, 1).SetEase(Ease::Linear);
    Tweens::MoveX(b, 10, 1);  // default OutQuad
    StepSeconds(0.5);
    // Halfway in time, Linear gives 5, while OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the way, or
    // 7.5.
    EXPECT_NEAR(a->transform.position().x, 5.f, 1e-3f);
    EXPECT_NEAR(b->transform.position().x, 7.5f, 1e-3f);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    Object* o = Make({1, 0, 0});
    CallbackCounter c;
    Tween t = Tweens::Move(o, {1, 0, 10}, 4).SetSpeedBased().SetEase(Ease::Linear);
    c.Watch(t);
    EXPECT_EQ(t.Duration(), 4.f);  // the speed, until it starts
    Step();
    // The distance is known only once the start value is read, so the duration is settled on the
    // first frame: 10 units at 4 per second take 2.5 seconds.
    EXPECT_FLOAT_EQ(t.Duration(), 2.5f);
    StepSeconds(2.4);
    EXPECT_EQ(c.complete, 0);
    // One frame plus 2.4 seconds at speed 4 is a little under 9.7, and the tolerance allows for
    // that frame.
    EXPECT_NEAR(o->transform.position().z, 9.6f, 0.1f);
    StepSeconds(0.2);
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(o->transform.position(), Vec3(1, 0, 10));
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenItEnds) {
    Object* o = Make();
    CallbackCounter c;
    Tween t = Tweens::MoveX(o, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    c.Watch(t);
    StepSeconds(0.25);
    EXPECT_EQ(o->transform.position().x, 0.f);
    EXPECT_EQ(c.start, 0);
    o->transform.localPosition += Vec3{6, 0, 0};  // moved by someone else during the delay
    // 0.25 + 0.3 passes the delay of 0.5, so the start value of 6 is read here, including the
    // shift made while waiting.
    StepSeconds(0.3);
    EXPECT_EQ(c.start, 1);
    StepSeconds(0.45);  // about halfway from 6 to 10
    EXPECT_NEAR(o->transform.position().x, 8.f, 0.15f);
    StepSeconds(0.6);
    EXPECT_EQ(o->transform.position().x, 10.f);
    EXPECT_EQ(c.complete, 1);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeAndCountSay) {
    // A yoyo with an even count ends back at its start of 1, with an odd count at 4. Incremental
    // adds the distance of 3 in each loop: 4, 7, 10.
    struct Case {
        int loops;
        LoopType type;
        float end;
    } cases[] = {
        {2, LoopType::Yoyo, 1.f},         {3, LoopType::Yoyo, 4.f}, {3, LoopType::Restart, 4.f},
        {3, LoopType::Incremental, 10.f}, {1, LoopType::Yoyo, 4.f},
    };
    for (const auto& k : cases) {
        Object* o = Make({1, 0, 0});
        CallbackCounter c;
        Tween t = Tweens::MoveX(o, 4, 0.3f).SetLoops(k.loops, k.type).SetEase(Ease::InOutCubic);
        c.Watch(t);
        // The step of 0.0137 does not divide the loop time of 0.3, so loop ends fall inside
        // frames. The 1.37 seconds in total cover even three loops, which take 0.9.
        for (int i = 0; i < 100; ++i) Step(1, 0.0137f);
        EXPECT_EQ(o->transform.position().x, k.end) << k.loops << " loops of type " << int(k.type);
        EXPECT_EQ(c.step, k.loops);
        EXPECT_EQ(c.complete, 1);
        // Looping must not fire OnStart again, while OnStepComplete fires once per loop, the last
        // one included.
        EXPECT_EQ(c.start, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoTurnsAroundAtTheEnd) {
    Object* o = Make();
    Tween t = Tweens::MoveX(o, 2, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    // Half a second out and a quarter back leaves it at the middle, 1, with one loop completed.
    StepSeconds(0.75);
    EXPECT_NEAR(o->transform.position().x, 1.f, 0.05f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    StepSeconds(5);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
}

TEST_F(TweenTest, KilledTweenFiresNothingAndStaysWhereItWas) {
    Object* o = Make();
    CallbackCounter c;
    Tween t = Tweens::MoveX(o, 10, 1);
    c.Watch(t);
    StepSeconds(0.5);
    float x = o->transform.position().x;
    int updates = c.update;
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    // A further second would have finished the tween, so position and counts staying put show that
    // the kill took effect.
    StepSeconds(1);
    EXPECT_EQ(o->transform.position().x, x);
    EXPECT_EQ(c.update, updates);
    EXPECT_EQ(c.complete, 0);
    EXPECT_EQ(c.step, 0);

    // Killed from inside its own update: no later callback either.
    CallbackCounter d;
    Tween u = Tweens::MoveY(o, 5, 1);
    d.Watch(u);
    // This replaces the update callback set by Watch rather than adding to it: with both running,
    // the first frame alone would count 2 instead of the expected 1.
    u.OnUpdate([&] {
        ++d.update;
        u.Kill();
    });
    StepSeconds(2);
    EXPECT_EQ(d.update, 1);
    EXPECT_EQ(d.complete, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    Object* o = Make();
    CallbackCounter c;
    // With an odd number of yoyo loops the final value is the target. An even number would end
    // back at the start.
    Tween t = Tweens::Move(o, {3, 4, 5}, 1).SetLoops(3, LoopType::Yoyo);
    c.Watch(t);
    StepSeconds(0.2);
    t.Kill(true);
    EXPECT_EQ(o->transform.position(), Vec3(3, 4, 5));
    EXPECT_EQ(c.complete, 1);
    EXPECT_FALSE(t.IsActive());
    // The handle has ended, so this must do nothing. A second completion would raise the count to
    // 2.
    t.Complete();
    StepSeconds(1);
    EXPECT_EQ(c.complete, 1);

    // Not yet started (still in its delay): start values are read, then it lands on the end.
    Object* p = Make({1, 1, 1});
    CallbackCounter d;
    Tween u = Tweens::Scale(p, 3, 1).SetDelay(5).SetRelative();
    d.Watch(u);
    Step();
    // Completing by target skips the rest of the 5 second delay but still fires OnStart before the
    // end. Relative to the scale of 1, the 3 gives 4 on each axis.
    Tweens::Kill(p, true);
    EXPECT_EQ(p->transform.localScale, Vec3(4, 4, 4));
    EXPECT_EQ(d.start, 1);
    EXPECT_EQ(d.complete, 1);
}

TEST_F(TweenTest, HandleOfAnEndedTweenStaysInactiveWhenItsSlotIsReused) {
    Object* o = Make();
    Tween old = Tweens::MoveX(o, 1, 0.1f);
    StepSeconds(0.2);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = Tweens::MoveX(o, 5, 1);
    EXPECT_EQ(fresh.ref().slot, old.ref().slot);  // the pool reuses the slot
    // Both handles name the same slot, so a stale one must be recognised by more than the slot
    // number. Otherwise this kill would hit the new tween.
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old.IsActive());
    // A default handle refers to no tween, and calls on it must be harmless.
    Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Object* o = Make();
    Tween t = Tweens::MoveX(o, 10, 1).SetEase(Ease::Linear);
    StepSeconds(0.3);
    t.Pause();
    float x = o->transform.position().x;
    StepSeconds(1);
    EXPECT_EQ(o->transform.position().x, x);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    // The paused second does not count: 0.3 before and 0.8 after make 1.1, just past the duration
    // of 1.
    StepSeconds(0.8);
    EXPECT_EQ(o->transform.position().x, 10.f);
}

TEST_F(TweenTest, JumpPeaksHalfwayAndLandsExactly) {
    Object* o = Make({0, 1, 0});
    Tweens::Jump(o, {4, 1, 2}, 3, 1, 1).SetEase(Ease::Linear);
    StepSeconds(0.5);
    // The height of 3 is added to the starting y of 1, giving a peak of 4 when x is halfway.
    EXPECT_NEAR(o->transform.position().y, 4.f, 1e-3f);
    EXPECT_NEAR(o->transform.position().x, 2.f, 1e-3f);
    StepSeconds(0.6);
    EXPECT_EQ(o->transform.position(), Vec3(4, 1, 2));

    // Two hops touch down in the middle.
    Object* p = Make();
    Tweens::LocalJump(p, {2, 0, 0}, 1, 2, 1);
    float lowestMid = 10, highest = 0;
    for (int i = 0; i < 66; ++i) {
        Step();
        float y = p->transform.localPosition.y;
        highest = std::max(highest, y);
        // The hops meet after half a second, around frame 30, so just the frames close to it are
        // searched for the low point. The default ease would reach its halfway value by about
        // frame 18, so this also shows that the hops keep to plain time.
        if (i > 25 && i < 35) lowestMid = std::min(lowestMid, y);
    }
    EXPECT_NEAR(lowestMid, 0.f, 0.02f);
    EXPECT_NEAR(highest, 1.f, 0.01f);
    EXPECT_EQ(p->transform.localPosition, Vec3(2, 0, 0));
}

TEST_F(TweenTest, PunchSwingsOutAndReturnsExactlyToTheStart) {
    struct Case {
        float elasticity;
        bool swingsBack;
    } cases[] = {{1.f, true}, {0.f, false}};
    // Elasticity decides whether the swing crosses the start to the other side: at 1 it must do so
    // clearly, at 0 it may only come back from the punched side.
    for (const auto& k : cases) {
        Object* o = Make({1, 2, 3});
        Tweens::PunchPosition(o, {2, 0, 0}, 1, 5, k.elasticity);
        float most = 0, least = 0;
        for (int i = 0; i < 70; ++i) {
            Step();
            // Offsets are measured from the starting x of 1, so the punch of 2 is also the upper
            // bound for them.
            float dx = o->transform.localPosition.x - 1;
            most = std::max(most, dx);
            least = std::min(least, dx);
            EXPECT_EQ(o->transform.localPosition.y, 2.f);
        }
        EXPECT_GT(most, 1.9f);
        EXPECT_LE(most, 2.f + 1e-5f);
        if (k.swingsBack)
            EXPECT_LT(least, -0.5f);
        else
            EXPECT_GE(least, -1e-5f);
        EXPECT_EQ(o->transform.localPosition, Vec3(1, 2, 3));
    }
    Object* s = Make();
    s->transform.localScale = {2, 2, 2};
    Object* r = Make();
    r->transform.localRotation = Quat::Euler({0, 30, 0});
    Quat q0 = r->transform.localRotation;
    Tweens::PunchScale(s, {0.5f, 0.5f, 0.5f}, 0.4f);
    Tweens::PunchRotation(r, {0, 0, 45}, 0.4f);
    StepSeconds(0.2);
    // Checked in mid-flight, since a punch that did nothing would also pass the exact return
    // below.
    EXPECT_NE(s->transform.localScale, Vec3(2, 2, 2));
    EXPECT_NE(r->transform.localRotation, q0);
    StepSeconds(0.3);
    EXPECT_EQ(s->transform.localScale, Vec3(2, 2, 2));
    EXPECT_EQ(r->transform.localRotation, q0);
}

// The 40 frames last about 0.67 seconds against a shake of 0.5, so the path ends with frames at
// rest. It is returned as plain positions, which remain usable after the engine is restarted.
std::vector<Vec3> ShakePath(Engine& e, Object* o) {
    Tweens::ShakePosition(o, 0.5f, Vec3{1, 0, 0.5f}, 20);
    std::vector<Vec3> path;
    for (int i = 0; i < 40; ++i) {
        e.Step(1.f / 60.f);
        path.push_back(o->transform.localPosition);
    }
    return path;
}

TEST_F(TweenTest, ShakeStaysInItsStrengthEndsAtTheStartAndFollowsTheSeed) {
    Object* o = Make({3, 4, 5});
    std::vector<Vec3> first = ShakePath(engine(), o);
    float maxX = 0;
    // Leaving out the last 10 of 40 frames keeps the bounds to the half second of shaking. The sum
    // on the left avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 10 < first.size(); ++i) {
        Vec3 d = first[i] - Vec3(3, 4, 5);
        maxX = std::max(maxX, std::fabs(d.x));
        EXPECT_LE(std::fabs(d.x), 1.f + 1e-5f);
        EXPECT_LE(std::fabs(d.z), 0.5f + 1e-5f);
        EXPECT_EQ(d.y, 0.f);  // no strength on y
    }
    // Guards against a shake that hardly moves, which would pass all the upper bounds.
    EXPECT_GT(maxX, 0.3f);
    EXPECT_EQ(first.back(), Vec3(3, 4, 5));

    Restart();  // same seed: the same shake
    Object* p = Object::Create("again");
    p->transform.localPosition = {3, 4, 5};
    EXPECT_EQ(ShakePath(engine(), p), first);

    Object* r = Make();
    Object* s = Make();
    Tweens::ShakeRotation(r, 0.3f);
    Tweens::ShakeScale(s, 0.3f, 0.2f);
    StepSeconds(0.15);
    EXPECT_NE(r->transform.localRotation, Quat());
    StepSeconds(0.2);
    EXPECT_EQ(r->transform.localRotation, Quat());
    EXPECT_EQ(s->transform.localScale, Vec3(1, 1, 1));
}

// Total yaw turned, summed frame by frame.
float TurnedYaw(Engine& e, Object* o, float seconds) {
    // Whole turns cannot be read from the final orientation, so signed differences between frames
    // are added up. This works while a frame turns less than half a circle: 720 degrees in a
    // second is 12 per frame.
    float total = 0;
    Vec3 fwd = o->transform.forward();
    // The two extra frames let the tween finish even if rounding leaves it just short.
    for (int i = 0; i < static_cast<int>(seconds * 60) + 2; ++i) {
        e.Step(1.f / 60.f);
        Vec3 f = o->transform.forward();
        float a0 = std::atan2(fwd.x, fwd.z), a1 = std::atan2(f.x, f.z);
        total += Mathf::DeltaAngle(a0 * 57.29578f, a1 * 57.29578f);
        fwd = f;
    }
    return total;
}

TEST_F(TweenTest, RotateTakesTheShortWayOrTheExactEulerDelta) {
    Object* spin = Make();
    // A turn of 720 degrees ends facing the way it began, so only the summed yaw proves that both
    // turns were made.
    Tweens::LocalRotate(spin, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    EXPECT_NEAR(TurnedYaw(engine(), spin, 1), 720.f, 0.5f);
    EXPECT_EQ(spin->transform.localRotation, Quat::Euler({0, 720, 0}));

    Object* shortWay = Make();
    // In the default mode a yaw of 270 is reached the short way, by turning 90 degrees backwards.
    Tweens::Rotate(shortWay, {0, 270, 0}, 1);
    EXPECT_NEAR(TurnedYaw(engine(), shortWay, 1), -90.f, 0.5f);

    Object* rel = Make();
    rel->transform.localRotation = Quat::Euler({0, 90, 0});
    Tweens::LocalRotate(rel, {0, -450, 0}, 1, RotateMode::FastBeyond360).SetRelative();
    EXPECT_NEAR(TurnedYaw(engine(), rel, 1), -450.f, 0.5f);
}

TEST_F(TweenTest, SequenceOrdersAppendJoinInsertIntervalAndCallbacks) {
    Object* o = Make();
    std::vector<std::string> events;
    auto at = [&](const std::string& what) {
        // The label is captured by value because the callback runs long after the argument is
        // gone. The list is captured by reference and must outlive the sequence.
        return [&events, what, this] {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s@%.2f", what.c_str(), engine().time());
            events.push_back(buf);
        };
    };
    float xAtB = -1;
    // Append starts at the current end, Join at the start of the last appended tween, and Insert
    // at a given time. The moves fill 0 to 2, the interval runs to 2.5, and the prepended 0.25
    // shifts everything, inserted items too: the insert at 0.5 is due at 0.75 and the total is
    // 2.75.
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::MoveX(o, 1, 1).OnStart(at("a")).OnComplete(at("a.end")))
        .Append(Tweens::MoveX(o, 3, 1).OnStart([&, b = at("b")] {
            b();
            xAtB = o->transform.position().x;  // the first move has landed
        }))
        .Join(Tweens::Scale(o, 2, 0.5f).OnStart(at("joined")))
        .Insert(0.5f, Tweens::MoveZ(o, 7, 0.25f).OnStart(at("inserted")))
        .AppendInterval(0.5f)
        .AppendCallback(at("callback"))
        .InsertCallback(1.5f, at("inserted.callback"))
        .PrependInterval(0.25f)
        .OnComplete(at("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.75f);
    Step(150, 0.02f);  // events land on the first frame at or past their time
    // With steps of 0.02 an event due at 0.25 shows at 0.26. Events that share a frame keep their
    // order, so the first move completes before the second one starts.
    EXPECT_EQ(events, (std::vector<std::string>{"a@0.26", "inserted@0.76", "a.end@1.26", "b@1.26",
                                                "joined@1.26", "inserted.callback@1.76",
                                                "callback@2.76", "done@2.76"}));
    EXPECT_EQ(xAtB, 1.f);
    EXPECT_EQ(o->transform.position(), Vec3(3, 0, 7));
    EXPECT_EQ(o->transform.localScale, Vec3(2, 2, 2));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, OneHugeStepPlaysTheWholeSequenceInOrder) {
    Object* o = Make();
    std::vector<std::string> events;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::MoveX(o, 2, 0.5f))
        .AppendCallback([&] { events.push_back("x=" + std::to_string(o->transform.position().x)); })
        .Append(Tweens::MoveX(o, 5, 0.5f).SetRelative())  // relative to where the first ended
        .InsertCallback(0.75f, [&] { events.push_back("mid"); })
        .AppendCallback([&] { events.push_back("end"); });
    // A single frame spans the whole second of timeline, so each part has to be finished before
    // the next starts. The relative move reads its start after the first has landed on 2, which
    // gives 7.
    Step(1, 30.f);
    EXPECT_EQ(events, (std::vector<std::string>{"x=2.000000", "mid", "end"}));
    EXPECT_EQ(o->transform.position().x, 7.f);
    // The sequence is over, so another long frame must add no events.
    Step(1, 30.f);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TweenTest, NestedSequencePlaysInsideItsParent) {
    Object* o = Make();
    std::vector<std::string> events;
    Sequence inner = Tweens::Sequence();
    inner.Append(Tweens::MoveX(o, 2, 0.2f))
        .AppendCallback([&] { events.push_back("inner"); })
        .Append(Tweens::MoveX(o, 1, 0.2f).SetRelative());
    Sequence outer = Tweens::Sequence();
    outer.Append(Tweens::MoveZ(o, 1, 0.3f))
        .Append(inner)
        .AppendCallback([&] { events.push_back("outer"); })
        .SetDelay(0.1f);
    // The length is 0.3 plus the inner 0.4. The delay of 0.1 is not part of it, but it does shift
    // the due times, so the outer callback comes at 0.8.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.7f);
    StepSeconds(0.55);  // the inner callback is due at 0.1 + 0.3 + 0.2
    EXPECT_TRUE(events.empty());
    StepSeconds(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"inner"});
    StepSeconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(o->transform.position(), Vec3(3, 0, 1));
    // The inner handle ends along with its parent.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayTheTimeline) {
    Object* o = Make();
    int ticks = 0, done = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::MoveX(o, 1, 0.2f))
        .Append(Tweens::MoveX(o, 3, 0.2f))
        .InsertCallback(0.1f, [&] { ++ticks; })
        .SetLoops(3)
        .OnComplete([&] { ++done; });
    std::vector<float> seen;
    // 130 steps of 0.011 make 1.43 seconds, past the three loops of 0.4 each.
    for (int i = 0; i < 130; ++i) {
        Step(1, 0.011f);
        seen.push_back(o->transform.position().x);
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o->transform.position().x, 3.f);
    int restarts = 0;
    // Within a loop x only rises, so a drop of more than 1 marks a jump back to the start. Three
    // loops have two such jumps.
    for (size_t i = 1; i < seen.size(); ++i)
        if (seen[i] < seen[i - 1] - 1.f) ++restarts;
    EXPECT_EQ(restarts, 2);

    Object* p = Make();
    Sequence y = Tweens::Sequence();
    y.Append(Tweens::MoveX(p, 1, 0.2f))
        .Append(Tweens::MoveX(p, 3, 0.2f))
        .SetLoops(2, LoopType::Yoyo);
    StepSeconds(0.6);
    // 0.6 seconds is 0.2 into the return trip. The timeline plays backwards, so the second move
    // has just been undone and x is near 1 again.
    EXPECT_NEAR(p->transform.position().x, 1.f, 0.2f);  // on its way back
    StepSeconds(0.3);
    EXPECT_EQ(p->transform.position().x, 0.f);
}

TEST_F(TweenTest, KillingASequenceKillsItsTweens) {
    Object* o = Make();
    CallbackCounter c;
    Tween child = Tweens::MoveX(o, 5, 1);
    c.Watch(child);
    Sequence s = Tweens::Sequence();
    s.Append(child).AppendCallback([&] { ++c.complete; });
    StepSeconds(0.5);
    EXPECT_TRUE(child.IsActive());
    // The call is refused with a log message and the child goes on. Only killing the sequence ends
    // it, and then without firing its completion or the callback appended after it.
    child.Kill();  // nested: only its sequence controls it
    EXPECT_TRUE(log_.Contains("through its sequence"));
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    float x = o->transform.position().x;
    StepSeconds(1);
    EXPECT_EQ(o->transform.position().x, x);
    EXPECT_EQ(c.complete, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensDieSilentlyWithTheirObject) {
    Object* o = Make();
    Object* other = Make();
    auto* comp = other->AddComponent<Component>();
    CallbackCounter c;
    // Covers the ways a tween can depend on an object: as the thing it moves, as an explicit
    // target of a plain value or delayed call, through a component, while paused, and as part of a
    // sequence.
    float value = 0;
    Tween move = Tweens::Move(o, {9, 9, 9}, 1);
    Tween paused = Tweens::Scale(o, 2, 1).Pause();
    Tween val = Tweens::Float(0, 1, 1, [&](float v) { value = v; }).SetTarget(o);
    Tween call = Tweens::DelayedCall(0.5f, [&] { ++c.complete; }).SetTarget(comp);
    c.Watch(move);
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::MoveX(o, 3, 0.2f)).Join(Tweens::MoveX(other, 4, 0.3f));
    EXPECT_TRUE(Tweens::IsTweening(o));
    StepSeconds(0.1);
    Object::Destroy(o);
    Object::Destroy(comp);
    Step();  // the destroy takes effect at the end of this frame
    // Taken after the frame in which the destroy takes effect, since the tweens may still update
    // during that frame.
    float v = value;
    int updates = c.update;
    StepSeconds(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(val.IsActive());
    EXPECT_FALSE(paused.IsActive());
    // By now the sequence has finished too. It lost the move of the destroyed object but still
    // brought the other one to 4.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(value, v);
    EXPECT_EQ(c.update, updates);
    EXPECT_EQ(c.complete, 0);
    EXPECT_EQ(other->transform.position().x, 4.f);  // the sequence went on without it
}

TEST_F(TweenTest, KillByTargetAndByIdReachOnlyTheirTweens) {
    Object* a = Make();
    Object* b = Make();
    Tween ta1 = Tweens::MoveX(a, 1, 1);
    Tween ta2 = Tweens::Scale(a, 2, 1);
    Tween tb = Tweens::MoveX(b, 1, 1).SetId("hud");
    Tween tv = Tweens::Float(0, 1, 1, [](float) {}).SetId("hud");
    EXPECT_EQ(Tweens::ActiveCount(), 4);
    Tweens::Kill(a);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    // An id reaches tweens whatever their target, including the value tween that has none, and the
    // return value is the number killed.
    EXPECT_EQ(Tweens::KillById("hud"), 2);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FALSE(tv.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RealtimeTweenRunsWhileTimeIsStopped) {
    Object* a = Make();
    Object* b = Make();
    engine().SetTimeScale(0);
    Tweens::MoveX(a, 1, 0.5f);
    Tweens::MoveX(b, 1, 0.5f).SetRealtime();
    int called = 0;
    // SetUpdate(true) has to take the call off scaled time just as SetRealtime does for the tween,
    // or it would never come due at a time scale of 0.
    Tweens::DelayedCall(0.25f, [&] { ++called; }).SetUpdate(true);
    StepSeconds(1);
    EXPECT_EQ(a->transform.position().x, 0.f);
    EXPECT_EQ(b->transform.position().x, 1.f);
    EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, CallbacksMayCreateManyTweens) {
    // The pool grows while a callback runs; the running callback must not move.
    Object* o = Make();
    std::vector<Object*> spawned;
    // 200 tweens are started from a single callback to force the pool to grow while that callback
    // is still running.
    for (int i = 0; i < 200; ++i) spawned.push_back(Make());
    int completes = 0;
    std::string marker(64, 'x');  // captured state that would be lost if the callback moved
    Tweens::MoveX(o, 1, 0.1f).OnComplete([&, marker] {
        for (Object* s : spawned) Tweens::MoveY(s, 2, 0.1f).OnComplete([&] { ++completes; });
        // Read after the tweens were created, so a callback whose storage had moved meanwhile
        // would find its captured copy damaged.
        EXPECT_EQ(marker, std::string(64, 'x'));
    });
    StepSeconds(0.5);
    EXPECT_EQ(completes, 200);
    EXPECT_EQ(spawned.back()->transform.position().y, 2.f);
}

TEST_F(TweenTest, FadeChangesOnlyAlphaAndIncrementalLoopsAddUp) {
    Color c{0.1f, 0.2f, 0.3f, 1.f};
    Tweens::Fade([&] { return c; }, [&](Color v) { c = v; }, 0.25f, 0.5f);
    StepSeconds(0.2);
    // Fading reads the colour afresh and replaces just its alpha, so this change must survive.
    // Writing back a colour remembered from the start would undo it.
    c.r = 0.9f;  // changed elsewhere while fading
    StepSeconds(0.4);
    EXPECT_EQ(c, Color(0.9f, 0.2f, 0.3f, 0.25f));

    int score = 0;
    Tweens::To<int>([&] { return score; }, [&](int v) { score = v; }, 10, 0.1f)
        .SetLoops(3, LoopType::Incremental);
    StepSeconds(0.5);
    // Each loop starts where the last one ended: 10, 20, 30.
    EXPECT_EQ(score, 30);
}

TEST_F(TweenTest, BadInputLogsAndGivesAnInactiveHandle) {
    Tween t = Tweens::Move(nullptr, {1, 1, 1}, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log_.Contains("no target object"));
    Object* o = Make();
    Tween played = Tweens::MoveX(o, 1, 1);
    Step();
    Sequence s = Tweens::Sequence();
    // A refused append leaves the sequence empty, with a duration of 0, and the tween goes on
    // playing on its own.
    s.Append(played);  // already playing: refused
    EXPECT_TRUE(log_.Contains("already playing"));
    EXPECT_EQ(s.Duration(), 0.f);
    EXPECT_TRUE(played.IsPlaying());
}

}  // namespace
}  // namespace jam
