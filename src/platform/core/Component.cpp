/*
 * Passes a component's enable switch, timers and routines on to the current engine and its
 * scheduler. Requests name the component as owner, which is how the cancel and query calls find
 * its entries, and carry its life token, which the destructor marks dead. All of this needs a live
 * Engine.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam {

// registry_ is null when the component was never attached or the registry was destroyed first;
// otherwise its entry must go before the memory does.
Component::~Component() {
    life_->alive = false;
    if (registry_) registry_->Remove(this);
}

Transform& Component::transform() const {
    return object_->transform;
}

// Without an object only the flag changes and no hook runs.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) Engine::Current().RefreshComponent(this);
}

// Reports whether OnEnable has run, not the enabled_ flag, so a new component in a build scope
// answers false until EndBuild.
bool Component::isActiveAndEnabled() const {
    return enabledCalled_;
}

TimerId Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
    return Engine::Current().scheduler().Schedule(life_, this, name, seconds, -1, false,
                                                  std::move(fn));
}

TimerId Component::InvokeRepeating(const std::string& name, float first, float period,
                                   std::function<void()> fn) {
    return Engine::Current().scheduler().Schedule(life_, this, name, first, period, false,
                                                  std::move(fn));
}

// Differs from Invoke only in the empty name and the true flag; -1 sits where InvokeRepeating
// passes its period.
TimerId Component::InvokeRealtime(float seconds, std::function<void()> fn) {
    return Engine::Current().scheduler().Schedule(life_, this, "", seconds, -1, true,
                                                  std::move(fn));
}

void Component::CancelInvoke() {
    Engine::Current().scheduler().CancelAll(this);
}
void Component::CancelInvoke(const std::string& name) {
    Engine::Current().scheduler().CancelNamed(this, name);
}
void Component::CancelInvoke(TimerId id) {
    Engine::Current().scheduler().Cancel(id);
}
bool Component::IsInvoking() const {
    return Engine::Current().scheduler().IsScheduled(this);
}
bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current().scheduler().IsScheduled(this, name);
}

// The component's own enabled flag is not checked, so a disabled component on an active object can
// still start a routine.
RoutineId Component::StartRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy() || destroyed_) {
        Log::Warning("Routine couldn't be started because the object '" +
                     (object_ ? object_->name : std::string()) + "' is inactive");
        return 0;
    }
    return Engine::Current().scheduler().Start(life_, this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Engine::Current().scheduler().Stop(id);
}
void Component::StopAllRoutines() {
    Engine::Current().scheduler().StopAll(this);
}

}  // namespace jam
