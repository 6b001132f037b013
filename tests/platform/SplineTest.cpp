/*
 * Builds splines from waypoint lists in a test engine and checks the ways of addressing a curve
 * against each other: by distance along it, by parameter counted in waypoints, and by nearest
 * point to a place in space. The follower tests then let engine frames advance a distance and
 * compare the object's pose with what the spline answers for that distance. Values that must be
 * clamped or fallback results are compared with a tolerance of 0, curve positions with a small
 * one.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

namespace jam {
namespace {

using test::EngineTest;

class SplineTest : public EngineTest {
protected:
    // The component belongs to the object created here, so the tests hold a plain pointer and
    // never delete it.
    Spline* Make(std::vector<Vec3> pts, bool closed = false,
                 Spline::Kind kind = Spline::Kind::Centripetal) {
        auto* s = Object::Create("path")->AddComponent<Spline>();
        s->SetKind(kind);
        s->SetClosed(closed);
        s->SetWaypoints(std::move(pts));
        return s;
    }
};

// An eps of 0 demands exact equality, since EXPECT_NEAR accepts a difference equal to its bound.
void ExpectNear(Vec3 a, Vec3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(SplineTest, StraightLineHasItsOwnLengthWithUnevenWaypointsInBothKinds) {
    for (auto kind : {Spline::Kind::Centripetal, Spline::Kind::Uniform}) {
        // The segments are 1, 6 and 3 long, so parameter and distance drift apart. Distance 4 lies
        // halfway along the second segment, near parameter 1.5, while simply scaling 4/10 over
        // three segments would give 1.2 and a wrong point.
        Spline* s = Make({{0, 0, 0}, {1, 0, 0}, {7, 0, 0}, {10, 0, 0}}, false, kind);
        EXPECT_NEAR(s->Length(), 10.f, 1e-3f);
        ExpectNear(s->PointAtDistance(4), {4, 0, 0}, 2e-3f, "at 4");
        ExpectNear(s->PointAtDistance(-3), {0, 0, 0}, 1e-5f, "clamped to the start");
        ExpectNear(s->PointAtDistance(99), {10, 0, 0}, 0, "clamped to the end, exactly");
        ExpectNear(s->TangentAtDistance(5), {1, 0, 0}, 1e-4f, "tangent");
        EXPECT_NEAR(s->ClosestDistance({6, 0, 3}), 6.f, 2e-3f);
        ExpectNear(s->ClosestPoint({-5, 0, 1}), {0, 0, 0}, 1e-4f, "before the start");
    }
}

TEST_F(SplineTest, CurvedAndClosedSplinesPassThroughTheirWaypoints) {
    // A closed square loop: the curve bulges outside the square, so it is longer than 16.
    Spline* s = Make({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
    EXPECT_EQ(s->segmentCount(), 4);
    EXPECT_GT(s->Length(), 16.f);
    // For scale, the circle through the four corners has a circumference of about 17.8, between
    // the bounds of 16 and 20.8.
    EXPECT_LT(s->Length(), 16.f * 1.3f);
    for (int i = 0; i < 4; ++i)
        ExpectNear(s->PointAtParameter(static_cast<float>(i)), s->waypoints()[i], 1e-4f, "knot");
    // Parameter 1 is the second waypoint, {4, 0, 0}. The distance to it, added to one whole length
    // forwards or backwards, must come back to that same corner on a closed curve.
    float quarter = s->DistanceAtParameter(1);
    EXPECT_NEAR(s->ParameterAtDistance(quarter), 1.f, 1e-4f);
    ExpectNear(s->PointAtDistance(s->Length() + quarter), {4, 0, 0}, 1e-3f, "wraps");
    ExpectNear(s->PointAtDistance(-s->Length() + quarter), {4, 0, 0}, 1e-3f, "wraps backwards");
    // The point of the curve nearest to an outside point lies on the curve, near that side.
    Vec3 q = s->ClosestPoint({2, 0, -3});
    // The loop is symmetric about x = 2, so the nearest point is the middle of the near side, and
    // the outward bulge puts it at a negative z.
    EXPECT_NEAR(q.x, 2.f, 0.05f);
    EXPECT_LT(q.z, 0.f);
    EXPECT_NEAR(Vec3::Distance(s->PointAtDistance(s->ClosestDistance({2, 0, -3})), q), 0.f, 1e-5f);
    // Coincident waypoints give a finite curve with a usable tangent.
    Spline* d = Make({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}});
    // The first segment has no length, so all 5 units come from the second, and the tangent at
    // distance 0 has to be taken from there too.
    EXPECT_NEAR(d->Length(), 5.f, 1e-3f);
    ExpectNear(d->TangentAtDistance(0), {0, 0, 1}, 1e-3f, "tangent at a doubled waypoint");
}

TEST_F(SplineTest, DegenerateSplinesAnswerSafely) {
    Spline* one = Make({{3, 0, 2}});
    EXPECT_EQ(one->Length(), 0.f);
    ExpectNear(one->PointAtDistance(5), {3, 0, 2}, 0, "single waypoint");
    ExpectNear(one->TangentAtDistance(0), {0, 0, 1}, 0, "forward");
    Spline* none = Make({});
    EXPECT_TRUE(log_.Contains("has no waypoints"));
    ExpectNear(none->PointAtDistance(1), {0, 0, 0}, 0, "empty");
    EXPECT_EQ(none->ClosestDistance({1, 1, 1}), 0.f);
}

TEST_F(SplineTest, FollowerTravelsPlacesOrientsAndEndsOnce) {
    Spline* s = Make({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    Object* car = Object::Create("car");
    auto* f = car->AddComponent<SplineFollower>();
    f->spline = s;
    f->speed = 6;
    int ends = 0;
    f->onEnd += [&] { ++ends; };
    Step(60);  // one second
    EXPECT_NEAR(f->distance(), 6.f, 1e-3f);
    ExpectNear(car->transform.position(), {0, 0, 6}, 2e-3f, "placed");
    ExpectNear(car->transform.forward(), {0, 0, 1}, 1e-4f, "faces along the path");
    // Two seconds at speed 6 would be 12, past the length of 10, so the distance stops at the end
    // and the ratio is exactly 1.
    Step(60);
    EXPECT_EQ(f->CompletionRatio(), 1.f);
    EXPECT_EQ(ends, 1);
    Step(30);
    EXPECT_EQ(ends, 1) << "fires once";
    f->SetDistance(9);
    ExpectNear(car->transform.position(), {0, 0, 9}, 2e-3f, "placed at once");
    // Half a second from 9 adds 3 units and reaches the end again. Moving back with SetDistance is
    // what allows a second onEnd.
    Step(30);
    EXPECT_EQ(ends, 2) << "ends again after leaving the end";

    f->loop = true;
    f->SetDistance(8);
    // From 8, one second leads to 14, which wraps to 4 on a path of 10. Passing the end while
    // looping also fires onEnd, hence the third count.
    Step(60);
    EXPECT_NEAR(f->distance(), 4.f, 1e-3f) << "wrapped round";
    EXPECT_EQ(ends, 3);
}

// With an anchor behind its origin the object leads its distance: round a bend its anchor
// stays on the curve and it points along the tangent there.
TEST_F(SplineTest, AFollowersAnchorRidesOnTheCurve) {
    Spline* s = Make({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    auto* f = Object::Create("car")->AddComponent<SplineFollower>();
    f->spline = s;
    f->anchor = {0, 0, -3};
    // Near the start, in the bend and near the end. At the last distance the object's origin, 3
    // units ahead of its anchor, lies beyond the end of the curve, yet the anchor must still sit
    // on it.
    for (float d : {1.f, s->Length() * 0.5f, s->Length() - 1}) {
        f->SetDistance(d);
        const Transform& t = f->transform();
        ExpectNear(t.TransformPoint(f->anchor), s->PointAtDistance(d), 1e-3f, "anchor on curve");
        ExpectNear(t.forward(), s->TangentAtDistance(d), 1e-4f, "along the tangent");
        ExpectNear(f->PositionAt(d), t.position(), 1e-4f, "PositionAt says where");
    }
}

}  // namespace
}  // namespace jam
