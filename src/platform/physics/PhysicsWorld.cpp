/*
 * Answers ray and overlap queries over the registered colliders and sends them trigger enter, stay
 * and exit events. Colliders sit in reusable slots; a uniform x/z grid lists the slots near each
 * cell, while big_ and moved_ hold those tested outside it. A query refreshes stale shapes,
 * rebuilds the grid if it is marked dirty, gathers candidate slots, then filters and tests each
 * one exactly. The physics phase uses the same grid to find the current trigger pairs and compares
 * them with pairs_. Since slots are reused, ids settle identity and order: equal distances,
 * overlap results and trigger pairs go by ascending id.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace jam {

namespace {
// A ray whose x or z direction component is below this counts as parallel to that axis's cell
// borders, which avoids dividing by nearly zero.
constexpr float kEps = 1e-9f;
enum { kEnter, kStay, kExit };

// The same key comes out whichever collider is named first, with the lower id in the high half:
// ids 7 and 3 give (3 << 32) | 7. Unregister splits it again to find a collider's pairs.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Only x and z matter, because the grid is flat; an unbounded height does not keep a shape out of
// the cells.
bool Finite(const Shape& s) {
    return std::isfinite(s.lo.x) && std::isfinite(s.lo.z) && std::isfinite(s.hi.x) &&
           std::isfinite(s.hi.z);
}
}  // namespace

PhysicsWorld& GetPhysicsWorld() {
    return Engine::Current().Service<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld() : input_(&Engine::Current().Service<Input>()) {
    // The route captures nothing: the camera and the current engine's world are looked up at each
    // call, so a change of main camera needs no new route. Without a camera it answers null.
    route_ = input_->PushRoute(InputLayer::World, [](Vec2 screen) -> Object* {
        Camera* cam = Camera::main.get();
        if (!cam) return nullptr;
        auto hit = Physics::PointerRaycast(cam->ScreenPointToRay(screen));
        return hit ? hit->object : nullptr;
    });
}

PhysicsWorld::~PhysicsWorld() {
    input_->RemoveRoute(route_);
}

void PhysicsWorld::Register(Collider* c) {
    // A collider that already has a slot keeps it, along with its id and its place in the order.
    if (c->slot_ >= 0) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
        // stamp_ grows in step with entries_. Zero means not yet visited, because NextQuery never
        // hands out 0.
        stamp_.push_back(0);
    }
    Entry& e = entries_[slot];
    e.collider = c;
    // The id is new even when the slot is reused, so a collider that is turned off and on again
    // moves to the end of the order and cannot be taken for its former self.
    e.id = nextId_++;
    e.dirty = true;
    c->slot_ = slot;
    c->id_ = e.id;
    // Queued so that the next query builds its shape even if no transform has changed. With the
    // grid still valid, Refresh then puts the unplaced slot in moved_, so adding one collider does
    // not force a rebuild.
    dirtySlots_.push_back(slot);
    ++live_;
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->slot_ < 0) return;
    Entry& e = entries_[c->slot_];
    uint32_t id = e.id;
    e.collider = nullptr;
    e.placed = e.everyQuery = false;
    freeSlots_.push_back(c->slot_);
    // Cleared before any handler runs: a nested Unregister of this collider returns at once, and
    // UpdateTriggers sees that its remaining pairs are void.
    c->slot_ = -1;
    --live_;
    // The slot may be reused at once; the grid must not keep pointing at it.
    gridDirty_ = true;

    // The pairs leave the map before any exit is delivered. A handler that turns off another
    // collider may change pairs_ itself, and must neither disturb this walk nor find the same pair
    // again.
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        uint32_t lo = static_cast<uint32_t>(it->first >> 32), hi = static_cast<uint32_t>(it->first);
        if (lo == id || hi == id) {
            ended.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    // During shutdown the pairs are dropped without exit events.
    if (Engine::Current().shuttingDown()) return;
    for (auto& p : ended) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        Deliver(kExit, a, b);
        Deliver(kExit, b, a);
    }
}

namespace {
constexpr size_t kMaxMoved = 16;
}

bool PhysicsWorld::Changed(const Entry& e) const {
    // A transform's version changes with its own local values and with every ancestor's.
    return e.collider->object().transform.version() != e.version;
}

void PhysicsWorld::MarkDirty(int slot) {
    Entry& e = entries_[slot];
    // The flag keeps a slot from being queued again for every field that changes between two
    // queries.
    if (e.dirty) return;
    e.dirty = true;
    dirtySlots_.push_back(slot);
}

// Rebuilds the shape, then decides whether the grid still describes it. Needs a live collider in
// the slot; the callers check that.
void PhysicsWorld::Refresh(int slot) {
    Entry& e = entries_[slot];
    Collider* c = e.collider;
    e.shape = c->WorldShape();
    e.version = c->object().transform.version();
    e.dirty = false;
    // A pending rebuild will read the new shape anyway, and a slot already in big_ or moved_ is
    // tested by every query, so neither needs a span check. This also keeps a slot from entering
    // moved_ twice.
    if (gridDirty_ || e.everyQuery) return;
    // The broad phase changes only when the collider leaves its cells.
    int span[4];
    // With cells of size 1 starting at 0, a collider moving from x 1.2..2.7 to 1.4..2.9 still
    // covers columns 1 to 2 and stays placed; at 1.4..3.1 it reaches column 3 and goes to moved_.
    if (e.placed && Span(e.shape, span) && std::equal(span, span + 4, e.span)) return;
    e.everyQuery = true;
    moved_.push_back(slot);
    // Every query tests these; past a handful a rebuild (a few microseconds per hundred
    // colliders) is cheaper than testing them on every ray.
    if (moved_.size() > kMaxMoved) gridDirty_ = true;
}

void PhysicsWorld::SyncTransforms() {
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        Entry& e = entries_[i];
        if (e.collider && (e.dirty || Changed(e))) Refresh(i);
    }
    // The loop has refreshed every live dirty slot, so the queue holds nothing that is still
    // needed.
    dirtySlots_.clear();
    seenVersion_ = Transform::LatestVersion();
}

void PhysicsWorld::Prepare() {
    // Nothing anywhere moved since the last sync: no collider needs a look.
    if (autoSyncTransforms && Transform::LatestVersion() != seenVersion_) {
        SyncTransforms();
    } else {
        // Reached when nothing moved or automatic syncing is off; only queued colliders are
        // refreshed. A slot may have been freed or queued twice since, hence both checks.
        for (int s : dirtySlots_)
            if (entries_[s].collider && entries_[s].dirty) Refresh(s);
        dirtySlots_.clear();
    }
    // Must come after the refresh, which can itself set gridDirty_ and whose shapes the rebuild
    // reads.
    if (gridDirty_) RebuildGrid();
}

bool PhysicsWorld::Span(const Shape& s, int out[4]) const {
    // Refuses shapes wider than 8 cells, the same limit RebuildGrid uses for big_. out is left
    // unset here, so callers may read it only after a true result.
    if (nx_ == 0 || !Finite(s) || std::max(s.hi.x - s.lo.x, s.hi.z - s.lo.z) > 8 * cell_)
        return false;
    out[0] = std::clamp(static_cast<int>(std::floor((s.lo.x - gx_) / cell_)), 0, nx_ - 1);
    out[1] = std::clamp(static_cast<int>(std::floor((s.lo.z - gz_) / cell_)), 0, nz_ - 1);
    out[2] = std::clamp(static_cast<int>(std::floor((s.hi.x - gx_) / cell_)), 0, nx_ - 1);
    out[3] = std::clamp(static_cast<int>(std::floor((s.hi.z - gz_) / cell_)), 0, nz_ - 1);
    // A shape beyond the grid's edge is clamped into it, so it must be checked by every query.
    const float x1 = gx_ + nx_ * cell_, z1 = gz_ + nz_ * cell_;
    return s.lo.x >= gx_ && s.lo.z >= gz_ && s.hi.x < x1 && s.hi.z < z1;
}

// Sorts the live slots into cells in two passes: count the entries of each cell, turn the counts
// into start offsets, then write the slots. Shapes must be up to date before the call.
void PhysicsWorld::RebuildGrid() {
    gridDirty_ = false;
    ++rebuilds_;
    moved_.clear();
    for (auto& e : entries_) e.placed = e.everyQuery = false;
    big_.clear();
    cellStart_.clear();
    cellItems_.clear();
    // nx_ of 0 means there is no grid. The early returns below leave it so, and queries then test
    // only big_ and moved_.
    nx_ = nz_ = 0;
    std::vector<int> live;
    std::vector<float> sizes;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const Entry& e = entries_[i];
        if (!e.collider) continue;
        if (!Finite(e.shape)) {
            big_.push_back(i);
            entries_[i].everyQuery = true;
            continue;
        }
        live.push_back(i);
        sizes.push_back(std::max(e.shape.hi.x - e.shape.lo.x, e.shape.hi.z - e.shape.lo.z));
    }
    if (live.empty()) return;
    // A cell about the size of a typical collider keeps each cell's list short.
    auto mid = sizes.begin() + sizes.size() / 2;
    // Only the middle element has to be in place, so a full sort is not needed. Sizes 1, 1, 1, 10
    // give a cell of 1, and the 10 exceeds 8 cells and goes to big_.
    std::nth_element(sizes.begin(), mid, sizes.end());
    // The lower bound keeps the cell size above zero when the typical collider has no width.
    cell_ = std::max(*mid, 1e-3f);

    std::vector<int> inGrid;
    float x0 = INFINITY, z0 = INFINITY, x1 = -INFINITY, z1 = -INFINITY;
    for (int i : live) {
        const Shape& s = entries_[i].shape;
        if (std::max(s.hi.x - s.lo.x, s.hi.z - s.lo.z) > 8 * cell_) {
            big_.push_back(i);
            entries_[i].everyQuery = true;
            continue;
        }
        inGrid.push_back(i);
        x0 = std::min(x0, s.lo.x);
        z0 = std::min(z0, s.lo.z);
        x1 = std::max(x1, s.hi.x);
        z1 = std::max(z1, s.hi.z);
    }
    if (inGrid.empty()) return;
    // Caps memory when a few colliders lie far apart: 4096 cells, or four per collider once there
    // are more than 1024.
    const double maxCells = std::max<double>(4096, 4.0 * inGrid.size());
    for (;;) {
        double cx = std::floor((x1 - x0) / cell_) + 1, cz = std::floor((z1 - z0) / cell_) + 1;
        if (cx * cz <= maxCells) {
            nx_ = static_cast<int>(cx);
            nz_ = static_cast<int>(cz);
            break;
        }
        // Grows the cell by the square root of the excess, since the count falls with its square.
        // An extent of 100 by 100 with cell 1 needs 101 * 101 = 10201 cells; the cell becomes
        // about 1.594 and 63 * 63 = 3969 fit. The extra 1% helps the loop finish despite rounding.
        cell_ *= static_cast<float>(std::sqrt(cx * cz / maxCells)) * 1.01f;
    }
    gx_ = x0;
    gz_ = z0;
    // Has to round exactly as Span does, because Refresh compares Span's result with the span
    // stored here.
    auto span = [&](const Shape& s, int& ix0, int& iz0, int& ix1, int& iz1) {
        ix0 = std::clamp(static_cast<int>(std::floor((s.lo.x - gx_) / cell_)), 0, nx_ - 1);
        ix1 = std::clamp(static_cast<int>(std::floor((s.hi.x - gx_) / cell_)), 0, nx_ - 1);
        iz0 = std::clamp(static_cast<int>(std::floor((s.lo.z - gz_) / cell_)), 0, nz_ - 1);
        iz1 = std::clamp(static_cast<int>(std::floor((s.hi.z - gz_) / cell_)), 0, nz_ - 1);
    };
    // Counts are stored one place further on, so that the running sum leaves each cell's start at
    // its own index. Counts 2, 0, 3 are held as 0, 2, 0, 3 and become 0, 2, 2, 5: the third cell
    // owns items 2 to 4, and the last value is the total.
    cellStart_.assign(static_cast<size_t>(nx_) * nz_ + 1, 0);
    int ix0, iz0, ix1, iz1;
    for (int i : inGrid) {
        span(entries_[i].shape, ix0, iz0, ix1, iz1);
        for (int z = iz0; z <= iz1; ++z)
            for (int x = ix0; x <= ix1; ++x) ++cellStart_[static_cast<size_t>(z) * nx_ + x + 1];
    }
    for (size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
    cellItems_.resize(cellStart_.back());
    // A separate write position for each cell, so cellStart_ itself stays intact for the queries.
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (int i : inGrid) {
        Entry& e = entries_[i];
        span(e.shape, ix0, iz0, ix1, iz1);
        for (int z = iz0; z <= iz1; ++z)
            for (int x = ix0; x <= ix1; ++x)
                cellItems_[fill[static_cast<size_t>(z) * nx_ + x]++] = i;
        e.placed = true;
        e.span[0] = ix0, e.span[1] = iz0, e.span[2] = ix1, e.span[3] = iz1;
    }
}

// Starts a new visit number, which makes all older stamps stale without clearing them. When the
// counter wraps to 0, the stamps are wiped so that an old one cannot match a new query.
uint32_t PhysicsWorld::NextQuery() {
    if (++query_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        query_ = 1;
    }
    return query_;
}

// Tests big_ and moved_ first, then walks the grid cell by cell along the ray. The direction must
// have unit length for the parameter t to be a distance. A slot in big_ is in no cell and not in
// moved_, so it needs no stamp.
template <class Visit>
void PhysicsWorld::TraverseRay(const Ray& ray, float maxDistance, Visit&& visit) {
    uint32_t q = NextQuery();
    float limit = maxDistance;
    auto visitCell = [&](int ix, int iz) {
        size_t c = static_cast<size_t>(iz) * nx_ + ix;
        for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
            int slot = cellItems_[k];
            if (stamp_[slot] == q) continue;
            stamp_[slot] = q;
            // The limit only shrinks, so one near hit is enough to cut the rest of the walk short.
            limit = std::min(limit, visit(slot));
        }
    };
    for (int slot : big_) limit = std::min(limit, visit(slot));
    for (int slot : moved_) {
        stamp_[slot] = q;  // it may still be listed in the cells it left
        limit = std::min(limit, visit(slot));
    }
    if (nx_ == 0) return;

    // Clip the ray's parameter range to the grid's rectangle.
    const float o[2] = {ray.origin.x, ray.origin.z}, d[2] = {ray.direction.x, ray.direction.z};
    const float lo[2] = {gx_, gz_}, hi[2] = {gx_ + nx_ * cell_, gz_ + nz_ * cell_};
    // t0 and t1 bound the part of the ray inside the rectangle. With x from 0 to 10, an origin at
    // x = -5 and direction 1 along x, they become 5 and 15.
    float t0 = 0, t1 = maxDistance;
    for (int a = 0; a < 2; ++a) {
        if (std::fabs(d[a]) < kEps) {
            if (o[a] < lo[a] || o[a] > hi[a]) return;
            continue;
        }
        float ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (t0 > t1) return;
    // The clamp matters when the ray enters on the far edge: x = 10 in a grid of ten unit cells
    // would give column 10, and becomes 9.
    int ix = std::clamp(static_cast<int>(std::floor((o[0] + d[0] * t0 - gx_) / cell_)), 0, nx_ - 1);
    int iz = std::clamp(static_cast<int>(std::floor((o[1] + d[1] * t0 - gz_) / cell_)), 0, nz_ - 1);
    if (std::fabs(d[0]) < kEps && std::fabs(d[1]) < kEps) {  // straight up or down
        visitCell(ix, iz);
        return;
    }
    int stepX = d[0] > 0 ? 1 : -1, stepZ = d[1] > 0 ? 1 : -1;
    // An axis the ray does not move along keeps infinity, so the walk steps along the other one.
    float tMaxX = INFINITY, tMaxZ = INFINITY, dX = INFINITY, dZ = INFINITY;
    if (std::fabs(d[0]) >= kEps) {
        // tMaxX is where the ray crosses the next x border, and dX the distance between crossings.
        // With unit cells from 0, an origin at x = 2.5 and direction 0.5 along x, the border at 3
        // is met at t = 1, then another every 2. Going left, the next border is the cell's own
        // lower edge.
        tMaxX = (gx_ + (ix + (stepX > 0 ? 1 : 0)) * cell_ - o[0]) / d[0];
        dX = cell_ / std::fabs(d[0]);
    }
    if (std::fabs(d[1]) >= kEps) {
        tMaxZ = (gz_ + (iz + (stepZ > 0 ? 1 : 0)) * cell_ - o[1]) / d[1];
        dZ = cell_ / std::fabs(d[1]);
    }
    float tEnter = t0;
    // A straight path enters at most nx_ + nz_ - 1 cells, so the guard bounds the loop without
    // cutting a walk short.
    for (int guard = nx_ + nz_ + 2; guard > 0; --guard) {
        // A hit nearer than tEnter would lie in a cell already visited.
        if (tEnter > limit) return;
        visitCell(ix, iz);
        if (tMaxX < tMaxZ) {
            if (tMaxX > t1) return;
            tEnter = tMaxX;
            tMaxX += dX;
            ix += stepX;
        } else {
            if (tMaxZ > t1) return;
            tEnter = tMaxZ;
            tMaxZ += dZ;
            iz += stepZ;
        }
        if (ix < 0 || ix >= nx_ || iz < 0 || iz >= nz_) return;
    }
}

// Visits each slot whose cells the box touches, once. The result is coarse, with height ignored
// and no bounds compared, so the visitor must make the exact test.
template <class Visit>
void PhysicsWorld::ForEachInBox(Vec3 lo, Vec3 hi, Visit&& visit) {
    uint32_t q = NextQuery();
    for (int slot : big_) visit(slot);
    for (int slot : moved_) {
        stamp_[slot] = q;
        visit(slot);
    }
    // Written as negated comparisons so that NaN bounds are turned away as well.
    if (nx_ == 0 || !(lo.x <= hi.x) || !(lo.z <= hi.z)) return;
    float fx0 = std::floor((lo.x - gx_) / cell_), fx1 = std::floor((hi.x - gx_) / cell_);
    float fz0 = std::floor((lo.z - gz_) / cell_), fz1 = std::floor((hi.z - gz_) / cell_);
    // A box wholly off the grid stops here; the clamping below would otherwise pull it into the
    // edge cells.
    if (fx1 < 0 || fz1 < 0 || fx0 >= nx_ || fz0 >= nz_) return;
    int ix0 = std::max(0, static_cast<int>(fx0)), ix1 = std::min(nx_ - 1, static_cast<int>(fx1));
    int iz0 = std::max(0, static_cast<int>(fz0)), iz1 = std::min(nz_ - 1, static_cast<int>(fz1));
    for (int z = iz0; z <= iz1; ++z)
        for (int x = ix0; x <= ix1; ++x) {
            size_t c = static_cast<size_t>(z) * nx_ + x;
            for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                int slot = cellItems_[k];
                if (stamp_[slot] == q) continue;
                stamp_[slot] = q;
                visit(slot);
            }
        }
}

// The null check comes first because the other tests read the collider. The pointer flag admits
// pointerOnly colliders; asking for triggers alone does not.
bool PhysicsWorld::Accepts(const Entry& e, uint32_t mask, bool triggers, bool pointer) const {
    return e.collider && (triggers || !e.collider->isTrigger) &&
           (pointer || !e.collider->pointerOnly) &&
           LayerMask::Contains(mask, e.collider->EffectiveLayer());
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t mask,
                                                bool triggers, bool pointer) {
    Prepare();
    std::optional<RaycastHit> best;
    uint32_t bestId = 0;
    TraverseRay(ray, maxDistance, [&](int slot) -> float {
        const Entry& e = entries_[slot];
        float dist;
        Vec3 n;
        if (Accepts(e, mask, triggers, pointer) &&
            RayIntersect(e.shape, ray, maxDistance, dist, n)) {
            // Equal distances go to the collider enabled first, whatever the visiting order.
            if (!best || dist < best->distance || (dist == best->distance && e.id < bestId)) {
                best = RaycastHit{e.collider, &e.collider->object(), ray.GetPoint(dist), dist, n};
                bestId = e.id;
            }
        }
        // The best distance so far ends the walk early. A cell entered at exactly that distance is
        // still visited, so a tie with a lower id is not missed.
        return best ? best->distance : maxDistance;
    });
    return best;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t mask,
                                                 bool triggers) {
    Prepare();
    // The id travels with each hit because the visiting order depends on the grid and cannot
    // settle equal distances.
    std::vector<std::pair<uint32_t, RaycastHit>> hits;
    TraverseRay(ray, maxDistance, [&](int slot) -> float {
        const Entry& e = entries_[slot];
        float dist;
        Vec3 n;
        if (Accepts(e, mask, triggers) && RayIntersect(e.shape, ray, maxDistance, dist, n))
            hits.push_back(
                {e.id, RaycastHit{e.collider, &e.collider->object(), ray.GetPoint(dist), dist, n}});
        // Returning the full distance keeps the walk going past the first hit.
        return maxDistance;
    });
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

std::vector<Collider*> PhysicsWorld::Overlap(const Shape& shape, uint32_t mask, bool triggers) {
    Prepare();
    std::vector<std::pair<uint32_t, Collider*>> found;
    ForEachInBox(shape.lo, shape.hi, [&](int slot) {
        const Entry& e = entries_[slot];
        if (Accepts(e, mask, triggers) && ShapesOverlap(shape, e.shape))
            found.push_back({e.id, e.collider});
    });
    // The pairs compare by id first, which restores the order in which the colliders were enabled.
    std::sort(found.begin(), found.end());
    std::vector<Collider*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

void PhysicsWorld::RunPhase(Phase p) {
    if (p == Phase::Physics) UpdateTriggers();
}

// Works in three steps: gather the overlapping pairs, deliver exits for pairs that ended, then
// enters and stays for those found. Gathering is finished before the first handler runs, since
// handlers may change entries_ and pairs_.
void PhysicsWorld::UpdateTriggers() {
    // Called directly instead of through Prepare, so that it also syncs when autoSyncTransforms is
    // off.
    SyncTransforms();
    if (gridDirty_) RebuildGrid();

    struct Found {
        uint64_t key;
        Collider* a;  // the lower id
        Collider* b;
        uint32_t ida, idb;
    };
    // No handler runs while the pairs are gathered, so no body comes or goes: each collider's
    // body is looked up once here, not once for every pair it may be in.
    if (bodyStamp_.size() < entries_.size()) {
        bodyStamp_.resize(entries_.size(), 0);
        bodies_.resize(entries_.size(), nullptr);
    }
    // Raising the pass number invalidates every cached body at once; at the wrap to 0 the stamps
    // are cleared, as in NextQuery.
    if (++bodyPass_ == 0) {
        std::fill(bodyStamp_.begin(), bodyStamp_.end(), 0);
        bodyPass_ = 1;
    }
    auto bodyOf = [&](int slot) {
        if (bodyStamp_[slot] != bodyPass_) {
            bodyStamp_[slot] = bodyPass_;
            bodies_[slot] = entries_[slot].collider->attachedBody();
        }
        return bodies_[slot];
    };
    std::vector<Found> found;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const Entry& t = entries_[i];
        if (!t.collider || !t.collider->isTrigger || t.collider->pointerOnly) continue;
        Body* tb = bodyOf(i);
        ForEachInBox(t.shape.lo, t.shape.hi, [&](int j) {
            const Entry& o = entries_[j];
            if (j == i || !o.collider || o.collider->pointerOnly) return;
            if (o.collider->isTrigger && o.id < t.id) return;  // that trigger finds this pair
            Body* ob = bodyOf(j);
            if ((!tb && !ob) || tb == ob) return;  // a body meets only other bodies' volumes
            if (!ShapesOverlap(t.shape, o.shape)) return;
            bool tFirst = t.id < o.id;
            found.push_back({PairKey(t.id, o.id), tFirst ? t.collider : o.collider,
                             tFirst ? o.collider : t.collider, std::min(t.id, o.id),
                             std::max(t.id, o.id)});
        });
    }
    // Sorted by key to match the order of pairs_, so that one pass over both finds the ended
    // pairs.
    std::sort(found.begin(), found.end(),
              [](const Found& x, const Found& y) { return x.key < y.key; });

    std::vector<Pair> ended;
    {
        size_t k = 0;
        // With keys 10, 20, 30 in pairs_ and 10, 30, 40 found, 20 is taken out as ended. 40 is
        // left for the delivery loop below, which adds it as an enter.
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            while (k < found.size() && found[k].key < it->first) ++k;
            if (k < found.size() && found[k].key == it->first) {
                ++it;
            } else {
                ended.push_back(it->second);
                it = pairs_.erase(it);
            }
        }
    }
    for (auto& p : ended) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (a && b) Deliver(kExit, a, b);
        // Read again, because the first exit handler may have destroyed either collider.
        a = p.a.get();
        b = p.b.get();
        if (a && b) Deliver(kExit, b, a);
    }

    // Handlers may disable colliders; such a pair has already heard its exit and is skipped.
    auto registered = [&](Collider* c, uint32_t id) {
        // The slot alone is not enough: a collider turned off and on again has a new id, and the
        // old pair is no longer its own.
        return c->slot_ >= 0 && entries_[c->slot_].id == id;
    };
    for (auto& f : found) {
        if (!registered(f.a, f.ida) || !registered(f.b, f.idb)) continue;
        int kind = kStay;
        if (!pairs_.count(f.key)) {
            // Stored before delivery, so that if a handler turns one of the two off, Unregister
            // finds the pair and sends its exits.
            pairs_.emplace(f.key, Pair{f.a, f.b});
            kind = kEnter;
        }
        Deliver(kind, f.a, f.b);
        if (!registered(f.a, f.ida) || !registered(f.b, f.idb)) continue;
        Deliver(kind, f.b, f.a);
    }
}

void PhysicsWorld::Deliver(int kind, Collider* self, Collider* other) {
    // The collider's object hears it, and so does its body's object when that is an ancestor.
    Object* targets[2] = {&self->object(), nullptr};
    if (Body* b = self->attachedBody(); b && &b->object() != targets[0]) targets[1] = &b->object();
    // A handler may destroy the other collider; the reference is read again before each component
    // is called.
    Ref<Collider> otherRef(other);
    // Handlers may add components, so they run from a copy of the list. A handler that turns a
    // collider off hears its exits at once, inside this call: each depth has a list of its own,
    // kept from frame to frame instead of made for every delivery.
    if (deliverDepth_ == deliverLists_.size()) deliverLists_.emplace_back();
    // deliverLists_ is a deque because a nested call may append a list while this reference is in
    // use; appending to a deque leaves references to its elements valid.
    std::vector<Ref<Component>>& comps = deliverLists_[deliverDepth_++];
    for (Object* o : targets) {
        if (!o) continue;
        comps.clear();
        for (auto& c : o->components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.get();
            Collider* oc = otherRef.get();
            if (!c || !oc) continue;
            switch (kind) {
                case kEnter:
                    c->OnTriggerEnter(*oc);
                    break;
                case kStay:
                    c->OnTriggerStay(*oc);
                    break;
                default:
                    c->OnTriggerExit(*oc);
                    break;
            }
        }
    }
    // Drops the references but keeps the list's storage for the next delivery at this depth.
    comps.clear();
    --deliverDepth_;
}

namespace Physics {

namespace {
// Makes distances independent of the direction's length: (0, 0, -4) becomes (0, 0, -1), so a
// surface 6 units away is reported at 6 and not 1.5. The negated comparison also rejects a NaN
// length.
bool Normalise(Ray& ray) {
    float len = ray.direction.Length();
    if (!(len > 1e-12f) || !std::isfinite(len)) {
        Log::Warning("Raycast with a zero or invalid direction hits nothing");
        return false;
    }
    ray.direction = ray.direction / len;
    return true;
}
}  // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                  bool includeTriggers) {
    Ray r = ray;
    // A negative or NaN distance yields no hit, and no warning either, since the direction is not
    // looked at then.
    if (!(maxDistance >= 0) || !Normalise(r)) return std::nullopt;
    return GetPhysicsWorld().Raycast(r, maxDistance, layerMask, includeTriggers);
}

std::optional<RaycastHit> PointerRaycast(const Ray& ray) {
    Ray r = ray;
    if (!Normalise(r)) return std::nullopt;
    return GetPhysicsWorld().Raycast(r, kInfinity, PhysicsWorld::kPointerMask, true, true);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                   bool includeTriggers) {
    Ray r = ray;
    if (!(maxDistance >= 0) || !Normalise(r)) return {};
    return GetPhysicsWorld().RaycastAll(r, maxDistance, layerMask, includeTriggers);
}

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                     bool includeTriggers) {
    // A radius of 0 passes, while a negative or NaN one gives an empty result.
    if (!(radius >= 0)) return {};
    return GetPhysicsWorld().Overlap(Shape::Sphere(center, radius), layerMask, includeTriggers);
}

std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, float yawDegrees,
                                  uint32_t layerMask, bool includeTriggers) {
    float a = yawDegrees * 3.14159265358979f / 180.f;
    // Negative half extents count as their size, so that the box's lower corner does not end up
    // above its upper one.
    Vec3 h{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    return GetPhysicsWorld().Overlap(Shape::Box(center, h, std::cos(a), std::sin(a)), layerMask,
                                     includeTriggers);
}

void SyncTransforms() {
    // Updates the shapes only; if that marks the grid dirty, the next query or physics phase
    // rebuilds it.
    GetPhysicsWorld().SyncTransforms();
}

}  // namespace Physics

}  // namespace jam
