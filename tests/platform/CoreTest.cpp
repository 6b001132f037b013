/*
 * Drives an engine frame by frame through the test harness and checks when object, component,
 * scene and transform changes take effect. Most tests make a change, check what holds at once,
 * then call Step() and check what was left for the frame to do. Lifecycle hooks go into one shared
 * list: g_hooks points at the running fixture's vector, and Recorder appends to it. The fixture
 * must therefore outlive the engine's last hook, which is why it ends the engine itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "harness/Harness.h"
#include "platform/core/Object.h"
#include "platform/core/Picture.h"
#include "platform/core/Resources.h"

namespace jam {
namespace {

using test::EngineTest;

// Set only while a CoreTest exists. Recorder writes through it without a null check, so a Recorder
// needs that fixture around it.
std::vector<std::string>* g_hooks = nullptr;

class Recorder : public Component {
public:
    std::string id = "r";
    void Awake() override { g_hooks->push_back(id + ".Awake"); }
    void OnEnable() override { g_hooks->push_back(id + ".OnEnable"); }
    void Start() override { g_hooks->push_back(id + ".Start"); }
    void Update() override {
        if (logUpdates) g_hooks->push_back(id + ".Update");
    }
    void LateUpdate() override {
        if (logUpdates) g_hooks->push_back(id + ".LateUpdate");
    }
    void OnDisable() override { g_hooks->push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_hooks->push_back(id + ".OnDestroy"); }
    bool logUpdates = true;
};

class CoreTest : public EngineTest {
protected:
    CoreTest() { g_hooks = &hooks; }
    ~CoreTest() override {
        // engine_ belongs to the base class and would otherwise be destroyed after hooks, so a
        // live Recorder's OnDestroy would append to a vector that no longer exists.
        engine_.reset();  // shutdown hooks still record
        g_hooks = nullptr;
    }
    std::vector<std::string> hooks;
};

TEST_F(CoreTest, HooksRunInOrderAndStartWaitsForTheNextFrame) {
    GetResources().RegisterTemplate("Thing", [](Object* parent) {
        Object* o = Object::Create("Thing", parent);
        auto* r = o->AddComponent<Recorder>();
        r->id = "a";  // set after AddComponent: Awake must see it
        return o;
    });
    // Instantiate holds Awake back until the template function has returned. Had AddComponent run
    // it at once, the first entry would be r.Awake, from the default id.
    Object* o = GetResources().Instantiate("Thing");
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                               "a.LateUpdate"}));
    hooks.clear();
    o->SetActive(false);
    o->SetActive(true);
    // Destroy takes effect late: the next frame still gives the object Update and LateUpdate, and
    // OnDisable and OnDestroy come after them. Start does not run again after the off and on
    // switch.
    Object::Destroy(o);
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    Step();
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update",
                                               "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreTest, ComponentOnInactiveObjectWaitsForActivation) {
    Object* parent = Object::Create("p");
    parent->SetActive(false);
    Object* child = Object::Create("c", parent);
    child->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(hooks.empty());
    // Activating the parent runs the child's held-back Awake and OnEnable inside the SetActive
    // call; Start still waits for a frame, so it becomes entry 2 after those two.
    parent->SetActive(true);
    EXPECT_EQ(hooks, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(hooks.at(2), "r.Start");
}

TEST_F(CoreTest, DestroyIsDeferredAndRefsReadNoneAfterwards) {
    Object* o = Object::Create("o");
    auto* r = o->AddComponent<Recorder>();
    r->logUpdates = false;
    Ref<Object> ro(o);
    Ref<Recorder> rr(r);
    Object::Destroy(o);
    EXPECT_TRUE(ro);  // still there until the end of the frame
    EXPECT_EQ(Object::Find("o"), nullptr);
    Step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rr);
    EXPECT_EQ(rr.get(), nullptr);
}

TEST_F(CoreTest, TimedCallsAndRoutinesDieWithTheirOwner) {
    struct Owner : Component {
        int calls = 0, steps = 0;
        Routine Run() {
            ++steps;
            co_await WaitSeconds(0.5f);
            ++steps;
            co_await NextFrame();
            ++steps;
            co_await WaitSeconds(10.f);
            ++steps;
        }
    };
    Object* o = Object::Create("o");
    auto* c = o->AddComponent<Owner>();
    // The lambdas keep a raw pointer to the component, so a timer that outlived its owner would
    // write to freed memory.
    c->Invoke(1.0f, [c] { ++c->calls; });
    c->InvokeRepeating("rep", 0.25f, 0.25f, [c] { ++c->calls; });
    c->StartRoutine(c->Run());
    EXPECT_EQ(c->steps, 1);  // runs at once to its first wait
    StepSeconds(0.5);
    // Half a second ends the first wait. The routine then stops at NextFrame, which resumes only
    // in a later frame, so the third step needs the Step() below.
    EXPECT_EQ(c->steps, 2);
    Step();
    EXPECT_EQ(c->steps, 3);
    EXPECT_EQ(c->calls, 2);  // repeating at 0.25 and 0.5
    c->CancelInvoke("rep");
    // Cancelling by name removes only the repeating call; the unnamed one set for 1 second is
    // still pending, with about 0.5 seconds passed.
    EXPECT_TRUE(c->IsInvoking());
    Object::Destroy(o);
    Step();
    StepSeconds(20);
    EXPECT_EQ(engine().scheduler().timerCount(), 0u);
    EXPECT_EQ(engine().scheduler().routineCount(), 0u);
}

TEST_F(CoreTest, RoutineStopsWhenObjectIsDeactivated) {
    struct Owner : Component {
        int steps = 0;
        Routine Run() {
            for (;;) {
                ++steps;
                co_await NextFrame();
            }
        }
    };
    Object* o = Object::Create("o");
    auto* c = o->AddComponent<Owner>();
    c->StartRoutine(c->Run());
    Step(3);
    int before = c->steps;
    o->SetActive(false);
    Step(3);
    EXPECT_EQ(c->steps, before);
}

TEST_F(CoreTest, ScaledAndRealTime) {
    struct Owner : Component {};
    Object* o = Object::Create("o");
    auto* c = o->AddComponent<Owner>();
    bool scaled = false, real = false;
    // Invoke counts scaled time, InvokeRealtime does not. At scale 0 the 1.1 seconds add nothing
    // to the first; back at scale 1 another 1.1 seconds carry it past its 1-second delay.
    c->Invoke(1.f, [&] { scaled = true; });
    c->InvokeRealtime(1.f, [&] { real = true; });
    engine().SetTimeScale(0.f);
    StepSeconds(1.1);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    engine().SetTimeScale(1.f);
    StepSeconds(1.1);
    EXPECT_TRUE(scaled);
}

TEST_F(CoreTest, ScenesSwitchAtEndOfFrameAndKeepPersistentObjects) {
    engine().scenes().Register("A", [](Scene&) { Object::Create("inA"); });
    engine().scenes().Register("B", [](Scene&) { Object::Create("inB"); });
    EXPECT_TRUE(engine().scenes().LoadScene("A"));
    Step();
    EXPECT_EQ(engine().scenes().activeName(), "A");
    Object* keep = Object::Create("keep");
    Object::DontDestroyOnLoad(keep);
    Ref<Object> inA(Object::Find("inA"));
    // The call only requests the switch: A stays active until the frame ends, then its objects go,
    // except keep, and B's build function runs.
    engine().scenes().LoadScene("B");
    EXPECT_EQ(engine().scenes().activeName(), "A");
    Step();
    EXPECT_EQ(engine().scenes().activeName(), "B");
    EXPECT_FALSE(inA);
    EXPECT_NE(Object::Find("keep"), nullptr);
    EXPECT_NE(Object::Find("inB"), nullptr);
    EXPECT_FALSE(engine().scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(log_.Contains("Nowhere"));
}

TEST_F(CoreTest, AsyncLoadHoldsActivationUntilAllowed) {
    engine().scenes().Register("A", [](Scene&) {});
    auto op = engine().scenes().LoadSceneAsync("A");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    StepSeconds(2);
    // While activation is held, progress stops at 0.9 and isDone stays false even after two
    // seconds; permission then takes effect within one frame.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(engine().scenes().activeName(), "A");
}

// Claims the shared Instance in Awake and remembers whether it won. AddComponent on an active
// object runs Awake before returning, so the test can read kept straight away.
struct Single : Component {
    static inline Ref<Single> Instance;
    bool kept = false;
    void Awake() override { kept = RegisterFirstInstance(Instance, this); }
};

TEST_F(CoreTest, InstanceFirstWinsAndDestroyedInstanceIsAbsent) {
    auto* a = Object::Create("a")->AddComponent<Single>();
    auto* b = Object::Create("b")->AddComponent<Single>();
    EXPECT_TRUE(a->kept);
    EXPECT_FALSE(b->kept);
    Object::Destroy(&a->object());
    Step();
    // The losing b does not move up when a is destroyed: the reference reads as empty until
    // another Awake claims it, which c does next.
    EXPECT_FALSE(Single::Instance);
    auto* c = Object::Create("c")->AddComponent<Single>();
    EXPECT_TRUE(c->kept);
}

TEST_F(CoreTest, FindByNameTagAndType) {
    Object* root = Object::Create("root");
    Object* child = Object::Create("child", root);
    child->tag = "AnimatedIcon";
    child->AddComponent<Recorder>()->logUpdates = false;
    EXPECT_EQ(Object::Find("child"), child);
    EXPECT_EQ(Object::Find("root/child"), child);
    EXPECT_EQ(Object::FindWithTag("AnimatedIcon"), child);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
    child->SetActive(false);
    EXPECT_EQ(Object::Find("child"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(CoreTest, GoingThroughARefWhoseTargetIsGoneStopsWithAClearLine) {
    Object* o = Object::Create("doomed");
    Ref<Object> ref(o);
    Ref<Recorder> none;
    Object::Destroy(o);
    Step();
    ASSERT_FALSE(ref);
    // EXPECT_DEATH runs the statement in a child process, so the abort does not end this test. The
    // two cases differ: one reference lost its target, the other never had one.
    EXPECT_DEATH((void)ref->name, "Ref<jam::Object>: dereferenced a destroyed or empty target");
    EXPECT_DEATH((void)*none, "dereferenced a destroyed or empty target");
}

TEST_F(CoreTest, APictureSourceDrawsOnFirstUseOnlyAndOnce) {
    int draws = 0;
    GetResources().RegisterPictureSource("Lazy", [&] {
        ++draws;
        auto p = std::make_shared<Picture>();
        p->width = p->height = 2;
        return p;
    });
    EXPECT_TRUE(GetResources().HasPicture("Lazy"));
    EXPECT_EQ(draws, 0);  // registering draws nothing
    auto first = GetResources().GetPicture("Lazy");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 2);
    EXPECT_EQ(GetResources().GetPicture("Lazy"), first);
    EXPECT_EQ(draws, 1);
}

TEST_F(CoreTest, ComponentsUnderAnInactiveParentCountAsInactiveForEveryLookup) {
    Object* root = Object::Create("root");
    Object* mid = Object::Create("mid", root);
    Object* leaf = Object::Create("leaf", mid);
    leaf->AddComponent<Recorder>()->logUpdates = false;
    // leaf's own flag stays on; activity is judged along its parents, and passing true lifts that
    // filter.
    mid->SetActive(false);
    // Asked from the leaf itself, which is active but under an inactive parent.
    EXPECT_EQ(leaf->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_TRUE(leaf->GetComponentsInChildren<Recorder>().empty());
    EXPECT_TRUE(root->GetComponentsInChildren<Recorder>().empty());
    EXPECT_EQ(leaf->GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(CoreTest, ReparentingKeepsWorldPosition) {
    Object* a = Object::Create("a");
    a->transform.localPosition = {10, 0, 0};
    a->transform.localScale = {2, 2, 2};
    Object* b = Object::Create("b");
    b->transform.localPosition = {1, 2, 3};
    b->SetParent(a);
    Vec3 p = b->transform.position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    // The world position is turned into a's space: (1 - 10) / 2 = -4.5 along x. With a moved to
    // the origin, the same local value gives -4.5 * 2 = -9.
    EXPECT_NEAR(b->transform.localPosition.x, -4.5, 1e-5);
    a->transform.localPosition = {0, 0, 0};
    EXPECT_NEAR(b->transform.position().x, -9, 1e-5);
}

TEST_F(CoreTest, ScaleComposesThroughMatricesAndChangesReachEveryDescendant) {
    // A parent stretched along x holds a child turned a quarter around y; the grandchild one
    // unit along the child's x lies along the parent's z, which the stretch does not touch.
    Object* parent = Object::Create("parent");
    parent->transform.localScale = {2, 1, 1};
    Object* child = Object::Create("child", parent);
    child->transform.localRotation = Quat::Euler({0, 90, 0});
    Object* grandchild = Object::Create("grandchild", child);
    grandchild->transform.localPosition = {1, 0, 0};
    Vec3 p = grandchild->transform.position();
    // Were scales simply multiplied axis by axis, the child's x would count double and this
    // distance would be 2. The sign depends on which way a positive turn goes, so only the size is
    // checked.
    EXPECT_NEAR(std::fabs(p.z), 1, 1e-5);
    EXPECT_NEAR(p.x, 0, 1e-5);
    Vec3 back = child->transform.InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.z, 0, 1e-5);

    // A 16-deep chain: a change at the top reaches the bottom, a change below leaves the top.
    Object* top = Object::Create("top");
    Object* o = top;
    for (int i = 0; i < 16; ++i) {
        o = Object::Create("link", o);
        o->transform.localPosition = {1, 0, 0};
    }
    // Sixteen links of one unit give 16; moving the top to 100 gives 116, and lengthening the last
    // link to 2 gives 117. The position is read between the changes, so a cached result that
    // missed one would show.
    EXPECT_NEAR(o->transform.position().x, 16, 1e-4);
    const uint64_t topVersion = top->transform.version();
    top->transform.localPosition = {100, 0, 0};
    EXPECT_NEAR(o->transform.position().x, 116, 1e-4);
    o->transform.localPosition = {2, 0, 0};
    EXPECT_NEAR(o->transform.position().x, 117, 1e-4);
    EXPECT_NE(top->transform.version(), topVersion);
    const uint64_t settled = top->transform.version();
    o->transform.localScale = {3, 3, 3};
    EXPECT_EQ(top->transform.version(), settled);
}

}  // namespace
}  // namespace jam
