/*
 * Turns waypoints into cubic segments plus a table of samples that pairs parameter, accumulated
 * chord length and position. Setters only mark the curve dirty, and the next query runs Build,
 * which refills the mutable caches from const methods. Distance queries look up a parameter in the
 * table and evaluate the segment's polynomial there, whereas ClosestDistance measures against the
 * sampled chords.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam {

namespace {
// Arc-length samples per segment: enough that the chord sum is within 1e-4 of the length of
// board-sized curves.
constexpr int kSamples = 32;
}  // namespace

// At u = 1 the stored waypoint is returned, because summing the coefficients could miss it by
// rounding and leave a small gap where two segments meet.
Vec3 Spline::Segment::At(float u) const {
    if (u >= 1) return end;
    return c0 + (c1 + (c2 + c3 * u) * u) * u;
}

Vec3 Spline::Segment::Derivative(float u) const {
    return c1 + (c2 * 2.f + c3 * (3.f * u)) * u;
}

void Spline::SetWaypoints(std::vector<Vec3> points) {
    if (points.empty()) Log::Warning("Spline on '" + object().name + "' has no waypoints");
    points_ = std::move(points);
    dirty_ = true;
}

void Spline::SetClosed(bool closed) {
    closed_ = closed;
    dirty_ = true;
}

void Spline::SetKind(Kind kind) {
    kind_ = kind;
    dirty_ = true;
}

int Spline::segmentCount() const {
    int n = static_cast<int>(points_.size());
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

void Spline::Build() const {
    if (!dirty_) return;
    dirty_ = false;
    segments_.clear();
    // Each table starts with one entry for the curve's start, so Length can read back() even with
    // no segments.
    sampleT_.assign(1, 0.f);
    sampleD_.assign(1, 0.f);
    sampleP_.assign(1, points_.empty() ? Vec3{} : points_[0]);
    int n = static_cast<int>(points_.size());
    int segs = segmentCount();
    // Open ends get a mirrored neighbour, so the curve leaves the first waypoint heading for
    // the second.
    auto P = [&](int i) -> Vec3 {
        // The second modulo fixes negative indices: with n = 4, i = -1 gives -1, then 3.
        if (closed_) return points_[((i % n) + n) % n];
        if (i < 0) return points_[0] * 2.f - points_[1];
        if (i >= n) return points_[n - 1] * 2.f - points_[n - 2];
        return points_[i];
    };
    // A knot interval is the distance raised to alpha; the halved exponent below makes up for the
    // squared length. Points 4 apart give 16^0.25 = 2, while alpha 0 gives 1.
    float alpha = kind_ == Kind::Centripetal ? 0.5f : 0.f;
    for (int i = 0; i < segs; ++i) {
        Vec3 p0 = P(i - 1), p1 = P(i), p2 = P(i + 1), p3 = P(i + 2);
        float d0 = std::pow((p1 - p0).SqrLength(), alpha * 0.5f);
        float d1 = std::pow((p2 - p1).SqrLength(), alpha * 0.5f);
        float d2 = std::pow((p3 - p2).SqrLength(), alpha * 0.5f);
        // Coincident waypoints give zero knot intervals; borrow a neighbour's.
        if (d1 < 1e-4f) d1 = 1;
        // d1 must be settled first, since both neighbours fall back on it; all three are divisors
        // below.
        if (d0 < 1e-4f) d0 = d1;
        if (d2 < 1e-4f) d2 = d1;
        // Tangents at p1 and p2, scaled by d1 to be per unit of u. With all intervals 1, m1
        // reduces to (p2 - p0) / 2.
        Vec3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
        Vec3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
        Segment s;
        s.c0 = p1;
        s.end = p2;
        // Between coincident waypoints the curve stands still instead of looping away.
        if ((p2 - p1).SqrLength() > 1e-12f) {
            s.c1 = m1;
            s.c2 = p1 * -3.f + p2 * 3.f - m1 * 2.f - m2;
            s.c3 = p1 * 2.f - p2 * 2.f + m1 + m2;
        }
        segments_.push_back(s);
        // Starts at 1 because the previous segment's last sample, or the seed entry, covers u = 0.
        for (int k = 1; k <= kSamples; ++k) {
            float u = static_cast<float>(k) / kSamples;
            Vec3 q = s.At(u);
            sampleT_.push_back(static_cast<float>(i) + u);
            sampleD_.push_back(sampleD_.back() + Vec3::Distance(sampleP_.back(), q));
            sampleP_.push_back(q);
        }
    }
}

float Spline::Length() const {
    Build();
    return sampleD_.back();
}

float Spline::ClampDistance(float d) const {
    float len = Length();
    if (!(len > 0) || !std::isfinite(d)) return 0;
    if (closed_) {
        // fmod keeps the sign of d: with length 10, -3 stays -3 and then becomes 7, while 10
        // becomes 0.
        d = std::fmod(d, len);
        if (d < 0) d += len;
        return d;
    }
    return std::clamp(d, 0.f, len);
}

const Spline::Segment* Spline::SegmentAt(float t, float& u) const {
    Build();
    if (segments_.empty()) return nullptr;
    int segs = static_cast<int>(segments_.size());
    t = std::clamp(t, 0.f, static_cast<float>(segs));
    // The very end belongs to the last segment: with 3 segments, t = 3 gives i = 2 and u = 1.
    int i = std::min(static_cast<int>(t), segs - 1);
    u = t - static_cast<float>(i);
    return &segments_[i];
}

Vec3 Spline::PointAtParameter(float t) const {
    float u;
    const Segment* s = SegmentAt(t, u);
    if (!s) return points_.empty() ? Vec3{} : points_[0];
    return s->At(u);
}

float Spline::ParameterAtDistance(float d) const {
    d = ClampDistance(d);
    Build();
    if (sampleD_.size() < 2) return 0;
    // Finds the first sample strictly beyond d, so k is at least 1 and a run of equal distances is
    // skipped. With distances 0, 2, 5 and d = 3, k is 2 and f is 1/3.
    auto it = std::upper_bound(sampleD_.begin(), sampleD_.end(), d);
    if (it == sampleD_.end()) return sampleT_.back();
    size_t k = static_cast<size_t>(it - sampleD_.begin());
    float span = sampleD_[k] - sampleD_[k - 1];
    float f = span > 0 ? (d - sampleD_[k - 1]) / span : 0;
    return sampleT_[k - 1] + (sampleT_[k] - sampleT_[k - 1]) * f;
}

float Spline::DistanceAtParameter(float t) const {
    Build();
    if (sampleD_.size() < 2) return 0;
    t = std::clamp(t, 0.f, sampleT_.back());
    auto it = std::upper_bound(sampleT_.begin(), sampleT_.end(), t);
    if (it == sampleT_.end()) return sampleD_.back();
    size_t k = static_cast<size_t>(it - sampleT_.begin());
    float f = (t - sampleT_[k - 1]) / (sampleT_[k] - sampleT_[k - 1]);
    return sampleD_[k - 1] + (sampleD_[k] - sampleD_[k - 1]) * f;
}

Vec3 Spline::PointAtDistance(float d) const {
    return PointAtParameter(ParameterAtDistance(d));
}

Vec3 Spline::TangentAtDistance(float d) const {
    float t = ParameterAtDistance(d);
    float u;
    const Segment* s = SegmentAt(t, u);
    if (!s) return Vec3::Forward();
    Vec3 v = s->Derivative(u);
    if (v.SqrLength() > 1e-12f) return v.Normalized();
    // A stationary point (coincident waypoints): use the direction between neighbouring
    // samples instead.
    Vec3 a = PointAtDistance(d - 1e-3f), b = PointAtDistance(d + 1e-3f);
    Vec3 c = b - a;
    return c.SqrLength() > 1e-12f ? c.Normalized() : Vec3::Forward();
}

float Spline::ClosestDistance(Vec3 p) const {
    Build();
    float best = INFINITY, bestD = 0;
    for (size_t k = 1; k < sampleP_.size(); ++k) {
        Vec3 a = sampleP_[k - 1], ab = sampleP_[k] - a;
        float len2 = ab.SqrLength();
        // Projects p onto the chord and clamps to its ends; a zero-length chord uses its start.
        float s = len2 > 0 ? std::clamp(Vec3::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        float dist2 = (a + ab * s - p).SqrLength();
        if (dist2 < best) {
            best = dist2;
            bestD = sampleD_[k - 1] + (sampleD_[k] - sampleD_[k - 1]) * s;
        }
    }
    return bestD;
}

}  // namespace jam
