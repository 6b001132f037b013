/*
 * Checks the physics queries, trigger events and pointer picking on small hand-placed scenes, and
 * the ray casts also against a brute-force search over random ones. The fixture's Box places
 * colliders and Down aims a vertical ray; ray and overlap tests mostly query without a Step,
 * because queries must see transform changes at once. Trigger events and taps are gathered by
 * recording components and read back after Step, though disabling a collider reports its exits
 * immediately. TriggerLog writes through the global g_events, which TriggerTest points at its own
 * vector for the length of a test, so TriggerLog needs that fixture.
 */
#include <gtest/gtest.h>

#include <random>

#include "harness/Harness.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

namespace jam {
namespace {

using test::EngineTest;

class PhysicsTest : public EngineTest {
protected:
    // The size is the full extent, not half of it, and yaw is in degrees about the vertical axis.
    // A default box at height 0 therefore spans -0.5 to 0.5 on each axis.
    BoxCollider* Box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, float yaw = 0) {
        Object* o = Object::Create(name);
        o->transform.localPosition = pos;
        o->transform.localRotation = Quat::Euler({0, yaw, 0});
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
    // Starting at y = 10 makes distances easy to derive: a unit box centred at height y is hit
    // after 9.5 - y. Keep tops below 10, since a ray ignores a volume it starts in.
    static Ray Down(float x, float z) { return {{x, 10, z}, {0, -1, 0}}; }
};

TEST_F(PhysicsTest, RayGivesTheNearestHitWithPointDistanceAndNormal) {
    Box("low", {0, 0, 0});
    Box("high", {0, 2, 0});
    Box("beside", {3, 5, 0});
    auto hit = Physics::Raycast(Down(0.2f, 0.1f), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "high");
    // The top of "high" is at 2 + 0.5 = 2.5, so the ray from y = 10 travels 7.5.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-5f);
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.f, 1e-5f);

    auto all = Physics::RaycastAll(Down(0.2f, 0.1f), 100);
    // RaycastAll sorts nearest first and leaves out "beside", whose x range of 2.5 to 3.5 the ray
    // at 0.2 never enters.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].object->name, "high");
    EXPECT_EQ(all[1].object->name, "low");

    // The limit of 7.4 falls just short of the top face at 7.5, and "low" is farther still.
    EXPECT_FALSE(Physics::Raycast(Down(0.2f, 0.1f), 7.4f)) << "the box is beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast(Down(1.6f, 0), 100)) << "between the boxes";
}

TEST_F(PhysicsTest, LayerMaskAndTriggersFilterHits) {
    // The three boxes are stacked in one column, trigger above layer5 above floor, so whichever
    // name comes back shows exactly which boxes the filters skipped.
    auto* top = Box("trigger", {0, 2, 0});
    top->isTrigger = true;
    Box("layer5", {0, 0, 0})->object().layer = 5;
    Box("floor", {0, -2, 0});
    struct Case {
        uint32_t mask;
        bool triggers;
        const char* expected;
    } cases[] = {
        {LayerMask::kAll, false, "layer5"},        {LayerMask::kAll, true, "trigger"},
        {LayerMask::AllExcept(5), false, "floor"}, {LayerMask::Bit(5), true, "layer5"},
        {LayerMask::Bit(7), true, nullptr},
    };
    // With bit 5 and triggers allowed the answer is still "layer5", because the trigger box was
    // left off that layer: a collider must pass both the mask and the trigger filter.
    for (const Case& c : cases) {
        auto hit = Physics::Raycast(Down(0, 0), 100, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit) << "mask " << c.mask;
            continue;
        }
        ASSERT_TRUE(hit) << "mask " << c.mask;
        EXPECT_EQ(hit->object->name, c.expected) << "mask " << c.mask << " triggers " << c.triggers;
    }
}

