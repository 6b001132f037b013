/*
 * Keeps one container's stack of goods and its look in step: the good at index 0 is shown, the one
 * behind it is shown as behind, deeper ones are hidden, and the slot is told whether the front is
 * taken. A removal runs in two stages: the front good is marked and animated while still in the
 * stack, then the tween's completion takes it out, brings the next good forward and lets the shelf
 * react. Because the stack can change during the animation, each completion first checks that the
 * same good is still in front.
 */
#include "game/goods/ObjectContainer.h"

#include <algorithm>
#include <string>

#include "game/goods/DragObject.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/ObjectContainerGroup.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/math/Ease.h"
#include "platform/render/WorldRenderer.h"
#include "platform/tween/Tweens.h"

namespace jam::game::goods {

// A reference turns null once its good is gone. The methods that index the stack directly call
// this first, so that index 0 is a live good.
void ObjectContainer::PruneDead() {
    Objects.erase(std::remove_if(Objects.begin(), Objects.end(),
                                 [](const jam::Ref<DragObject>& r) { return !r; }),
                  Objects.end());
}

// Skips dead references without erasing them, so the result may sit deeper than index 0 until the
// next prune.
DragObject* ObjectContainer::FrontObject() const {
    for (auto& r : Objects)
        if (auto* d = r.get()) return d;
    return nullptr;
}

bool ObjectContainer::AddObject(jam::Object* obj, int ind) {
    auto* good = obj ? obj->GetComponent<DragObject>() : nullptr;
    if (!good) {
        jam::Log::Warning(" Invalid Object ");
        return false;
    }
    PruneDead();
    if (ind == -1)
        Objects.emplace_back(good);
    else
        Objects.insert(Objects.begin(), jam::Ref<DragObject>(good));
    good->parentObjectContainer = this;
    obj->SetParent(&gameObject(), false);
    // Clearing the local position and rotation puts the good at the container's own origin,
    // wherever it stood before.
    obj->transform.localPosition = {};
    obj->transform.localRotation = {};
    Refresh();
    return true;
}

// Sets the look of the whole stack afresh, so it suits any change of order. With four goods, 0 is
// shown, 2 and 3 are hidden and 1 stands behind.
void ObjectContainer::Refresh() {
    PruneDead();
    if (Objects.empty()) {
        if (auto* s = EmptySlot.get()) s->SlotDidEmpty();
        return;
    }
    if (auto* s = EmptySlot.get()) s->SlotDidOccupied();
    Objects[0]->Show();
    for (size_t i = 2; i < Objects.size(); ++i) Objects[i]->Hide();
    if (Objects.size() > 1) Objects[1]->ShowBehind();
}

// Lighter than Refresh: it hides nothing, so goods from index 2 back must be hidden already. When
// one front good leaves, only the old index 2 moves up to index 1 and needs showing.
void ObjectContainer::ShowNextObject() {
    PruneDead();
    if (Objects.empty()) {
        if (auto* s = EmptySlot.get()) s->SlotDidEmpty();
        return;
    }
    if (auto* s = EmptySlot.get()) s->SlotDidOccupied();
    DragObject* front = Objects[0].get();
    front->Show();
    DragObject::PunchGood(front->gameObject());
    if (Objects.size() > 1) Objects[1]->ShowBehind();
}

void ObjectContainer::LeaveFrontOpen() {
    PruneDead();
    if (Objects.empty()) {
        ShowNextObject();
        return;
    }
    // A good just shown may still be on its way forward.
    jam::Tweens::Kill(&Objects[0]->gameObject());
    Objects[0]->ShowBehind();
    for (size_t i = 1; i < Objects.size(); ++i) Objects[i]->Hide();
    // The slot is told it is empty although the stack still holds goods, so an open slot does not
    // mean an empty container.
    if (auto* s = EmptySlot.get()) s->SlotDidEmpty();
}

void ObjectContainer::RemoveCurrentObject() {
    DragObject* front = FrontObject();
    if (!front) return;
    front->SetRemoving();
    jam::Ref<ObjectContainer> self(this);
    jam::Ref<DragObject> good(front);
    DragObject::PunchGood(front->gameObject()).OnComplete([self, good] {
        auto* c = self.get();
        // OnCurrentObjectRemoved takes whatever is in front, so without this comparison a good
        // placed there during the punch would be removed instead.
        if (c && good && c->FrontObject() == good.get()) c->OnCurrentObjectRemoved();
    });
}

namespace {
// Where a good leaving for the board's centre flies: the grid's centre marker, or where the
// good already stands when the board has none.
jam::Vec3 GridCenterOr(jam::Vec3 fallback) {
    if (auto* g = GoodsGridCreator::Instance.get(); g && g->GridCenter)
        return g->GridCenter->transform.position();
    return fallback;
}
}  // namespace

void ObjectContainer::RemoveCurrentObjectToGridCenter() {
    DragObject* front = FrontObject();
    if (!front) return;
    front->SetRemoving();
    jam::Object* o = &front->gameObject();
    jam::Vec3 center = GridCenterOr(o->transform.position());
    jam::Ref<ObjectContainer> self(this);
    jam::Ref<DragObject> good(front);
    // The good grows until 0.25 s, flies from 0.15 s to 0.55 s, then returns to size until 0.8 s.
    // That last tween therefore starts as the flight ends and runs on after the good has left the
    // stack.
    jam::Tweens::Scale(o, 4.f, 0.25f).SetEase(jam::Ease::OutBack);
    jam::Tweens::Move(o, center, 0.4f)
        .SetDelay(0.15f)
        .SetEase(jam::Ease::InBack)
        .OnComplete([self, good] {
            auto* c = self.get();
            if (c && good && c->FrontObject() == good.get()) c->OnCurrentObjectRemoved();
        });
    // Back to its own size as its mover takes it on: a good that shrank away would sit unseen
    // in a waiting slot.
    jam::Tweens::Scale(o, o->transform.localScale, 0.25f)
        .SetDelay(0.55f)
        .SetEase(jam::Ease::OutBack);
}

void ObjectContainer::OnCurrentObjectRemoved() {
    DragObject* front = FrontObject();
    if (!front) return;
    if (OnObjectDeletedParticles) {
        // The effect takes its parent and position from the good before OnObjectRemoved hands the
        // good on.
        jam::Object* fx =
            jam::Resources::Instantiate(OnObjectDeletedParticles, front->gameObject().parent());
        if (fx) fx->transform.SetPosition(front->transform().position());
        particles = fx;
    }
    front->OnObjectRemoved();
    // The good must leave the stack before ShowNextObject, which would otherwise show and punch it
    // again as index 0.
    RemoveFromObjects(front);
    ShowNextObject();
    // The last container of a removed row to bring its next good forward sees the new row.
    if (auto* shelf = parentObjectContainerGroup.get())
        if (!shelf->ShowNextLayerIfFrontsGone()) shelf->RemoveRowIfAllSame();
}

// Compares addresses only and never reads through the pointer; dead references are dropped in the
// same pass.
void ObjectContainer::RemoveFromObjects(const DragObject* d) {
    Objects.erase(std::remove_if(Objects.begin(), Objects.end(),
                                 [d](const jam::Ref<DragObject>& r) { return !r || r.get() == d; }),
                  Objects.end());
}

bool ObjectContainer::ReplaceCurrentObjectWithObjectIndex(int objectToReplacePrefabIndex) {
    DragObject* front = FrontObject();
    auto* creator = GoodsGridCreator::Instance.get();
    if (!front || !creator) return false;
    // A bad index leaves the good where it is: the level keeps its count of goods.
    const GoodPrefab* prefab = creator->GetObjectOfPrefabIndex(objectToReplacePrefabIndex);
    if (!prefab || !prefab->make) {
        jam::Log::Warning("No good template at index " +
                          std::to_string(objectToReplacePrefabIndex));
        return false;
    }
    jam::Log::Info("Replace " + front->gameObject().name);
    RemoveFromObjects(front);
    front->gameObject().SetParent(nullptr);
    jam::Object::Destroy(&front->gameObject());
    front->gameObject().SetActive(false);
    jam::Object* fresh = jam::Resources::Instantiate(prefab->make, &gameObject());
    if (!fresh) {
        // The old good is already gone here, so the rest of the stack moves up; a false result can
        // thus mean one good fewer.
        Refresh();
        return false;
    }
    fresh->name = "Name " + std::to_string(jam::Random::Range(0, 100000000));
    // Init supplies the behind position before AddObject, whose Refresh sets how the good is
    // shown.
    if (auto* good = fresh->GetComponent<DragObject>())
        good->Init(creator->ObjectShownBehindPosition);
    return AddObject(fresh, 0);
}

// Does not go through OnCurrentObjectRemoved, so there is no particle effect and no check for a
// row of equals. The callback is skipped if the stack is empty or the good is no longer in front
// when the flight ends.
void ObjectContainer::TakeCurrentObjectToGridCenter(std::function<void(int objectID)> taken) {
    DragObject* front = FrontObject();
    if (!front) return;
    front->SetRemoving(false);
    jam::Object* o = &front->gameObject();
    jam::Vec3 center = GridCenterOr(o->transform.position());
    jam::Ref<ObjectContainer> self(this);
    jam::Ref<DragObject> good(front);
    jam::Tweens::Scale(o, 0.f, 0.45f).SetEase(jam::Ease::InBack);
    jam::Tweens::Move(o, center, 0.45f).SetEase(jam::Ease::InBack).OnComplete([self, good, taken] {
        auto* c = self.get();
        auto* d = good.get();
        if (!c || !d || c->FrontObject() != d) return;
        // The kind is read before the good is destroyed, since the callback needs it last, after
        // the stack and shelf have settled.
        const int id = d->objectID;
        c->RemoveFromObjects(d);
        d->gameObject().SetParent(nullptr);
        d->gameObject().SetActive(false);
        jam::Object::Destroy(&d->gameObject());
        c->ShowNextObject();
        if (auto* shelf = c->parentObjectContainerGroup.get()) shelf->ShowNextLayerIfFrontsGone();
        if (taken) taken(id);
    });
}

// Null also when a front good exists but is not in the Shown state; FrontObject would still return
// it.
DragObject* ObjectContainer::GetCurrentShownObject() const {
    DragObject* front = FrontObject();
    return front && front->visibillity == Visibillity::Shown ? front : nullptr;
}

bool ObjectContainer::isSlotEmpty() const {
    return EmptySlot && EmptySlot->isEmpty();
}

// Asks the whole shelf, not just this container's own slot; null without a shelf.
ObjectContainerSlot* ObjectContainer::GetAnyEmptySlot() const {
    auto* shelf = parentObjectContainerGroup.get();
    return shelf ? shelf->GetAnyEmptySlot() : nullptr;
}

}  // namespace jam::game::goods
