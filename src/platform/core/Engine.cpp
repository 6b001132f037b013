/*
 * Drives the frame loop and carries components through their lifecycle. Step advances the clocks,
 * then alternates service phases with component hooks, timed calls and destruction. Activation
 * changes go through RefreshComponent, which compares a component's flags with the state it should
 * be in and fills the update list and start queue that Step reads. Destruction is queued and
 * carried out by ProcessDestroys, so objects stay in memory while the frame's hooks run. Queues
 * hold Refs, which read as none once their target is destroyed.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam {

namespace {
Engine* g_current = nullptr;
}

namespace detail {
// Numbers are shared by the whole process, so a later engine reuses them and its byNumber_ can
// have gaps.
int NextServiceNumber() {
    static std::atomic<int> next{0};
    return next++;
}
double ScaledNow() {
    return Engine::Current().time();
}
double RealNow() {
    return Engine::Current().unscaledTime();
}
}  // namespace detail

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), previous_(g_current) {
    // Set before the SceneManager is built, so Engine::Current() already gives this engine during
    // that construction. The destructor puts previous_ back, which lets engines nest.
    g_current = this;
    scenes_.reset(new SceneManager());
}

Engine::~Engine() {
    if (!shutdownDone_) Shutdown();
    for (size_t i = serviceOrder_.size(); i-- > 0;) {
        // Gone from the index before its destructor runs, as from the map.
        byNumber_[serviceNumbers_[i]] = nullptr;
        services_.erase(serviceOrder_[i]);
    }
    scenes_.reset();
    g_current = previous_;
}

// An engine must exist; CurrentOrNull is for callers that cannot be sure of that.
Engine& Engine::Current() {
    return *g_current;
}
Engine* Engine::CurrentOrNull() {
    return g_current;
}

void Engine::RunPhase(Phase p) {
    if (phaseOrderDirty_) {
        phaseOrder_.clear();
        for (auto& key : serviceOrder_) phaseOrder_.push_back(services_[key].get());
        std::stable_sort(
            phaseOrder_.begin(), phaseOrder_.end(),
            [](EngineService* a, EngineService* b) { return a->phaseOrder() < b->phaseOrder(); });
        phaseOrderDirty_ = false;
    }
    // A service created while the phase runs takes part from the next phase on (the list is
    // only rebuilt above).
    for (EngineService* s : phaseOrder_) s->RunPhase(p);
}

void Engine::Step(float realDt) {
    if (realDt < 0) realDt = 0;
    ++frame_;
    unscaledDeltaTime_ = realDt;
    // With realDt 0.02 and timeScale_ 0.5, time_ moves by 0.01 and realTime_ by 0.02.
    deltaTime_ = realDt * timeScale_;
    time_ += deltaTime_;
    realTime_ += realDt;

    RunPhase(Phase::Input);

    // The queue is moved out first, so a component enabled by one of these Start calls waits for
    // the next frame. One disabled before its turn loses startQueued_ here, and enabling it again
    // queues it anew.
    auto starts = std::move(startQueue_);
    startQueue_.clear();
    for (auto& r : starts) {
        Component* c = r.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        c->Start();
    }

    // Hooks can append to updatables_ and reallocate it, hence the index and the fixed count. A
    // started component that is disabled and enabled again during this loop sits past n, so it can
    // miss this Update but still get LateUpdate.
    size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i];
        if (c && c->started_ && c->enabledCalled_) c->Update();
    }

    scheduler_.Run(time_, realTime_);
    RunPhase(Phase::Tweens);

    n = updatables_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i];
        if (c && c->started_ && c->enabledCalled_) c->LateUpdate();
    }

    RunPhase(Phase::Physics);

    ProcessDestroys();
    scenes_->EndOfFrame(realDt);
    // Catches what the scene manager's end of frame queued.
    ProcessDestroys();
    RunPhase(Phase::EndOfFrame);

    if (updatablesDirty_) {
        // Closing the gaps waits until no loop is walking the list. From [A, null, B], B moves
        // from slot 2 to 1, so the slots are rewritten.
        updatables_.erase(std::remove(updatables_.begin(), updatables_.end(), nullptr),
                          updatables_.end());
        for (size_t i = 0; i < updatables_.size(); ++i)
            updatables_[i]->updateSlot_ = static_cast<int>(i);
        updatablesDirty_ = false;
    }

    RunPhase(Phase::Flush);
    if (renderThisFrame) RunPhase(Phase::Render);
}

void Engine::Shutdown() {
    if (shutdownDone_) return;
    shuttingDown_ = true;
    ProcessDestroys();
    scenes_->UnloadActive();
    {
        // Moved to a local list so hooks can't disturb the walk; the objects are freed when this
        // block ends. Services shut down after that, in reverse creation order, so these hooks run
        // before any service's Shutdown.
        std::vector<std::unique_ptr<Object>> old = std::move(scenes_->persistent().roots_);
        scenes_->persistent().roots_.clear();
        for (auto& r : old) RunHooksForDestroy(r.get());
    }
    ProcessDestroys();
    for (size_t i = serviceOrder_.size(); i-- > 0;) services_[serviceOrder_[i]]->Shutdown();
    shutdownDone_ = true;
}

bool Engine::SaveNow() {
    bool saved = true;
    // The call stands left of &&, so one failed save doesn't keep later services from saving.
    for (auto& key : serviceOrder_) saved = services_[key]->SaveNow() && saved;
    return saved;
}

void Engine::EndBuild() {
    if (buildDepth_ > 0) --buildDepth_;
    if (buildDepth_ > 0) return;
    // Hooks may build more; drain until nothing is queued.
    while (!buildQueue_.empty()) {
        auto q = std::move(buildQueue_);
        buildQueue_.clear();
        for (auto& r : q)
            if (Component* c = r.get()) RefreshComponent(c);
    }
}

// Safe to repeat: each flag is set before its hook runs, so a nested call doesn't run that hook
// twice. Awake needs only an active object, even if the component is disabled.
void Engine::RefreshComponent(Component* c) {
    if (c->destroyed_ || !c->object_) return;
    if (buildDepth_ > 0) {
        buildQueue_.emplace_back(c);
        return;
    }
    Object& o = *c->object_;
    if (o.activeInHierarchy() && !c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_) return;
    }
    // Worked out after Awake, so a component that disables itself there gets no OnEnable.
    bool shouldEnable = c->awoken_ && c->enabled_ && o.activeInHierarchy();
    if (shouldEnable && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        AddUpdatable(c);
        c->OnEnable();
        if (!c->started_ && !c->startQueued_ && c->enabledCalled_) {
            c->startQueued_ = true;
            startQueue_.emplace_back(c);
        }
    } else if (!shouldEnable && c->enabledCalled_) {
        c->enabledCalled_ = false;
        RemoveUpdatable(c);
        // Routines stop only when the object is inactive; disabling just the component leaves them
        // running.
        if (!o.activeInHierarchy()) scheduler_.StopAll(c);
        c->OnDisable();
    }
}

// A parent's components are refreshed before its children.
void Engine::RefreshTree(Object* o) {
    // Copy: hooks may add components or children.
    std::vector<Ref<Component>> comps;
    comps.reserve(o->components_.size());
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get()) RefreshComponent(c);
    std::vector<Ref<Object>> kids;
    for (auto& ch : o->children_) kids.emplace_back(ch.get());
    for (auto& r : kids)
        if (Object* ch = r.get()) RefreshTree(ch);
}

void Engine::AddUpdatable(Component* c) {
    c->updateSlot_ = static_cast<int>(updatables_.size());
    updatables_.push_back(c);
}

// The slot is nulled, not erased, so running loops and the other components' slots stay valid.
void Engine::RemoveUpdatable(Component* c) {
    if (c->updateSlot_ >= 0 && c->updateSlot_ < static_cast<int>(updatables_.size()) &&
        updatables_[c->updateSlot_] == c)
        updatables_[c->updateSlot_] = nullptr;
    c->updateSlot_ = -1;
    updatablesDirty_ = true;
}

// The flag shows at once, while the object lives on until ProcessDestroys. Queuing it twice is
// harmless, as the second Ref then reads as none.
void Engine::QueueDestroy(Object* o) {
    o->destroyQueued_ = true;
    destroyObjects_.emplace_back(o);
}

void Engine::QueueDestroy(Component* c) {
    c->destroyQueued_ = true;
    destroyComponents_.emplace_back(c);
}

void Engine::ProcessDestroys() {
    // Destroy hooks may queue more, so this repeats until both queues are empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(c);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (Object* o = r.get()) DestroyObjectNow(o);
    }
}

void Engine::RunHooksForDestroy(Object* o) {
    if (!o->life_->alive) return;
    o->destroyQueued_ = true;
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get()) RunComponentDestroyHooks(c);
    std::vector<Ref<Object>> kids;
    for (auto& ch : o->children_) kids.emplace_back(ch.get());
    for (auto& r : kids)
        if (Object* ch = r.get()) RunHooksForDestroy(ch);
    // Cleared last, so Refs to this object still resolve during its own and its descendants'
    // hooks.
    o->life_->alive = false;
}

void Engine::DestroyObjectNow(Object* o) {
    RunHooksForDestroy(o);
    // Looked up after the hooks, which may have changed the list. The holder delays the destructor
    // until the entry is erased.
    auto& list = Object::OwnerList(o);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == o; });
    if (it != list.end()) {
        std::unique_ptr<Object> holder = std::move(*it);
        list.erase(it);
    }
}

void Engine::RunComponentDestroyHooks(Component* c) {
    if (c->destroyed_) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        RemoveUpdatable(c);
        scheduler_.StopAll(c);
        c->OnDisable();
    }
    // A component that never awoke gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    c->life_->alive = false;
    scheduler_.CancelAll(c);
    // Also ends routines started by OnDisable or OnDestroy, after the earlier StopAll.
    scheduler_.StopAll(c);
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    RunComponentDestroyHooks(c);
    Object* o = c->object_;
    auto it = std::find_if(o->components_.begin(), o->components_.end(),
                           [&](auto& u) { return u.get() == c; });
    if (it != o->components_.end()) {
        std::unique_ptr<Component> holder = std::move(*it);
        o->components_.erase(it);
    }
}

}  // namespace jam