TEST_F(PhysicsTest, YawTurnsTheBoxAndScaleGrowsIt) {
    // A 4 x 1 plank turned 90 degrees lies along z.
    Box("plank", {0, 0, 0}, {4, 1, 1}, 90);
    // After the turn the half length of 2 runs along z, so 1.8 is inside, while along x only the
    // half width of 0.5 is left.
    EXPECT_TRUE(Physics::Raycast(Down(0, 1.8f), 100));
    EXPECT_FALSE(Physics::Raycast(Down(1.8f, 0), 100));
    // Turned 45 degrees, a unit box misses a point its world bounds still cover.
    auto* d = Box("diamond", {10, 0, 0}, {1, 1, 1}, 45);
    // The diamond's corners reach 0.707 from its centre, so its bounds hold an offset of (0.6,
    // 0.6). The diamond itself ends where |x| + |z| = 0.707, and 0.6 + 0.6 is well outside. The
    // offset (0.65, 0) lies just inside a corner.
    EXPECT_TRUE(d->bounds().Contains({10.6f, 0, 0.6f}));
    EXPECT_FALSE(Physics::Raycast(Down(10.6f, 0.6f), 100));
    EXPECT_TRUE(Physics::Raycast(Down(10.65f, 0), 100));
    // A parent's scale makes a child's box and sphere larger.
    Object* parent = Object::Create("parent");
    parent->transform.localPosition = {20, 0, 0};
    parent->transform.localScale = {3, 1, 3};
    Object* child = Object::Create("child", parent);
    child->AddComponent<BoxCollider>();
    Object* ball = Object::Create("ball", parent);
    // The parent's scale stretches the offset as well as the radius: local z = 3 lands at world z
    // = 9, and the radius of 0.5 becomes 1.5, enough to cover x = 21.4.
    ball->transform.localPosition = {0, 0, 3};
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    EXPECT_EQ(Physics::Raycast(Down(21.4f, 0), 100)->object, child);
    EXPECT_EQ(Physics::Raycast(Down(21.4f, 9), 100)->object, ball);
}

TEST_F(PhysicsTest, HorizontalRayIgnoresTheVolumeItStartsInAndFindsTheNextOne) {
    // Cars in a row along +x; a ray from inside the first car sees the second car.
    Box("car1", {0, 0.5f, 0}, {2, 1, 1});
    Box("car2", {5, 0.5f, 0}, {2, 1, 1});
    // car1 spans x = -1 to 1 and holds the origin; car2 spans 4 to 6, so its near face is 4 away
    // and faces back along -x.
    Ray ahead{{0, 0.5f, 0}, {1, 0, 0}};
    auto hit = Physics::Raycast(ahead);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "car2");
    EXPECT_NEAR(hit->distance, 4.f, 1e-5f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({{0, 0.5f, 0}, {-1, 0, 0}})) << "nothing behind";
    EXPECT_FALSE(Physics::Raycast({{0, 3, 0}, {1, 0, 0}})) << "passes over the car";
    // A direction of zero length is answered with no hit and a log message, not with a crash or a
    // NaN distance.
    EXPECT_FALSE(Physics::Raycast({{0, 0.5f, 0}, {0, 0, 0}}));
    EXPECT_TRUE(log_.Contains("zero or invalid direction"));
}

TEST_F(PhysicsTest, QueriesSeeMovesAndChangesWithoutWaitingForAFrame) {
    auto* b = Box("mover", {0, 0, 0});
    Step();
    EXPECT_TRUE(Physics::Raycast(Down(0, 0), 100));
    // No Step between the move and the query: the ray cast itself has to pick up the new position.
    // The same goes for the size, the enabled flag and the parent's move below.
    b->object().transform.localPosition = {5, 0, 0};
    EXPECT_FALSE(Physics::Raycast(Down(0, 0), 100));
    EXPECT_TRUE(Physics::Raycast(Down(5, 0), 100));
    // Centred on x = 5 with a width of 20, the box now runs from -5 to 15 and so covers x = -4.
    b->size = {20, 1, 1};
    EXPECT_TRUE(Physics::Raycast(Down(-4, 0), 100));
    b->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Down(5, 0), 100));

    // Moving a parent moves the child's volume too.
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    child->AddComponent<SphereCollider>();
    EXPECT_TRUE(Physics::Raycast(Down(0, 0), 100));
    parent->transform.localPosition = {0, 0, 7};
    EXPECT_FALSE(Physics::Raycast(Down(0, 0), 100));
    EXPECT_EQ(Physics::Raycast(Down(0, 7), 100)->object, child);
}

