/*
 * Plays the goods board by itself through the same pointer events a finger would send. While
 * events are queued, Update sends one per frame; otherwise it hands line_ the means to test for
 * rest, read the board, plan and play a move. ReadBoard copies the live scene into a GoodsSim,
 * with goods under way counted as arrived, and the planners search that copy. Execute turns a
 * chosen move back into a press, drags and a release, so shelf and container indices must mean the
 * same in the copy and in the scene.
 */
#include "game/goods/GoodsBot.h"

#include "game/board/LevelFlowLink.h"
#include "game/board/ObjectSlotGroupsManager.h"
#include "game/board/WaitingSlotsManager.h"
#include "game/goods/DragObject.h"
#include "game/goods/GSPlayerSlotMovement.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/GoodsSolver.h"
#include "game/goods/GoodsSortGameManager.h"
#include "game/goods/ObjectContainer.h"
#include "game/goods/ObjectContainerGroup.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

using jam::game::board::GetLevelFlow;
using jam::game::board::ObjectSlotGroupsManager;
using jam::game::board::PlayerSlotMovementStat;
using jam::game::board::WaitingSlotsManager;
using jam::game::goods::DragObject;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::GoodsSortGameManager;
using jam::game::goods::ObjectContainer;

namespace jam::game::goods {

namespace {

// Turns a move's indices into the live container. An index out of range gives null, as does a
// board without a creator, and Execute then refuses the move.
ObjectContainer* ContainerAt(int shelf, int container) {
    auto* creator = GoodsGridCreator::Instance.get();
    if (!creator) return nullptr;
    auto shelves = creator->Shelves();
    if (shelf < 0 || shelf >= static_cast<int>(shelves.size())) return nullptr;
    auto& cs = shelves[shelf]->ObjectContainers;
    if (container < 0 || container >= static_cast<int>(cs.size())) return nullptr;
    return cs[container].get();
}

}  // namespace

bool GoodsBot::BoardAtRest() {
    auto* creator = GoodsGridCreator::Instance.get();
    auto* queue = ObjectSlotGroupsManager::Instance.get();
    if (!creator || !queue) return false;
    auto* current = queue->GetCurrentObjectSlotGroup();
    for (auto& g : queue->ObjectSlotGroups)
        if (g && g->isMoving()) return false;
    // A full vehicle counts as unrest even when it stands at the pick point. With no current
    // vehicle this test is passed over.
    if (current && (!current->isSlotGroupReachedOnPickPoint || current->isAllObjectSlotsOccupied()))
        return false;
    // Asked every frame: the engine's list of goods spares a walk of the board's tree.
    const jam::Object& board = creator->gameObject();
    for (auto* d : jam::Object::FindComponents<DragObject>()) {
        if (&d->gameObject() != &board && !d->gameObject().IsChildOf(&board)) continue;
        using P = DragObject::Phase;
        P p = d->phase();
        if (p == P::Dragged || p == P::Travelling || p == P::Settling || p == P::Removing)
            return false;
        // What is left here is resting or removed. A resting good is no obstacle, and a removed
        // one depends on where its mover has got to.
        if (p != P::Removed) continue;
        auto* m = d->playerSlotMovement.get();
        if (!m) continue;
        auto s = m->playerSlotMovementStat;
        if (s == PlayerSlotMovementStat::OnWayToSlot ||
            s == PlayerSlotMovementStat::OnWayToWaitingSlot)
            return false;
        // This good will leave its waiting slot in its mover's next Update, so the board is about
        // to change. A removed good with status None does not hold things up, since it may find no
        // place for as long as the waiting area is full; ReadBoard lists it as arriving.
        if (s == PlayerSlotMovementStat::PlacedOnWaitingSlot &&
            queue->isGetShownObjectSlotGroupEmptySlotAvailableOfObjectID(m->objectID))
            return false;
    }
    return true;
}

bool GoodsBot::ReadBoard(GoodsSim& s, const Edit& edit) {
    auto* creator = GoodsGridCreator::Instance.get();
    auto* queue = ObjectSlotGroupsManager::Instance.get();
    if (!creator || !queue) return false;
    // Starts from an empty board, so nothing of an earlier reading remains. When the creator or
    // queue is absent, s is left as it was.
    s = GoodsSim{};
    // Goods off the shelves: waiting, on their way to a waiting slot, or still looking for a
    // place; and goods released over a front, which stand in no stack until they land.
    std::unordered_map<const ObjectContainer*, int> landing;
    std::vector<int> arriving;
    for (auto* d : creator->gameObject().GetComponentsInChildren<DragObject>(true)) {
        if (auto* to = d->TravellingTo()) landing[to] = d->objectID;
        if (d->phase() != DragObject::Phase::Removed || !d->playerSlotMovement) continue;
        switch (d->playerSlotMovement->playerSlotMovementStat) {
            case PlayerSlotMovementStat::PlacedOnWaitingSlot:
            // A good still in the air towards a waiting slot already takes up its place there.
            case PlayerSlotMovementStat::OnWayToWaitingSlot:
                s.waiting.push_back(d->objectID);
                break;
            case PlayerSlotMovementStat::None:
                arriving.push_back(d->objectID);
                break;
            // Goods bound for a seat or sitting in one get no entry; the current vehicle's seats
            // are counted further down.
            default:
                break;
        }
    }
    std::vector<std::pair<int, int>> leaving;
    std::vector<int> landingShelves;
    Places places;
    const auto shelves = creator->Shelves();
    for (size_t si = 0; si < shelves.size(); ++si) {
        std::vector<GoodsSim::Container> cs;
        for (auto& c : shelves[si]->ObjectContainers) {
            GoodsSim::Container sc;
            if (c) {
                auto in = landing.find(c.get());
                // The landing good goes in first, at depth 0, and the container's own goods
                // follow. With two goods behind it, they are recorded at depths 1 and 2.
                if (in != landing.end()) sc.stack.push_back(in->second);
                for (auto& d : c->Objects)
                    if (d) {
                        // The container's index is cs.size() because its entry is added after this
                        // loop, and the depth is the stack's size before the good is pushed. Null
                        // entries in Objects are skipped and leave no gap in the depths.
                        if (edit)
                            places[d.get()] = {static_cast<int>(si), static_cast<int>(cs.size()),
                                               static_cast<int>(sc.stack.size())};
                        sc.stack.push_back(d->objectID);
                    }
                // A stack can hold goods while front is false: the front slot is then unoccupied
                // and nothing is landing on it.
                sc.front = in != landing.end() ||
                           (c->EmptySlot && c->EmptySlot->isOccupied() && !sc.stack.empty());
                // A good landing here, or travelling back to its own front, tests the row.
                const auto* f = c->FrontObject();
                if (in != landing.end() ||
                    (f && f->phase() == DragObject::Phase::Travelling && !f->TravellingTo()))
                    landingShelves.push_back(static_cast<int>(si));
                // A good on its way out is still in Objects, so it has been put in the stack
                // above; TakeFronts removes it once the whole board is read.
                if (f && f->isLeavingForVehicle())
                    leaving.emplace_back(static_cast<int>(si), static_cast<int>(cs.size()));
            }
            s.goodsOnShelves += static_cast<int>(sc.stack.size());
            // A null container still adds an empty entry, which keeps these indices equal to those
            // ContainerAt uses.
            cs.push_back(std::move(sc));
        }
        s.shelves.push_back(std::move(cs));
    }
    for (auto& g : queue->ObjectSlotGroups)
        if (g)
            s.vehicles.push_back(
                {g->CanContainObjectOfObjectID, static_cast<int>(g->objectSlots.size())});
    s.vehicle = queue->currentObjectSlotGroupIndex;
    if (auto* current = queue->GetCurrentObjectSlotGroup())
        for (auto& seat : current->objectSlots)
            if (seat && !seat->isEmpty()) ++s.seatsTaken;
    if (auto* w = WaitingSlotsManager::Instance.get())
        s.waitingCapacity = static_cast<int>(w->waitingSlots.size());
    // The edit comes before the pending arrivals and removals, while the recorded places still
    // match the stacks.
    if (edit) edit(s, places);
    // What is under way arrives: goods looking for a place first, then a row or the hammer's
    // goods still leaving the shelves.
    if (!arriving.empty()) s.Arrive(arriving);
    if (!leaving.empty()) s.TakeFronts(leaving);
    for (int shelf : landingShelves) s.RemoveRowIfSame(shelf);
    return true;
}

bool GoodsBot::Execute(const GoodsSim::Move& m) {
    jam::Camera* cam = jam::Camera::main.get();
    ObjectContainer* from = ContainerAt(m.fromShelf, m.fromContainer);
    DragObject* good = from ? from->GetCurrentShownObject() : nullptr;
    if (!cam || !good) return false;
    jam::Vec3 start = good->transform().position();
    jam::Vec2 press = cam->WorldToScreenPoint(start);
    steps_.push_back({jam::PointerEvent::Type::Down, press});
    jam::Vec2 end = press;
    // A move marked back has no drag: its press and release fall on the same point.
    if (!m.back) {
        ObjectContainer* to = ContainerAt(m.toShelf, m.toContainer);
        // The press is already queued here, so the caller has to clear the queue when this returns
        // false.
        if (!to || !to->EmptySlot) return false;
        jam::Vec3 d = to->EmptySlot->transform().position() - start;
        // The drag moves the good by a fixed share of the pointer's travel; aim so the good,
        // not the pointer, ends over the target front.
        auto& flow = GetLevelFlow();
        float h = flow.GetHeightRatio();
        float ref = flow.ReferenceOrthographicCameraSize();
        // k is world units per pixel of pointer travel. For example, with a camera size of 500, a
        // reference of 250, a drag speed of 1 and a height ratio of 1, k is 2. A reference or
        // ratio that is not positive falls back to 250 or 1.
        float k = (cam->orthographicSize / (ref > 0 ? ref : 250)) *
                  GoodsSortGameManager::DragSpeed() / (h > 0 ? h : 1);
        // Both offsets are divided by k, so zero has to be turned away first.
        if (k <= 0) return false;
        // Pointer y grows downwards while screen up is +z, hence the minus. With k at 2, a target
        // 300 to the right and 100 down the board (z -100) needs a drag of 150 and 50 pixels.
        jam::Vec2 pixels{d.x / k, -d.z / k};
        // The travel is split evenly: with four drag frames the pointer stands at a quarter, a
        // half, three quarters and then the full distance.
        for (int i = 1; i <= dragFrames; ++i)
            steps_.push_back({jam::PointerEvent::Type::Drag,
                              press + pixels * (static_cast<float>(i) / dragFrames)});
        end = press + pixels;
        // One still frame over the target, so the drop target is seen before the release.
        steps_.push_back({jam::PointerEvent::Type::Drag, end});
    }
    steps_.push_back({jam::PointerEvent::Type::Up, end});
    return true;
}

void GoodsBot::Update() {
    // A queued gesture is played to its end before anything is read or planned again, so the
    // planners do not see a board with the bot's own drag half done.
    if (!steps_.empty()) {
        Step s = steps_.front();
        steps_.pop_front();
        jam::GetInput().PushPointer(s.type, finger, s.position);
        return;
    }
    line_.Step(
        *this, [] { return BoardAtRest(); }, [](GoodsSim& board) { return ReadBoard(board); },
        [&](const GoodsSim& board) {
            auto line = PlanGoods(board, {beamWidth, nodeBudget});
            // The plan's "no line" says nothing about the board (a shuffled deal the exact
            // search has just won, say): that search, bounded, may still find one.
            if (!line) line = FirstWin(board, exactStates);
            return line;
        },
        [&](const GoodsSim::Move& m) {
            if (Execute(m)) return true;
            // Drops a press queued by the failed attempt; otherwise the next frames would send it
            // with no release to follow.
            steps_.clear();
            return false;
        });
}

}  // namespace jam::game::goods
