#pragma once
#include <string>
#include <vector>

#include "game/board/LevelFlowLink.h"
#include "game/grid/DragRigidbody.h"
#include "game/grid/GridLevel.h"
#include "game/grid/GridLevelBuilder.h"
#include "game/grid/GridManager.h"
#include "game/grid/GridObjectController.h"
#include "game/grid/GridObjectsManager.h"
#include "game/grid/PlayerController.h"
#include "game/grid/PlayerGridMovement.h"
#include "game/grid/PlayerPathMovement.h"
#include "game/grid/PlayersManager.h"
#include "game/grid/SALevelHolder.h"
#include "game/grid/SAVehicleController.h"
#include "game/levels/LevelPlayground.h"
#include "harness/Harness.h"
#include "platform/render/Camera.h"

namespace jam::test {

using game::grid::GridLevel;
using game::grid::NodeIndex;
using game::grid::ObjectColor;

// A boarding level built from a small description and played through the real loop.
class GridTest : public EngineTest {
public:
    static constexpr float kS = 40;  // node spacing

    // rows: nodes per row; seats: (colour, width, first node); line: head first. The entrance
    // is by the last row's top node unless given; the line's path runs straight up to it.
    static GridLevel Level(std::vector<int> rows, std::vector<GridLevel::Seat> seats,
                           std::vector<ObjectColor> line, std::optional<NodeIndex> entrance = {}) {
        GridLevel l;
        l.rows = std::move(rows);
        l.seats = std::move(seats);
        l.passengers = std::move(line);
        l.spacing = kS;
        l.entrance =
            entrance.value_or(NodeIndex{static_cast<int>(l.rows.size()), l.rows.back() - 1});
        const float e = static_cast<float>(l.entrance.j);
        const float back = 2 + l.lineSpacing * static_cast<float>(l.passengers.size()) / kS;
        l.path = {{static_cast<float>(l.entrance.i) + 1.5f, e - back},
                  {static_cast<float>(l.entrance.i) + 1.5f, e}};
        return l;
    }

protected:
    Object* Open(const GridLevel& level) {
        EXPECT_EQ(game::grid::CheckGridLevel(level), "");
        game::LevelPlayground::EnsureCamera();
        engine().BeginBuild();
        Object* root = game::grid::GridLevelBuilder::Build(level, "Level");
        engine().EndBuild();
        Step();
        return root;
    }

    static game::grid::GridManager& Grid() { return *game::grid::GridManager::Instance; }
    static game::grid::PlayersManager& Line() { return *game::grid::PlayersManager::Instance; }
    static game::grid::GridObjectsManager& Seats() {
        return *game::grid::GridObjectsManager::Instance;
    }
    static game::grid::GridObjectController* Seat(int k) {
        return Seats().Instances[k]->GetComponent<game::grid::GridObjectController>();
    }
    static game::grid::PlayerController* Passenger(int k) {
        return Line().CreatedObjects[k]->GetComponent<game::grid::PlayerController>();
    }
    static game::board::SlotStat StateAt(int i, int j) { return Grid().GetNode(i, j)->slotStat; }
    Vec2 ScreenOf(Vec3 world) { return Camera::main->WorldToScreenPoint(world); }
    Vec2 ScreenOfSeat(int k) { return ScreenOf(Seat(k)->transform().position()); }
    // Pointer travel that moves a held seat's drag point by `world`.
    static Vec2 PixelsFor(Vec3 world) {
        const float ppu = Camera::main->PixelsPerUnit();
        return {world.x * ppu, -world.z * ppu};
    }
    // Presses seat k, moves the pointer so its drag point travels to the first-node place `to`
    // over a second, lets the seat come to rest, and releases.
    void DragSeat(int k, NodeIndex to) {
        Vec2 from = ScreenOfSeat(k);
        Vec3 target = Seat(k)->PositionForFirstNode(Grid(), to);
        Vec2 end = from + PixelsFor(target - Seat(k)->transform().position());
        Press(from);
        for (int f = 1; f <= 60; ++f) MoveTo(from + (end - from) * (static_cast<float>(f) / 60));
        Step(60);
        Release(end);
    }
    // Steps until the gate opens and the line has come to rest (at most `seconds`).
    void Settle(double seconds = 20) {
        for (double t = 0; t < seconds; t += kDt) {
            Step();
            auto* h = game::grid::SALevelHolder::Instance.get();
            if (h && Grid().canEnterGrid && !h->isBoardSettling()) return;
        }
    }
};

}  // namespace jam::test