TEST_F(PhysicsTest, GridAgreesWithTestingEveryColliderOnRandomScenes) {
    // The fixed seed repeats the same scene with a given toolchain. Other compilers may build
    // another one, since the order in which function arguments draw numbers and the distributions'
    // algorithms are not fixed by the standard.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-30, 30), size(0.2f, 3), yaw(0, 360), unit(-1, 1);
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 300; ++i) {
        std::string name = "b";  // appended: "b" + std::string trips a false -Wrestrict at -O3
        name += std::to_string(i);
        auto* b =
            Box(name, {pos(rng), unit(rng), pos(rng)}, {size(rng), size(rng), size(rng)}, yaw(rng));
        boxes.push_back(b);
    }
    Box("floor", {0, -5, 0}, {200, 1, 200});  // too large for a cell: tested by every ray
    // These shapes are the reference the grid is compared with. They are taken once, which is
    // enough because nothing moves afterwards, and the floor is left out and handled separately
    // below.
    std::vector<Shape> shapes;
    for (auto* b : boxes) shapes.push_back(b->WorldShape());
    for (int i = 0; i < 2000; ++i) {
        Ray r;
        // Origins reach 45 units out while box centres stay within 30, so rays also start outside
        // the populated area.
        r.origin = {pos(rng) * 1.5f, unit(rng) * 2, pos(rng) * 1.5f};
        r.direction =
            i % 3 == 0 ? Vec3{0, -1, 0} : Vec3{unit(rng), unit(rng) * 0.1f, unit(rng)}.Normalized();
        // Odd rays stop at 25 and even ones are unlimited, so both the bounded and the unbounded
        // search are compared.
        float maxD = i % 2 ? 25.f : Physics::kInfinity;
        float best = INFINITY;
        for (const Shape& s : shapes) {
            float d;
            Vec3 n;
            // The distance and normal start uninitialised; the distance is read only when
            // RayIntersect reports a hit.
            if (RayIntersect(s, r, maxD, d, n)) best = std::min(best, d);
        }
        // The two masks together cover every layer, so the mask filters nothing out here.
        auto hit = Physics::Raycast(r, maxD, LayerMask::AllExcept(0) | LayerMask::Bit(0));
        // The floor is not among the reference shapes, so it can only be checked as no farther
        // than the best box. Its top is at -4.5, while no box reaches below -1 - 1.5 = -2.5.
        if (hit && hit->object->name == "floor") {
            EXPECT_LE(hit->distance, best) << "ray " << i;
            continue;
        }
        ASSERT_EQ(hit.has_value(), best < INFINITY) << "ray " << i;
        if (hit) {
            EXPECT_FLOAT_EQ(hit->distance, best) << "ray " << i;
        }
    }
}

TEST_F(PhysicsTest, ATransformMovedUnderAParentIsSeenByTheNextRayCast) {
    auto* b = Box("crate", {0, 0, 0});
    Object* truck = Object::Create("truck");
    truck->transform.localPosition = {10, 0, 0};
    truck->transform.localScale = {2, 1, 2};
    ASSERT_TRUE(Physics::Raycast(Down(0, 0), 100));
    b->object().SetParent(truck, false);  // local (0, 0, 0) under the truck: now at x = 10
    // The box kept its local position, so it left the origin; the truck's scale of 2 makes it span
    // x = 9 to 11.
    EXPECT_FALSE(Physics::Raycast(Down(0, 0), 100));
    EXPECT_EQ(Physics::Raycast(Down(10.9f, 0), 100)->object, &b->object());  // 2 wide now
    truck->transform.localRotation = Quat::Euler({0, 90, 0});
    b->object().transform.localPosition = {0, 0, 3};  // 3 along the truck's turned z: 6 in x
    EXPECT_EQ(Physics::Raycast(Down(16, 0), 100)->object, &b->object());
    EXPECT_FALSE(Physics::Raycast(Down(10, 0), 100));
}

TEST_F(PhysicsTest, AFewMovesUpdateTheGridWithoutRebuildingIt) {
    for (int i = 0; i < 50; ++i) Box("row" + std::to_string(i), {i * 3.f, 0, 0});
    auto* mover = Box("mover", {0, 0, 10});
    // This first ray cast brings the grid up to date with the 51 new boxes. The counter has to be
    // read after it, or building the grid for them would count as a rebuild caused by the moves.
    ASSERT_TRUE(Physics::Raycast(Down(0, 10)));
    const int rebuilds = GetPhysicsWorld().gridRebuilds();
    mover->object().transform.localPosition = {0.1f, 0, 10};  // within its cells
    EXPECT_TRUE(Physics::Raycast(Down(0.5f, 10)));
    mover->object().transform.localPosition = {70, 0, 40};  // far out of them
    EXPECT_EQ(Physics::Raycast(Down(70, 40))->object, &mover->object());
    EXPECT_FALSE(Physics::Raycast(Down(0, 10)));
    // The counter is compared only after queries have run following both moves, since a query is
    // what makes the world take the moves in.
    EXPECT_EQ(GetPhysicsWorld().gridRebuilds(), rebuilds);
}

