/*
 * Builds, searches and reshapes the object tree. An object in the tree is held by one unique_ptr,
 * either in its parent's children or in its scene's roots, and OwnerList tells which. A move to
 * another parent, scene or sibling position takes that pointer out of its list and inserts it
 * again, so raw pointers to the object stay valid. Changes of parent or active flag end in the
 * engine's RefreshTree, while destruction is handed to the engine's queue.
 */
#include "platform/core/Object.h"

#include <algorithm>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace jam {

namespace {
std::vector<Scene*> SearchScenes() {
    auto& sm = Engine::Current().scenes();
    return {&sm.active(), &sm.persistent()};
}

// Preorder search that drops a whole branch at an inactive or destroy-queued object, so a match
// below one is not found.
Object* FindIn(Object* o, const std::function<bool(Object*)>& pred) {
    if (!o->activeSelf() || o->IsDestroyQueued()) return nullptr;
    if (pred(o)) return o;
    for (int i = 0; i < o->childCount(); ++i)
        if (auto* r = FindIn(o->GetChild(i), pred)) return r;
    return nullptr;
}
}  // namespace

Object::~Object() {
    // Refs and scheduled work share this token and can outlive the object. The body runs before
    // the members are destroyed, so a Ref to this object already reads as none while its children
    // and components go.
    life_->alive = false;
}

Object* Object::Create(const std::string& name, Object* parent) {
    Engine& e = Engine::Current();
    std::unique_ptr<Object> o(new Object());
    Object* raw = o.get();
    raw->name = name;
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        // Copied once at creation; a later change of the parent's layer does not reach the child.
        raw->layer = parent->layer;
        parent->children_.push_back(std::move(o));
    } else {
        Scene& s = e.scenes().active();
        raw->scene_ = &s;
        s.roots_.push_back(std::move(o));
    }
    return raw;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj || obj->destroyQueued_ || !obj->life_->alive) return;
    Engine& e = Engine::Current();
    if (delaySeconds > 0) {
        // The object is not marked as queued during the delay, so a plain Destroy can still end it
        // sooner. When the time is up, the callback comes back here with no delay and takes the
        // queueing path.
        e.scheduler().Schedule(obj->life_, obj, "", delaySeconds, -1, false,
                               [obj] { Object::Destroy(obj); });
        return;
    }
    e.QueueDestroy(obj);
}

void Object::Destroy(Component* c) {
    if (!c || c->destroyQueued_ || c->destroyed_) return;
    Engine::Current().QueueDestroy(c);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    // A child is owned by its parent, not by the scene, so the topmost ancestor is what moves, and
    // the rest of its tree goes with it.
    Object* root = obj;
    while (root->parent_) root = root->parent_;
    Scene& p = Engine::Current().scenes().persistent();
    if (root->scene_ == &p) return;
    auto& list = OwnerList(root);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == root; });
    if (it == list.end()) return;
    std::unique_ptr<Object> holder = std::move(*it);
    list.erase(it);
    p.roots_.push_back(std::move(holder));
    SetSceneRecursive(root, &p);
}

Object* Object::Find(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        // "HUD/Bar/Fill" looks for an active root "HUD" and then asks it for "Bar/Fill". The first
        // part matches roots only, unlike a plain name, which matches at any depth. FindChild
        // accepts inactive objects, hence the extra activeInHierarchy test on its result.
        auto slash = name.find('/');
        std::string first = name.substr(0, slash);
        for (Scene* s : SearchScenes())
            for (auto& r : s->roots())
                if (r->activeSelf() && r->name == first)
                    if (auto* f = r->FindChild(name.substr(slash + 1)); f && f->activeInHierarchy())
                        return f;
        return nullptr;
    }
    for (Scene* s : SearchScenes())
        for (auto& r : s->roots())
            if (auto* f = FindIn(r.get(), [&](Object* o) { return o->name == name; })) return f;
    return nullptr;
}

