/*
 * Plays the grid board by pushing pointer events into the game's input. While steps are queued,
 * Update handles the front one; once the queue is empty it lets line_ work with four callbacks
 * that test for rest, read the board into a GridSim, plan, and execute a move. Execute touches no
 * seat itself: it only turns a move into queued Down, Drag, Hold and Up steps, which later updates
 * play out.
 */
#include "game/grid/GridBot.h"

#include "game/grid/DragRigidbody.h"
#include "game/grid/GridManager.h"
#include "game/grid/GridObjectController.h"
#include "game/grid/GridObjectsManager.h"
#include "game/grid/GridRules.h"
#include "game/grid/PlayerController.h"
#include "game/grid/PlayersManager.h"
#include "game/grid/SALevelHolder.h"
#include "game/grid/SAVehicleController.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using jam::game::board::SlotStat;

namespace jam::game::grid {
namespace {

// Queued steps carry a seat's index, not a pointer, so the seat is looked up anew each time; null
// when the index is out of range or the object is gone.
GridObjectController* SeatObject(int k) {
    auto* objects = GridObjectsManager::Instance.get();
    if (!objects || k < 0 || k >= static_cast<int>(objects->Instances.size())) return nullptr;
    auto& o = objects->Instances[k];
    return o ? o->GetComponent<GridObjectController>() : nullptr;
}

// Limits how long a Hold waits, so a seat that is stopped short of its place cannot stall the
// queue.
constexpr int kMaxHoldFrames = 120;

}  // namespace

bool GridBot::BoardAtRest() {
    auto* holder = SALevelHolder::Instance.get();
    auto* grid = GridManager::Instance.get();
    auto* vehicle = SAVehicleController::Instance.get();
    if (!holder || !grid || holder->LevelDidCompleteInvoked) return false;
    // A vehicle still on its way holds the bot back; having no vehicle at all does not.
    if (vehicle && !vehicle->arrived()) return false;
    return grid->CanEnterGrid() && !holder->isBoardSettling();
}

bool GridBot::ReadBoard(GridSim& s) {
    auto* grid = GridManager::Instance.get();
    auto* objects = GridObjectsManager::Instance.get();
    auto* players = PlayersManager::Instance.get();
    if (!grid || !objects || !players) return false;
    s = GridSim{};
    for (auto& row : grid->gridRows) s.rows.push_back(static_cast<int>(row.Nodes.size()));
    if (!grid->extraFloor.empty()) s.entrance = grid->extraFloor.front();
    for (size_t k = 0; k < objects->Instances.size(); ++k) {
        auto* c = SeatObject(static_cast<int>(k));
        // Seat k in the copy must stay seat k in Instances, because Execute finds the seat by that
        // number. One unusable seat therefore fails the whole reading instead of being skipped.
        if (!c || c->gridIndexes.empty()) return false;
        GridSim::Seat seat{c->CanContainObjectOfColor, c->horizontalSpaceCount,
                           c->gridIndexes.front(), 0};
        for (size_t w = 0; w < c->gridIndexes.size(); ++w) {
            const NodeInfo* n = grid->GetNode(c->gridIndexes[w].i, c->gridIndexes[w].j);
            // Bit w stands for the seat's w-th node: with nodes 0 and 2 taken, occupied is 1 + 4 =
            // 5. A Reserved node counts as taken too.
            if (n && n->slotStat != SlotStat::Empty) seat.occupied |= static_cast<uint8_t>(1 << w);
        }
        s.seats.push_back(seat);
    }
    for (auto& p : players->PlayersInPath)
        if (auto* c = p ? p->GetComponent<PlayerController>() : nullptr)
            s.line.push_back(c->ObjectColor);
    return true;
}

bool GridBot::Execute(const GridSim::Move& m) {
    auto* cam = jam::Camera::main.get();
    auto* grid = GridManager::Instance.get();
    auto* seat = SeatObject(m.seat);
    if (!cam || !grid || !seat) return false;
    // The seat follows the finger: the pointer travels the seat's way at the camera's scale.
    const float ppu = cam->PixelsPerUnit();
    if (!(ppu > 0)) return false;
    jam::Vec3 at = seat->transform().position();
    jam::Vec2 p = cam->WorldToScreenPoint(at);
    steps_.push_back({Step::Kind::Down, p, {}, m.seat});
    for (NodeIndex place : m.route) {
        const jam::Vec3 to = seat->PositionForFirstNode(*grid, place);
        // The leg is split evenly over its frames: 2 units at 60 pixels per unit over 10 frames is
        // 12 pixels a frame. The minus sign makes a move towards greater z lower the pointer's y.
        const jam::Vec2 step{(to.x - at.x) * ppu / static_cast<float>(framesPerNode),
                             -(to.z - at.z) * ppu / static_cast<float>(framesPerNode)};
        for (int f = 0; f < framesPerNode; ++f) {
            p = p + step;
            steps_.push_back({Step::Kind::Drag, p, {}, m.seat});
        }
        // The seat trails the finger on a spring, so each leg ends by waiting for it; turning
        // early could pull it across a corner into another seat.
        steps_.push_back({Step::Kind::Hold, p, to, m.seat});
        at = to;
    }
    steps_.push_back({Step::Kind::Up, p, {}, m.seat});
    return true;
}

void GridBot::Update() {
    if (!steps_.empty()) {
        Step& s = steps_.front();
        if (s.kind == Step::Kind::Hold) {
            auto* seat = SeatObject(s.seat);
            auto* grid = GridManager::Instance.get();
            // Near means within a tenth of the column spacing, with height ignored. If the seat is
            // gone, the Hold ends at once.
            const float near = grid ? grid->Spacing.x * 0.1f : 1.f;
            jam::Vec3 d = seat ? seat->transform().position() - s.target : jam::Vec3{};
            d.y = 0;
            if (seat && d.Length() > near && ++holdFrames_ < kMaxHoldFrames) return;
            holdFrames_ = 0;
            steps_.pop_front();
            return;
        }
        using T = jam::PointerEvent::Type;
        // Hold steps have returned above, so whatever is neither Down nor Up here is a Drag.
        const T type = s.kind == Step::Kind::Down ? T::Down
                       : s.kind == Step::Kind::Up ? T::Up
                                                  : T::Drag;
        jam::GetInput().PushPointer(type, finger, s.position);
        steps_.pop_front();
        return;
    }
    line_.Step(
        *this, [] { return BoardAtRest(); }, [](GridSim& board) { return ReadBoard(board); },
        [&](const GridSim& board) {
            return PlanGrid(board, {beamWidth, boardBudget});
        },
        [&](const GridSim::Move& m) {
            if (Execute(m)) return true;
            steps_.clear();
            return false;
        });
}

}  // namespace jam::game::grid