TEST_F(PhysicsTest, GridAgreesWithTestingEveryColliderWhileTheyMove) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-30, 30), size(0.2f, 3), unit(-1, 1);
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 200; ++i) {
        std::string name = "b";
        name += std::to_string(i);
        boxes.push_back(Box(name, {pos(rng), 0, pos(rng)}, {size(rng), 1, size(rng)}));
    }
    for (int round = 0; round < 12; ++round) {
        // Most boxes shuffle a little, a few jump across the board or beyond its old edge.
        for (size_t i = 0; i < boxes.size(); ++i) {
            auto& t = boxes[i]->object().transform;
            // The jumping boxes change with the round: box 0 jumps in round 0, box 16 in round 1.
            // About 12 of the 200 jump each time, and offsets add up over the rounds.
            float far = (i + round) % 17 == 0 ? 45.f : 0.3f;
            t.localPosition += Vec3{unit(rng) * far, 0, unit(rng) * far};
        }
        // Taken again in each round, after all the moves, because a shape from an earlier round
        // would describe the old position.
        std::vector<Shape> shapes;
        for (auto* b : boxes) shapes.push_back(b->WorldShape());
        for (int i = 0; i < 300; ++i) {
            // At y = 0.2 a level ray passes through the height of the boxes, which span -0.5 to
            // 0.5. Every third ray is replaced by a vertical one.
            Ray r{{pos(rng) * 2, 0.2f, pos(rng) * 2}, Vec3{unit(rng), 0, unit(rng)}.Normalized()};
            if (i % 3 == 0) r = Down(pos(rng) * 2, pos(rng) * 2);
            float best = INFINITY;
            for (const Shape& sh : shapes) {
                float d;
                Vec3 n;
                if (RayIntersect(sh, r, Physics::kInfinity, d, n)) best = std::min(best, d);
            }
            auto hit = Physics::Raycast(r);
            ASSERT_EQ(hit.has_value(), best < INFINITY) << "round " << round << " ray " << i;
            if (hit) {
                EXPECT_FLOAT_EQ(hit->distance, best) << "round " << round << " ray " << i;
            }
        }
    }
}

TEST_F(PhysicsTest, OverlapQueriesUseYawOnThePlane) {
    Box("a", {0, 0, 0});
    Box("b", {4, 0, 0}, {1, 1, 1}, 45);  // a diamond whose left corner is at x = 3.29
    auto* t = Box("t", {0, 0, 3});
    t->isTrigger = true;
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> n;
        for (auto* c : cs) n.push_back(c->object().name);
        return n;
    };
    // The face of "a" is at x = 0.5, exactly 1 from the sphere's centre. A radius of 1.1 overlaps
    // it and 1.0 merely touches, which does not count.
    EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 0}, 1.1f)), (std::vector<std::string>{"a"}));
    EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 0}, 1.0f)), (std::vector<std::string>{}))
        << "touching";
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 1.5f}, 2, LayerMask::kAll, true)),
              (std::vector<std::string>{"a", "t"}));
    // Inside the diamond's unturned square but outside the diamond.
    EXPECT_EQ(names(Physics::OverlapBox({3.5f, 0, 0.45f}, {0.05f, 1, 0.05f})),
              (std::vector<std::string>{}));
    // A query box reaching x = 3.5 meets the corner; turned 90 degrees it only reaches 3.1.
    EXPECT_EQ(names(Physics::OverlapBox({3, 0, 0}, {0.5f, 0.5f, 0.1f})),
              (std::vector<std::string>{"b"}));
    EXPECT_EQ(names(Physics::OverlapBox({3, 0, 0}, {0.5f, 0.5f, 0.1f}, 90)),
              (std::vector<std::string>{}));
    // Height counts too: the query's underside is at 4.5, above the tops of the boxes at 0.5.
    EXPECT_EQ(names(Physics::OverlapBox({0, 5, 0}, {3, 0.5f, 3})), (std::vector<std::string>{}))
        << "above";
}

