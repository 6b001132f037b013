#pragma once
#include <string>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace jam {

namespace detail {
template <class T>
T* FindComponentInScene(Scene& scene) {
    for (auto& root : scene.roots())
        if (auto* c = root->GetComponentInChildren<T>(true)) return c;
    return nullptr;
}
}  // namespace detail

// A component that exists once and survives scene changes. Derive as
// `class Music : public jam::GenericSingletonClass<Music>`. Instance() finds one in the loaded
// scenes or creates an object named `name` with it; a second one created later destroys its
// own object.
template <class T>
class GenericSingletonClass : public Component {
public:
    static T* Instance(const std::string& name = "Singleton") {
        if (auto* t = instance_.get()) return t;
        auto& scenes = Engine::Current().scenes();
        T* found = detail::FindComponentInScene<T>(scenes.active());
        if (!found) found = detail::FindComponentInScene<T>(scenes.persistent());
        if (!found) {
            Object* o = Object::Create(name);
            found = o->AddComponent<T>();
        }
        Register(found);
        return found;
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }

    void Awake() override {
        auto* self = static_cast<T*>(this);
        if (instance_ && instance_.get() != self) {
            Object::Destroy(&gameObject());
            return;
        }
        Register(self);
        OnFirstAwake();
    }

protected:
    virtual void OnFirstAwake() {}

private:
    static void Register(T* t) {
        if (instance_.get() == t) return;
        instance_ = t;
        Object::DontDestroyOnLoad(&t->gameObject());
    }
    static inline Ref<T> instance_;
};

// The same, and says once in the log when the single instance comes to life.
template <class T>
class PersistentSingleton : public GenericSingletonClass<T> {
protected:
    void OnFirstAwake() override { Log::Info("This Will Get Called One Time Only, No Matter What Happens"); }
};

}  // namespace jam
