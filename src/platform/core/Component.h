#pragma once
#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace jam {

class Object;
class ComponentRegistry;
class Transform;
class Collider;
struct PointerEvent;

// Behaviour attached to an Object. Hooks run in this order: Awake (when created on an active
// object, or when first activated), OnEnable, Start (once, before the first Update, never
// during the instantiation that created it), Update, LateUpdate, OnDisable, OnDestroy.
class Component {
public:
    Component() : life_(std::make_shared<Life>()) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    const LifeToken& life() const { return life_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    template <class T>
    T* GetComponent() const;

    // Timed calls owned by this component; they keep running while it is disabled and die
    // with it. A name lets CancelInvoke / IsInvoking address a call.
    TimerId Invoke(float seconds, std::function<void()> fn) {
        return Invoke("", seconds, std::move(fn));
    }
    TimerId Invoke(const std::string& name, float seconds, std::function<void()> fn);
    TimerId InvokeRepeating(const std::string& name, float first, float period,
                            std::function<void()> fn);
    TimerId InvokeRealtime(float seconds, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    void CancelInvoke(TimerId id);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // Routines end with the component and when its object is deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics: between a trigger and a collider whose object has a Body.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Pointer on this object: the UI control under the pointer, or else the world collider under
    // the pointer ray. Drag and up go to the object that took the press.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // A release over the object that took the press (UI controls and world objects alike).
    virtual void OnPointerClick(const PointerEvent&) {}
    // What the player does to this object's colliders with a finger right now: nothing, press
    // them (a tap or a drag starts there), or drop a held piece onto them. A world piece whose
    // pointer handlers act says so while they would; the layout check measures such colliders
    // on screen like controls.
    enum class PointerRole { None, Press, Drop };
    virtual PointerRole pointerRole() const { return PointerRole::None; }

private:
    friend class Object;
    friend class Engine;
    friend class ComponentRegistry;
    Object* object_ = nullptr;
    ComponentRegistry* registry_ = nullptr;  // the engine's, while attached
    int registryIndex_ = -1;
    int typeNumber_ = -1;  // of the most-derived type, once attached
    LifeToken life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable did not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    int updateSlot_ = -1;
};

}  // namespace jam
