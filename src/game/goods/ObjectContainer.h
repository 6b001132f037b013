#pragma once
#include <functional>
#include <vector>

#include "game/goods/ObjectContainerSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace jam::game::goods {

class DragObject;
class ObjectContainerGroup;

// One container of a shelf: a stack of goods, index 0 at the front.
class ObjectContainer : public jam::Component {
public:
    jam::Ref<ObjectContainerGroup> parentObjectContainerGroup;
    std::vector<jam::Ref<DragObject>> Objects;
    jam::Ref<ObjectContainerSlot> EmptySlot;
    jam::Template OnObjectDeletedParticles;
    jam::Ref<jam::Object> particles;

    // ind -1 appends to the back, anything else puts the good in front.
    bool AddObject(jam::Object* obj, int ind);
    void Refresh();
    void ShowNextObject();
    // Its goods stand behind an empty front, the first dimmed, as after a move inside the shelf.
    void LeaveFrontOpen();
    void RemoveCurrentObject();
    void RemoveCurrentObjectToGridCenter();
    void OnCurrentObjectRemoved();
    // The front good becomes a new good of the template at that index; a bad index changes
    // nothing.
    bool ReplaceCurrentObjectWithObjectIndex(int objectToReplacePrefabIndex);
    // The front good flies into the grid centre and is taken off the board (it goes to no
    // vehicle); taken gets its kind, and the next good comes forward.
    void TakeCurrentObjectToGridCenter(std::function<void(int objectID)> taken);
    DragObject* GetCurrentShownObject() const;
    DragObject* FrontObject() const;
    bool isSlotEmpty() const;
    ObjectContainerSlot* GetAnyEmptySlot() const;
    void OnCurrentObjectShown() {}
    // Drops the good from the stack wherever it stands.
    void RemoveFromObjects(const DragObject* d);

private:
    void RemoveObject(DragObject* d);
    void PruneDead();
};

}  // namespace jam::game::goods
