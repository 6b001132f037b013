#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentTypes.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"

namespace jam {

class Component;
class Object;

// The frame phases in which engine services (input, tweens, physics, prefs, render) run.
enum class Phase { Input, Tweens, Physics, EndOfFrame, Flush, Render };

// Where a service runs within a phase: lowest first, equal ones in the order they were
// created. Only the input phase has more than one service, so the order of a frame's start is
// fixed whatever was created first: the player's input, then the SDKs' callbacks, then audio.
namespace PhaseOrder {
constexpr int kPointerRouting = 0;  // Input
constexpr int kSdkCallbacks = 10;   // sdk::CallbackQueue
constexpr int kAudioPump = 20;      // AudioMixer
constexpr int kDefault = 100;
}  // namespace PhaseOrder

// A subsystem owned by the engine and created on first use (Engine::Service<T>()).
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void RunPhase(Phase) {}
    virtual int phaseOrder() const { return PhaseOrder::kDefault; }
    // Called once when the engine shuts down, before objects are destroyed.
    virtual void Shutdown() {}
    // The application is about to end (Application::Quit): a service that keeps durable state
    // writes it now, and says whether it could.
    virtual bool SaveNow() { return true; }
};

struct EngineConfig {
    uint64_t seed = 1;
    std::string dataDir;    // persistent folder; empty: $XDG_DATA_HOME/<AppIdentity folder>
    std::string assetsDir;  // application files; empty: the source tree's assets/
    bool headless = true;
    // Downloads fail at once, as in a headless run, so a recorded window session and its
    // headless replay see the same network.
    bool offline = false;
};

// One per process at a time (tests create one per case). Owns the scenes, the clock, the
// scheduler, the random generator and every service; Engine::Current() reaches it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // One frame: input, pending Starts, Update, timed calls and routines, tweens, LateUpdate,
    // physics, end of frame (destroys, scene switch), prefs flush, render.
    void Step(float realDt);
    void Shutdown();  // end of the process: OnDestroy for everything, prefs flushed
    // Every service's SaveNow, in creation order; false when any could not save.
    bool SaveNow();

    const EngineConfig& config() const { return config_; }
    SceneManager& scenes() { return *scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    Rng& random() { return random_; }

    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    // Clock.
    double time() const { return time_; }
    double unscaledTime() const { return realTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    uint64_t frameCount() const { return frame_; }
    bool renderThisFrame = false;  // set by the app when a frame must be drawn

    // Build scope: while open, Awake/OnEnable of new components wait until it closes, so a
    // builder can set fields after AddComponent. Templates and scene builders open one.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    bool shuttingDown() const { return shuttingDown_; }

private:
    friend class Object;
    friend class Component;
    friend class SceneManager;

    void RefreshComponent(Component* c);
    void RefreshTree(Object* o);
    void QueueDestroy(Object* o);
    void QueueDestroy(Component* c);
    void ProcessDestroys();
    void DestroyObjectNow(Object* o);  // hooks, tokens, then removes from its owner
    void RunHooksForDestroy(Object* o);
    void RunComponentDestroyHooks(Component* c);  // OnDisable, OnDestroy, then its handles die
    void DestroyComponentNow(Component* c);
    void AddUpdatable(Component* c);
    void RemoveUpdatable(Component* c);
    void RunPhase(Phase p);

    EngineConfig config_;
    ComponentRegistry components_;  // outlives the scenes, whose components leave it as they go
    std::unique_ptr<SceneManager> scenes_;
    Scheduler scheduler_;
    Rng random_;
    std::vector<std::type_index> serviceOrder_;  // creation order; destroyed in reverse
    std::vector<EngineService*> phaseOrder_;     // by phaseOrder(), then creation
    bool phaseOrderDirty_ = false;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<int> serviceNumbers_;       // detail::ServiceNumber of serviceOrder_'s types
    std::vector<EngineService*> byNumber_;  // the services by number; null: none (or gone)

    std::vector<Component*> updatables_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> buildQueue_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int buildDepth_ = 0;
    bool updatablesDirty_ = false;
    bool shuttingDown_ = false;
    bool shutdownDone_ = false;

    double time_ = 0, realTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    uint64_t frame_ = 0;
    Engine* previous_ = nullptr;
};

namespace detail {
// Services are reached many times a frame (the prefs, input, the physics world): each service
// type gets a small number on its first use, and the engine keeps its services by number as
// well, so a lookup is an index instead of hashing the type's name.
int NextServiceNumber();
template <class T>
int ServiceNumber() {
    static const int number = NextServiceNumber();
    return number;
}
}  // namespace detail

template <class T>
T& Engine::Service() {
    const int n = detail::ServiceNumber<T>();
    if (n < static_cast<int>(byNumber_.size()) && byNumber_[n])
        return static_cast<T&>(*byNumber_[n]);
    auto key = std::type_index(typeid(T));
    auto it = services_.find(key);
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto s = std::make_unique<T>();
    T& ref = *s;
    services_.emplace(key, std::move(s));
    serviceOrder_.push_back(key);
    serviceNumbers_.push_back(n);
    if (n >= static_cast<int>(byNumber_.size())) byNumber_.resize(n + 1, nullptr);
    byNumber_[n] = &ref;
    phaseOrderDirty_ = true;
    return ref;
}

template <class T>
T* Engine::FindService() const {
    const int n = detail::ServiceNumber<T>();
    return n < static_cast<int>(byNumber_.size()) ? static_cast<T*>(byNumber_[n]) : nullptr;
}

// Frame clock of the current engine.
namespace Time {
inline float deltaTime() {
    return Engine::Current().deltaTime();
}
inline float unscaledDeltaTime() {
    return Engine::Current().unscaledDeltaTime();
}
inline double time() {
    return Engine::Current().time();
}
inline double unscaledTime() {
    return Engine::Current().unscaledTime();
}
inline double realtimeSinceStartup() {
    return Engine::Current().unscaledTime();
}
inline float timeScale() {
    return Engine::Current().timeScale();
}
inline void SetTimeScale(float s) {
    Engine::Current().SetTimeScale(s);
}
inline uint64_t frameCount() {
    return Engine::Current().frameCount();
}
}  // namespace Time

// Static instance registration. The Ref reads as none once the instance is destroyed, so a
// destroyed instance counts as absent.
template <class T>
bool RegisterFirstInstance(Ref<T>& instance, T* self) {
    if (instance && instance.get() != self) return false;
    instance = self;
    return true;
}
template <class T>
void RegisterReplacingInstance(Ref<T>& instance, T* self) {
    instance = self;
}

}  // namespace jam
