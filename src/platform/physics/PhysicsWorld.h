#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Shape.h"

namespace jam {
class Input;
}

namespace jam {

class Body;
class Collider;

// The colliders of one engine, a uniform grid over x/z to find them quickly, and the trigger
// pairs of the last physics phase. Creating it installs the world picker on Input.
class PhysicsWorld : public EngineService {
public:
    // Adds the world route to Input: the main camera's ray through the pointer (trigger
    // volumes included, the "Ignore Raycast" layer excluded) answers the object it hits.
    PhysicsWorld();
    ~PhysicsWorld() override;
    // The layers the pointer ray meets (triggers included).
    static constexpr uint32_t kPointerMask = LayerMask::AllExcept(LayerMask::kIgnoreRaycast);

    // When set (the default), a query first refreshes every collider whose transform (or an
    // ancestor's) changed since the last query, so a query always sees where things are now.
    // The check costs nothing while nothing moves: transforms carry versions. Turn it off to
    // hold the colliders where they were and call SyncTransforms() after moving things; the
    // physics phase always syncs. Changes to a collider's own fields are always seen.
    bool autoSyncTransforms = true;

    void SyncTransforms();
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t mask,
                                      bool triggers, bool pointer = false);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t mask,
                                       bool triggers);
    std::vector<Collider*> Overlap(const Shape& shape, uint32_t mask, bool triggers);

    int colliderCount() const { return live_; }
    // Grid rebuilds so far: a moved collider that stays in its cells needs none (benchmarks).
    int gridRebuilds() const { return rebuilds_; }
    void RunPhase(Phase p) override;

private:
    friend class Collider;
    struct Entry {
        Collider* collider = nullptr;  // null: free slot
        uint32_t id = 0;
        Shape shape;
        bool dirty = true;             // its fields changed, or it is new
        uint64_t version = 0;          // of the object's transform when the shape was built
        bool placed = false;           // listed in the grid cells of span
        bool everyQuery = false;       // in big_ or moved_: visited by every query
        int span[4] = {0, 0, -1, -1};  // ix0, iz0, ix1, iz1
    };
    struct Pair {
        Ref<Collider> a, b;
    };

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Prepare();  // before a query
    void MarkDirty(int slot);
    void Refresh(int slot);
    bool Changed(const Entry& e) const;
    void RebuildGrid();
    bool Span(const Shape& s, int out[4]) const;  // false: too big or not finite for cells
    uint32_t NextQuery();
    // Visits each candidate slot once for a ray; visit returns the distance beyond which no
    // further cell needs visiting.
    template <class Visit>
    void TraverseRay(const Ray& ray, float maxDistance, Visit&& visit);
    template <class Visit>
    void ForEachInBox(Vec3 lo, Vec3 hi, Visit&& visit);
    bool Accepts(const Entry& e, uint32_t mask, bool triggers, bool pointer = false) const;
    void UpdateTriggers();
    void Deliver(int kind, Collider* self, Collider* other);

    std::vector<Entry> entries_;
    std::vector<int> freeSlots_;
    std::vector<int> dirtySlots_;
    int live_ = 0;
    uint32_t nextId_ = 1;

    // Grid: cells in rows of x, each listing the slots whose bounds touch it. Slots too large
    // for the grid are in big_ and tested by every query.
    bool gridDirty_ = true;
    float gx_ = 0, gz_ = 0, cell_ = 1;
    int nx_ = 0, nz_ = 0;
    std::vector<int> cellStart_, cellItems_, big_;
    // Colliders that left their cells since the grid was built: visited by every query until
    // there are too many of them, then the grid is rebuilt.
    std::vector<int> moved_;
    uint64_t seenVersion_ = 0;  // Transform::LatestVersion() at the last sync
    int rebuilds_ = 0;
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;

    // Each slot's body as looked up in the trigger pass bodyStamp_ names.
    std::vector<Body*> bodies_;
    std::vector<uint32_t> bodyStamp_;
    uint32_t bodyPass_ = 0;

    std::deque<std::vector<Ref<Component>>> deliverLists_;  // by depth of Deliver calls
    size_t deliverDepth_ = 0;

    std::map<uint64_t, Pair> pairs_;  // by (lower id, higher id): deterministic event order
    Input* input_ = nullptr;          // created before this world, so it outlives it
    uint64_t route_ = 0;
};

PhysicsWorld& GetPhysicsWorld();

}  // namespace jam