// Records trigger events as "self<event>other".
std::vector<std::string>* g_events = nullptr;
// Needs g_events to point at a live vector whenever an event can arrive.
class TriggerLog : public Component {
public:
    void OnTriggerEnter(Collider& c) override { Add("+", c); }
    void OnTriggerStay(Collider& c) override { Add("=", c); }
    void OnTriggerExit(Collider& c) override { Add("-", c); }

private:
    void Add(const char* what, Collider& c) {
        g_events->push_back(object().name + what + c.object().name);
    }
};

class TriggerTest : public PhysicsTest {
protected:
    TriggerTest() { g_events = &events; }
    ~TriggerTest() override {
        // The engine goes first, while the events vector still exists. Left to the base class, it
        // would be destroyed after this class's members, and a handler called during teardown
        // would write to a dead vector.
        engine_.reset();
        g_events = nullptr;
    }
    // Empties the log as it returns it, so a check sees only what arrived since the previous one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

TEST_F(TriggerTest, EnterStayExitReachBothObjects) {
    auto* zone = Box("zone", {0, 0, 0}, {2, 1, 2});
    zone->isTrigger = true;
    zone->object().AddComponent<TriggerLog>();
    auto* car = Box("car", {5, 0, 0});
    car->object().AddComponent<Body>()->isKinematic = true;
    car->object().AddComponent<TriggerLog>();
    Step();
    EXPECT_TRUE(Take().empty());
    // The car now spans x = 0.7 to 1.7 and overlaps the zone, whose edge is at x = 1.
    car->object().transform.localPosition = {1.2f, 0, 0};
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone+car", "car+zone"}));
    Step(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone=car", "car=zone", "zone=car", "car=zone"}));
    // Edge to edge is not overlapping.
    car->object().transform.localPosition = {1.5f, 0, 0};
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone-car", "car-zone"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ExitFiresWhenEitherSideIsDisabledOrDestroyed) {
    auto* zone = Box("zone", {0, 0, 0}, {2, 1, 2});
    zone->isTrigger = true;
    zone->object().AddComponent<TriggerLog>();
    // The body sits on the car's root; the collider is a child, and the root hears it too.
    Object* car = Object::Create("car");
    car->AddComponent<Body>();
    car->AddComponent<TriggerLog>();
    Object* shell = Object::Create("shell", car);
    shell->AddComponent<SphereCollider>();
    Step();
    // The zone is told of the collider it met, the shell, while the car's handler on the body's
    // root is told of the zone.
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone+shell", "car+zone"}));
    zone->SetEnabled(false);
    // There is no Step before this check: the exits are sent from within SetEnabled.
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone-shell", "car-zone"}));
    // Re-enabled, the zone comes after the shell in enable order, and so do its events.
    zone->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"car+zone", "zone+shell"}));
    Object::Destroy(car);
    Step();
    // The destroy lands after this frame's physics; the car's own handler is gone by then.
    EXPECT_EQ(Take(), (std::vector<std::string>{"car=zone", "zone=shell", "zone-shell"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, OnlyPairsWithATriggerAndABodyReport) {
    // The overlapping pairs sit 10 units apart, so a box can only meet its own partner and an
    // unexpected name points straight at the rule that failed.
    auto add = [&](const std::string& name, Vec3 p, bool trigger, bool body) {
        auto* b = Box(name, p);
        b->isTrigger = trigger;
        if (body) b->object().AddComponent<Body>();
        b->object().AddComponent<TriggerLog>();
        return b;
    };
    add("solidA", {0, 0, 0}, false, true);
    add("solidB", {0.5f, 0, 0}, false, true);  // two solids: no trigger
    add("zoneNoBody", {10, 0, 0}, true, false);
    add("solidNoBody", {10.5f, 0, 0}, false, false);  // no body on either side
    add("carTrigger", {20, 0, 0}, true, true);
    add("obstacle", {20.5f, 0, 0}, false, false);  // the trigger's own body is enough
    Object* car = Object::Create("compound");
    car->transform.localPosition = {30, 0, 0};
    car->AddComponent<Body>();
    car->AddComponent<BoxCollider>();
    car->AddComponent<BoxCollider>()->isTrigger = true;  // same body: never its own pair
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"carTrigger+obstacle", "obstacle+carTrigger"}));
}

