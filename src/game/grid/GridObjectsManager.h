#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/math/Vec.h"

namespace jam::game::grid {

class GridManager;

// The seat objects of a grid level and the one being dragged.
class GridObjectsManager : public jam::Component {
public:
    // Every new one replaces the registered one.
    static inline jam::Ref<GridObjectsManager> Instance;

    jam::Ref<jam::Object> dragObject;
    // Added to a seat node's position where a passenger sits.
    jam::Vec3 playerPositionInSlot{0, 0, 0};
    jam::Ref<GridManager> gridManager;
    float Density = 100;
    std::vector<jam::Template> Prefabs;
    std::vector<jam::Ref<jam::Object>> Instances;

    void Awake() override { Instance = this; }

    bool isAnyObjectDragged() const { return static_cast<bool>(dragObject); }
    // False while any passenger walks along the line or on the grid, or jumps onto a seat.
    bool CanDragObject() const;
    // One completed drag.
    void PlayerDidPerformedMove();
    std::vector<jam::Object*> GetAllGridObjects() const;
    bool CanCreateObject() const;
    void DestroyAll();
    void DestroyAllChildren() { DestroyAll(); }
};

}  // namespace jam::game::grid
