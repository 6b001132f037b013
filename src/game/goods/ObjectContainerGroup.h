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
    // A shelf whose fronts have all gone brings its next layer forward. A move inside the shelf
    // leaves a dimmed good behind an emptied front; once the other fronts have been removed
    // too (a triple, the hammer, the re-create), nothing else would ever bring it forward.
    // True when a layer came forward.
    bool ShowNextLayerIfFrontsGone();
    void OnAllContainersCurrentObjectRemoved();
    void ShowAllContainersNextObject();
    void RefreshAll();
};

}  // namespace jam::game::goods
