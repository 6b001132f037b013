#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/CallbackQueue.h"
#include "platform/tween/Tweens.h"

// One frame in which every phase has something to do, each piece writing what it did into one
// list: the list is the frame order a game class relies on, in the order it happened.
namespace jam {
namespace {

using test::EngineTest;

std::vector<std::string>* g_order = nullptr;
void Record(std::string what) {
    g_order->push_back(std::move(what));
}

// A service of the default place in every phase, created after the engine's own: it records
// each phase it is given.
class PhaseProbe : public EngineService {
public:
    void RunPhase(Phase p) override {
        static const char* const kNames[] = {"input",        "tweens", "physics",
                                             "end of frame", "flush",  "render"};
        Record(std::string("service: ") + kNames[static_cast<int>(p)]);
    }
};

class ProbeAudioDevice : public AudioDevice {
public:
    const char* name() const override { return "probe"; }
    bool Open(AudioMixer&) override { return true; }
    void Close() override {}
    void Pump(double) override { Record("audio pump"); }
};

class FrameProbe : public Component {
public:
    Ref<Object> doomed;
    void Start() override { Record("start"); }
    void Update() override {
        if (done_) return;
        Record("update");
        Object::Destroy(doomed.get());
        Engine::Current().scenes().LoadScene("Next");
    }
    void LateUpdate() override {
        if (!done_) Record("late update");
    }
    void OnTriggerEnter(Collider&) override {
        if (!done_) Record("trigger enter");
    }
    void Finish() { done_ = true; }
    Routine NextFrameThenRecord() {
        co_await NextFrame();
        Record("routine");
    }

private:
    bool done_ = false;
};

class Doomed : public Component {
public:
    void OnDestroy() override { Record("destroy"); }
};

class FrameOrderTest : public EngineTest {
protected:
    FrameOrderTest() { g_order = &order; }
    ~FrameOrderTest() override {
        engine_.reset();
        g_order = nullptr;
    }
    std::vector<std::string> order;
};

TEST_F(FrameOrderTest, EveryPhaseRunsInItsPlaceWithinOneFrame) {
    // The input phase's services are created in the reverse of their order: the phase order,
    // not creation, must put the player's input first.
    auto& mixer = engine().Service<AudioMixer>();
    mixer.UseDevice(std::make_unique<ProbeAudioDevice>());
    auto& callbacks = engine().Service<sdk::CallbackQueue>();
    auto& input = engine().Service<Input>();
    engine().Service<Renderer>().presenter = [](const DrawList&) { Record("present"); };

    engine().scenes().Register("Start", [](Scene&) {});
    engine().scenes().Register("Next", [](Scene&) { Record("next scene built"); });
    ASSERT_TRUE(engine().scenes().LoadScene("Start"));
    Step();

    Object* zone = Object::Create("zone");
    Object::DontDestroyOnLoad(zone);
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    auto* probe = zone->AddComponent<FrameProbe>();
    Object* car = Object::Create("car");
    Object::DontDestroyOnLoad(car);
    car->AddComponent<BoxCollider>();
    car->AddComponent<Body>()->isKinematic = true;
    probe->doomed = Object::Create("doomed");
    probe->doomed->AddComponent<Doomed>();

    input.PushRoute(InputLayer::World, [](Vec2) {
        Record("pointer routed");
        return static_cast<Object*>(nullptr);
    });
    input.PushPointer(PointerEvent::Type::Down, 0, {10, 10});
    callbacks.Post([] { Record("sdk callback"); });
    probe->Invoke(0.f, [] { Record("timed call"); });
    probe->StartRoutine(probe->NextFrameThenRecord());
    Tweens::DelayedCall(0.f, [] { Record("tween"); });
    engine().Service<PhaseProbe>();
    engine().renderThisFrame = true;
    order.clear();

    Step();
    probe->Finish();

    const std::vector<std::string> expected = {
        // 1. input: pointer routing, SDK callbacks, the audio device, then the other services
        "pointer routed",
        "sdk callback",
        "audio pump",
        "service: input",
        // 2.-3. pending Starts, then Update
        "start",
        "update",
        // 4. timed calls and routines that are due
        "timed call",
        "routine",
        // 5. tweens
        "tween",
        "service: tweens",
        // 6. LateUpdate
        "late update",
        // 7. physics: trigger events
        "trigger enter",
        "service: physics",
        // 8. end of frame: destroys, then the scene switch
        "destroy",
        "next scene built",
        "service: end of frame",
        // 9.-10. prefs flush, render
        "service: flush",
        "present",
        "service: render",
    };
    EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace jam
