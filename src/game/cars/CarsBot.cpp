/*
 * Turns planned moves into pointer events and judges when the board is ready for the next one.
 * While a swipe is queued, each Update sends one of its events; with the queue empty, Update hands
 * line_ the callbacks that test for rest, read the board into a CarsSim, plan, and execute a move.
 * A move names its car by its index in CarsBoard::cars, which is also its place in the level file.
 * Without a CarsBoard instance the board does not count as at rest and cannot be read.
 */
#include "game/cars/CarsBot.h"

#include "game/board/ObjectSlotGroupsManager.h"
#include "game/board/WaitingSlotsManager.h"
#include "game/cars/CarController.h"
#include "game/cars/CarsBoard.h"
#include "game/cars/CarsRules.h"
#include "game/cars/PlayerSlotMovement.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

using jam::game::board::ObjectSlotGroupsManager;
using jam::game::board::PlayerSlotMovementStat;
using jam::game::board::WaitingSlotsManager;

namespace jam::game::cars {

CarController* CarsBot::Car(int index) {
    auto* board = CarsBoard::Instance.get();
    if (!board || index < 0 || index >= static_cast<int>(board->cars.size())) return nullptr;
    return board->cars[index].get();
}

bool CarsBot::BoardAtRest() {
    auto* board = CarsBoard::Instance.get();
    if (!board) return false;
    const bool queue = board->level.kind == CarsLevel::Kind::Queue;
    auto* slots = ObjectSlotGroupsManager::Instance.get();
    for (auto& ref : board->cars) {
        auto* c = ref.get();
        if (!c) continue;
        if (c->isBusy()) return false;
        // One car on the roads at a time: the next one starts once the last has left them.
        if (c->_isSplineFollow && !c->_isSplineCompleted) return false;
        if (!queue) continue;
        // On a queue level a car is at rest only once it sits in a seat or a waiting slot.
        auto* p = c->playerSlotMovement.get();
        // The road check above has passed, so a car whose spline is not completed is not following
        // one either and does not disturb the rest.
        if (!c->_isSplineCompleted || !p) continue;
        using S = PlayerSlotMovementStat;
        if (p->playerSlotMovementStat == S::PlacedOnSlot) continue;
        if (p->playerSlotMovementStat != S::PlacedOnWaitingSlot) return false;
        // A waiting car whose colour has a free seat in the shown group is not settled: a plan
        // made now would start from a board about to change.
        if (slots && slots->isGetShownObjectSlotGroupEmptySlotAvailableOfColor(p->objectColor))
            return false;
    }
    if (!queue || !slots) return true;
    for (auto& g : slots->ObjectSlotGroups)
        if (g && g->isMoving()) return false;
    // With no current group there is nothing to wait for; otherwise it must stand at its pick
    // point with a seat still free.
    auto* current = slots->GetCurrentObjectSlotGroup();
    return !current ||
           (current->isSlotGroupReachedOnPickPoint && !current->isAllObjectSlotsOccupied());
}

bool CarsBot::ReadBoard(CarsSim& s) {
    auto* board = CarsBoard::Instance.get();
    if (!board) return false;
    s = CarsSim::FromLevel(board->level);
    // Starts from the full level and takes out, by file index, the cars that are gone or have
    // already joined a road.
    for (int i = 0; i < static_cast<int>(board->cars.size()); ++i) {
        auto* c = board->cars[i].get();
        if (!c || c->_isSplineFollow) s.Remove(i);
    }
    if (!s.queue()) return true;
    auto* slots = ObjectSlotGroupsManager::Instance.get();
    if (!slots) return false;
    s.vehicle = slots->currentObjectSlotGroupIndex;
    s.seatsTaken = 0;
    if (auto* current = slots->GetCurrentObjectSlotGroup())
        for (auto& seat : current->objectSlots)
            if (seat && !seat->isEmpty()) ++s.seatsTaken;
    // Colours are gathered in the file order of the cars, not in the order of the slots they wait
    // in.
    for (auto& ref : board->cars)
        if (auto* c = ref.get(); c && c->playerSlotMovement &&
                                 c->playerSlotMovement->playerSlotMovementStat ==
                                     PlayerSlotMovementStat::PlacedOnWaitingSlot)
            s.waiting.push_back(c->playerSlotMovement->objectColor);
    if (auto* w = WaitingSlotsManager::Instance.get())
        s.waitingCapacity = static_cast<int>(w->waitingSlots.size());
    return true;
}

// Projects the car's position and a point 10 units along its travel to the screen, so the swipe
// follows the car's axis whatever the camera's view. Nothing is queued when it returns false.
bool CarsBot::Execute(const CarsSim::Move& m) {
    Camera* cam = Camera::main.get();
    CarController* car = Car(m.car);
    if (!cam || !car) return false;
    Vec3 at = car->transform().position();
    Vec3 dir = car->Forward() * (m.forward ? 1.f : -1.f);
    Vec2 press = cam->WorldToScreenPoint(at);
    Vec2 ahead = cam->WorldToScreenPoint(at + dir * 10.f);
    Vec2 d = ahead - press;
    if (d.Length() <= 1e-3f) return false;
    d = d * (1.f / d.Length());
    steps_.push_back({PointerEvent::Type::Down, press});
    // With 6 frames and 90 pixels the drags land 15, 30, 45, 60, 75 and 90 pixels from the press;
    // with Down and Up that is 8 events, one for each Update.
    for (int i = 1; i <= swipeFrames; ++i)
        steps_.push_back({PointerEvent::Type::Drag,
                          press + d * (swipePixels * static_cast<float>(i) / swipeFrames)});
    steps_.push_back({PointerEvent::Type::Up, press + d * swipePixels});
    return true;
}

void CarsBot::Update() {
    if (!steps_.empty()) {
        Step s = steps_.front();
        steps_.pop_front();
        GetInput().PushPointer(s.type, finger, s.position);
        return;
    }
    // A board with no car left parked has nothing to swipe (the last ones are on the roads).
    line_.Step(
        *this, [] { return BoardAtRest(); },
        [](CarsSim& board) { return ReadBoard(board) && board.parkedCount() > 0; },
        [](const CarsSim& board) { return PlanCars(board); },
        [&](const CarsSim::Move& m) {
            if (Execute(m)) return true;
            steps_.clear();
            return false;
        });
}

}  // namespace jam::game::cars
