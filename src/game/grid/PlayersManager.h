#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/spline/Spline.h"

namespace jam::game::grid {

class GridObjectsManager;
class PlayerController;

// The line of passengers along its path to the grid's entrance, head first. The head stands at
// the path's end, each one behind it Spacing further back; when the head enters the grid the
// others move up one place.
class PlayersManager : public jam::Component {
public:
    // The first one wins; a later one neither registers nor builds a line.
    static inline jam::Ref<PlayersManager> Instance;

    std::vector<jam::Ref<jam::Object>> CreatedObjects;
    std::vector<jam::Ref<jam::Object>> PlayersInPath;
    jam::Ref<jam::Spline> playersPath;
    float Spacing = 10;
    std::vector<jam::Template> Prefabs;
    int Count = 10;
    bool enableDollyCarts = false;
    jam::Ref<GridObjectsManager> gridObejcts;

    void Awake() override;

    void PlayerDidEnterGrid(jam::Object* player);
    void RefreshPlayersInPath();
    void PlayerDidPlacedOnSlot();
    bool CanMovePlayerInGrid() const;
    // Logs "Player Moving " and the name of the first passenger that walks or jumps.
    bool isAnyPlayerMovingInPathOrGrid() const;
    // The same question without the log line, for watchers that ask every frame.
    bool AnyPlayerMoving() const;
    // The passenger at the head of the line, or none when the line is empty.
    PlayerController* Head() const;
    void DestroyAll();
    void DestroyAllChildren() { DestroyAll(); }
};

}  // namespace jam::game::grid
