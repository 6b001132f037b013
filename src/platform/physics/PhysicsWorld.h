#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Shape.h"

namespace jam {
class Input;
}

namespace jam {

class Collider;

// The colliders of one engine, a uniform grid over x/z to find them quickly, and the trigger
// pairs of the last physics phase. Creating it installs the world picker on Input.
class PhysicsWorld : public EngineService {
public:
    // Adds the world route to Input: the main camera's ray through the pointer (trigger
    // volumes included, the "Ignore Raycast" layer excluded) answers the object it hits.
    PhysicsWorld();
    ~PhysicsWorld() override;

    // When set (the default), every query first checks each collider's transform and fields
    // and refreshes those that changed, so a query always sees where things are now. Turn it
    // off around a burst of queries on a still scene and call SyncTransforms() after moving
    // things; the physics phase always syncs.
    bool autoSyncTransforms = true;

    void SyncTransforms();
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t mask,
                                      bool triggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t mask,
                                       bool triggers);
    std::vector<Collider*> Overlap(const Shape& shape, uint32_t mask, bool triggers);

    int colliderCount() const { return live_; }
    void RunPhase(Phase p) override;

private:
    friend class Collider;
    struct Level {
        const Object* object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool operator==(const Level&) const = default;
    };
    struct Entry {
        Collider* collider = nullptr;  // null: free slot
        uint32_t id = 0;
        Shape shape;
        bool dirty = true;
        Vec3 center, params;       // collider fields the shape was built from
        std::vector<Level> chain;  // the object's and its ancestors' local transforms
    };
    struct Pair {
        Ref<Collider> a, b;
    };

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Prepare();  // before a query
    void Refresh(Entry& e);
    bool Changed(const Entry& e);
    void RebuildGrid();
    uint32_t NextQuery();
    // Visits each candidate slot once for a ray; visit returns the distance beyond which no
    // further cell needs visiting.
    template <class Visit>
    void TraverseRay(const Ray& ray, float maxDistance, Visit&& visit);
    template <class Visit>
    void ForEachInBox(Vec3 lo, Vec3 hi, Visit&& visit);
    bool Accepts(const Entry& e, uint32_t mask, bool triggers) const;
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
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;
    std::vector<Level> scratch_;

    std::map<uint64_t, Pair> pairs_;  // by (lower id, higher id): deterministic event order
    Input* input_ = nullptr;          // created before this world, so it outlives it
    uint64_t route_ = 0;
};

PhysicsWorld& GetPhysicsWorld();

}  // namespace jam
