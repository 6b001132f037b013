#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam::game::goods {

class DragObject;

// Board-wide queries and changes (used by the boosters) and the one shared drag state.
class ObjectContainerManager : public jam::Component {
public:
    // The first one created wins.
    static inline jam::Ref<ObjectContainerManager> Instance;

    jam::Ref<DragObject> dragObject;
    jam::Ref<jam::Object> triggerObject;

    void Awake() override;

    void CreateObjects();
    // Every front good resting in its place: goods in the hand, travelling, settling or being
    // removed are left out, so no booster acts on them.
    std::vector<DragObject*> GetAllCurrentObjects() const;
    std::vector<DragObject*> GetObjectsOfID(const std::vector<DragObject*>& list, int oID) const;
    std::vector<DragObject*> GetObjectsWithIDNotEqualTo(int oID) const;
    // Whether some kind has count goods resting in front.
    bool HasAnySameIDObjects(int count) const;
    bool RemoveAnySameIDObjects(int count, float objectsRemoveDuration);
    void RemoveAllObjects(const std::vector<DragObject*>& list);
    std::vector<DragObject*> GetObjectsToChange(int count, int objectToReplacePrefabIndex) const;
    void ChangeObjects(const std::vector<DragObject*>& list, int objectToReplacePrefabIndex);
    bool isAnyObjectDragged() const { return static_cast<bool>(dragObject); }
    bool CanDragObject() const { return true; }
    void PlayerDidPerformedMove();

    // The first count resting front goods of the first kind, in board order, that has that
    // many; empty when none has.
    std::vector<DragObject*> GetAnySameIDObjects(int count) const;
};

}  // namespace jam::game::goods