// Keeps pointer events in order of arrival, so a test can check the sequence and not just the
// counts.
class Tappable : public Component {
public:
    std::vector<std::string> got;
    void OnPointerDown(const PointerEvent&) override { got.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { got.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { got.push_back("click"); }
};

TEST_F(PhysicsTest, TapReachesTheObjectUnderThePointer) {
    Object* camObj = Object::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform.localPosition = {0, 20, 0};
    camObj->AddComponent<Camera>()->orthographicSize = 10;
    // 1080 x 1920 screen, 96 pixels per unit; the screen centre is (0, 0) on the board.
    auto* under = Box("under", {2, 0, 1})->object().AddComponent<Tappable>();
    auto* beside = Box("beside", {4, 0, 1})->object().AddComponent<Tappable>();
    auto* shield = Box("shield", {-3, 1, 0});
    shield->object().layer = LayerMask::kIgnoreRaycast;
    auto* behind = Box("behind", {-3, 0, 0})->object().AddComponent<Tappable>();
    Step();
    Input& in = GetInput();
    // World (2, 1) in pixels: 2 units right of the centre, and 1 unit up in z, which is a smaller
    // screen y, giving (732, 864).
    Vec2 p{540 + 2 * 96, 960 - 1 * 96};
    in.PushPointer(PointerEvent::Type::Down, 0, p);
    in.PushPointer(PointerEvent::Type::Up, 0, p);
    Step();
    EXPECT_EQ(under->got, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(beside->got.empty());
    Vec2 q{540 - 3 * 96, 960};
    in.PushPointer(PointerEvent::Type::Down, 0, q);
    in.PushPointer(PointerEvent::Type::Up, 0, q);
    Step();
    EXPECT_EQ(behind->got, (std::vector<std::string>{"down", "up", "click"}))
        << "the shield is not pickable";
}

// A tap area widens where a piece takes presses and nothing else: rays, overlaps and trigger
// volumes go by it, and a tap on it reaches its object.
TEST_F(TriggerTest, ATapAreaIsMetOnlyByThePointer) {
    Object* camObj = Object::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform.localPosition = {0, 20, 0};
    camObj->AddComponent<Camera>()->orthographicSize = 10;  // 96 pixels per unit
    auto* zone = Box("zone", {0, 0, 0}, {1, 1, 1});
    zone->isTrigger = true;
    zone->object().AddComponent<TriggerLog>();
    Object* piece = Object::Create("piece");
    piece->transform.localPosition = {1.5f, 0, 0};
    piece->AddComponent<Body>()->isKinematic = true;
    auto* tappable = piece->AddComponent<Tappable>();
    auto* tap = piece->AddComponent<BoxCollider>();
    // Together with the kinematic body this would normally make a reporting pair with the zone, so
    // only pointerOnly can keep the log empty.
    tap->isTrigger = true;
    tap->pointerOnly = true;
    tap->size = {3, 1, 3};  // reaches over the zone, from x = 0 to 3
    Step();
    EXPECT_TRUE(Take().empty()) << "no trigger pair with a tap area";
    // Triggers are asked for explicitly, so the miss is due to pointerOnly and not to the trigger
    // filter. At x = 2.5 the tap area, which ends at 3, is the only collider; the zone ends at
    // 0.5.
    EXPECT_FALSE(Physics::Raycast(Down(2.5f, 0), Physics::kInfinity, LayerMask::kAll, true));
    EXPECT_TRUE(
        Physics::RaycastAll(Down(2.5f, 0), Physics::kInfinity, LayerMask::kAll, true).empty());
    EXPECT_EQ(Physics::OverlapSphere({2.5f, 0, 0}, 0.2f, LayerMask::kAll, true).size(), 0u);
    auto hit = Physics::PointerRaycast(Down(2.5f, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, piece);
    Input& in = GetInput();
    const Vec2 p{540 + 2.5f * 96, 960};
    in.PushPointer(PointerEvent::Type::Down, 0, p);
    in.PushPointer(PointerEvent::Type::Up, 0, p);
    Step();
    EXPECT_EQ(tappable->got, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
}  // namespace jam
