#pragma once
#include <vector>

#include "game/goods/ObjectContainer.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::goods {

// A shelf: a row of containers whose front goods are removed together when they are equal.
class ObjectContainerGroup : public jam::Component {
public:
    std::vector<jam::Ref<ObjectContainer>> ObjectContainers;
    jam::CallbackList onAllContainersCurrentObjectRemoved;
    jam::CallbackList onAllContainersNextObjectsShown;

    ObjectContainerSlot* GetAnyEmptySlot() const;
    bool isContainerGroupAllSlotsEmpty() const;
    bool isContainerGroupAllSlotsSame() const;
    void RemoveAllContainersCurrentObject();
    // A row of equal goods that came forward by itself (a new layer, or the goods behind a
    // removed row) goes like any other; true when it started to go.
    bool RemoveRowIfAllSame();
    void OnAllContainersCurrentObjectRemoved();
    void ShowAllContainersNextObject();
    void RefreshAll();
};

}  // namespace jam::game::goods