Object* Object::FindWithTag(const std::string& tag) {
    for (Scene* s : SearchScenes())
        for (auto& r : s->roots())
            if (auto* f = FindIn(r.get(), [&](Object* o) { return o->tag == tag; })) return f;
    return nullptr;
}

std::vector<Object*> Object::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<Object*> out;
    for (Scene* s : SearchScenes())
        for (auto& r : s->roots())
            r->VisitDepthFirst(
                [&](Object* o) {
                    // Only the queued object itself is left out; its children are still visited,
                    // unlike in FindIn.
                    if (o->tag == tag && !o->destroyQueued_) out.push_back(o);
                },
                false);
    return out;
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    Engine::Current().RefreshTree(this);
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this)))
        return;
    // Read before the parent changes, because the world placement depends on the parent.
    Vec3 wp = transform.position();
    Quat wr = transform.rotation();
    Vec3 ws = transform.lossyScale();
    // Must come before parent_ is changed, since OwnerList uses it to find the list that holds
    // this object now.
    auto& list = OwnerList(this);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == this; });
    if (it == list.end()) return;
    std::unique_ptr<Object> holder = std::move(*it);
    list.erase(it);
    parent_ = newParent;
    transform.Changed();
    if (newParent) {
        newParent->children_.push_back(std::move(holder));
        SetSceneRecursive(this, newParent->scene_);
    } else {
        // An object that loses its parent stays in the scene it was in, as its last root.
        Scene* s = scene_ ? scene_ : &Engine::Current().scenes().active();
        s->roots_.push_back(std::move(holder));
        SetSceneRecursive(this, s);
    }
    if (worldPositionStays) {
        transform.SetPosition(wp);
        transform.SetRotation(wr);
        // The world scale is divided by the parent's on each axis: 6 under a parent of 2 gives a
        // local 3. Where the parent's scale is 0, the world value is taken as it is to avoid the
        // division.
        Vec3 ps = newParent ? newParent->transform.lossyScale() : Vec3::One();
        transform.localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    Engine::Current().RefreshTree(this);
}

// Siblings may share a name, so the search goes on when a branch fails: for "a/b", a second "a" is
// tried if the first has no "b". Without a slash, head is the whole path.
Object* Object::FindChild(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name == head && !c->destroyQueued_) {
            if (slash == std::string::npos) return c.get();
            if (auto* f = c->FindChild(path.substr(slash + 1))) return f;
        }
    }
    return nullptr;
}

int Object::GetSiblingIndex() const {
    auto& list = OwnerList(const_cast<Object*>(this));
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the final position, because the insert follows the erase: moving A to 2 in A B C D
// gives B C A D. Values out of range are clamped, so 9 means 3 here.
void Object::SetSiblingIndex(int index) {
    auto& list = OwnerList(this);
    int cur = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (cur == index) return;
    std::unique_ptr<Object> holder = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(holder));
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(OwnerList(this).size()) - 1);
}

void Object::AttachComponent(Component* c) {
    c->object_ = this;
    // Dereferencing makes typeid report the most-derived type. Cast uses this number to index its
    // answer tables, so it is set before the registry and the engine get the component.
    c->typeNumber_ = detail::ComponentTypeNumber(typeid(*c));
    Engine::Current().components_.Add(c);
    Engine::Current().RefreshComponent(c);
}

const ComponentRegistry& Object::Registry() {
    return Engine::Current().components_;
}

// Each object stores its own scene pointer, so a move has to rewrite the whole subtree.
void Object::SetSceneRecursive(Object* o, Scene* s) {
    o->scene_ = s;
    for (auto& c : o->children_) SetSceneRecursive(c.get(), s);
}

// A parentless object must have a scene_ here. The result is the live list, so inserting or
// erasing through it changes ownership.
std::vector<std::unique_ptr<Object>>& Object::OwnerList(Object* o) {
    if (o->parent_) return o->parent_->children_;
    return o->scene_->roots_;
}

}  // namespace jam
