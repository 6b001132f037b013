#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace jam {

class Scene;
class Engine;

// A node of the scene tree: name, tag, layer, active flag, transform, components, children.
// Objects are created with Object::Create (or by a template) and end with their scene,
// unless marked with DontDestroyOnLoad.
class Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{this};

    // Creates an object under parent, or as a root of the active scene.
    static Object* Create(const std::string& name, Object* parent = nullptr);
    // Destroy takes effect at the end of the frame; with a delay, that many seconds later.
    static void Destroy(Object* obj, float delaySeconds = 0);
    static void Destroy(Component* c);
    static void DontDestroyOnLoad(Object* obj);
    // Active objects only, in the active scene and the persistent one.
    static Object* Find(const std::string& name);
    static Object* FindWithTag(const std::string& tag);
    static std::vector<Object*> FindGameObjectsWithTag(const std::string& tag);
    // Every component of type T (or derived from it) in the current engine that GetComponents
    // would give (attached, not queued for destruction), on active and inactive objects of every
    // scene, in no particular order: for a caller that would otherwise walk whole scenes for a
    // few components.
    template <class T>
    static std::vector<T*> FindComponents();
    // dynamic_cast<T*>(c) for an attached component, answered from the cast tables once the
    // pair of types has been seen (see ComponentTypes.h).
    template <class T>
    static T* Cast(Component* c);

    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const LifeToken& life() const { return life_; }
    Object* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyQueued() const { return destroyQueued_; }

    void SetParent(Object* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int i) const { return children_.at(i).get(); }
    Object* FindChild(const std::string& pathOrName) const;  // "a/b/c" or a direct child's name
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Object* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    Object() : life_(std::make_shared<Life>()) {}
    void AttachComponent(Component* c);
    static void SetSceneRecursive(Object* o, Scene* s);
    static std::vector<std::unique_ptr<Object>>& OwnerList(Object* o);
    template <class Fn>
    void VisitDepthFirst(Fn&& fn, bool includeInactive);
    static const ComponentRegistry& Registry();

    LifeToken life_;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool active_ = true;
    bool destroyQueued_ = false;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    components_.push_back(std::move(c));
    AttachComponent(raw);
    return raw;
}

template <class T>
T* Object::Cast(Component* c) {
    using detail::CastAnswer;
    const int type = c->typeNumber_;
    if (type < 0) return dynamic_cast<T*>(c);
    auto& answers = detail::CastAnswers<T>();
    if (type >= static_cast<int>(answers.size())) answers.resize(type + 1, CastAnswer::Unknown);
    if (answers[type] == CastAnswer::Unknown)
        answers[type] = dynamic_cast<T*>(c) ? CastAnswer::Yes : CastAnswer::No;
    if (answers[type] == CastAnswer::No) return nullptr;
    // A plain downcast where the language allows one; an interface beside Component (or a
    // virtual base) still needs the real cast, but only for a component known to be one.
    if constexpr (requires(Component * p) { static_cast<T*>(p); })
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);
}

template <class T>
T* Object::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyQueued_)
            if (auto* t = Cast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyQueued_)
            if (auto* t = Cast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> Object::FindComponents() {
    // The component types known to be T's and those not asked yet (none of theirs was there
    // to ask). All of a list share one most-derived type: its first member answers for all.
    struct Types {
        size_t seen = 0;
        std::vector<int> yes, open;
    };
    static Types types;
    const auto& byType = Registry().byType();
    for (; types.seen < byType.size(); ++types.seen)
        types.open.push_back(static_cast<int>(types.seen));
    for (size_t i = 0; i < types.open.size();) {
        const int t = types.open[i];
        if (t >= static_cast<int>(byType.size()) || byType[t].empty()) {
            ++i;
            continue;
        }
        if (Cast<T>(byType[t].front())) types.yes.push_back(t);
        types.open[i] = types.open.back();
        types.open.pop_back();
    }
    std::vector<T*> out;
    for (int t : types.yes) {
        if (t >= static_cast<int>(byType.size())) continue;  // another engine's registry
        for (Component* c : byType[t])
            if (!c->destroyQueued_ && !c->destroyed_) out.push_back(Cast<T>(c));
    }
    return out;
}

template <class Fn>
void Object::VisitDepthFirst(Fn&& fn, bool includeInactive) {
    if (!includeInactive && !active_) return;
    fn(this);
    for (auto& ch : children_) ch->VisitDepthFirst(fn, includeInactive);
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_) {
        if (!includeInactive && !ch->active_) continue;
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // Like GetComponentInChildren: an object under an inactive parent counts as inactive.
    if (!includeInactive && !activeInHierarchy()) return out;
    const_cast<Object*>(this)->VisitDepthFirst(
        [&](Object* o) {
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace jam
