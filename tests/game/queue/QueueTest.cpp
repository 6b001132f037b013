/*
 * Drives a vehicle queue through stepped time and checks what happens to seats, waiting slots,
 * coins, combo, the wanted panel and the win and fail counts. Apart from the last test, each one
 * opens a small level from lists of goods and the kinds the vehicles want, advances the clock,
 * then reads the result from the shared manager instances. Vehicles are filled either by dragging
 * a triple together or by marking seats directly, which leaves goods out of it. Waits are tuned to
 * the queue's rhythm: one second to drive in, one before a full vehicle leaves, one for the next
 * to arrive.
 */
#include "game/board/ObjectSlotGroupsManager.h"
#include "game/board/WaitingSlotsManager.h"
#include "game/cars/CJLevelHolder.h"
#include "game/cars/JamLevelCreator.h"
#include "game/goods/CoinsManager.h"
#include "game/goods/ComboManager.h"
#include "game/goods/GSLevelHolder.h"
#include "game/goods/GSPlayerSlotMovement.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/TargetManager.h"
#include "platform/prefs/PrefStore.h"

using jam::game::board::GetLevelFlow;
using jam::game::board::ObjectSlotGroupsManager;
using jam::game::board::PlayerSlotMovementStat;
using jam::game::board::SlotStat;
using jam::game::board::WaitingSlot;
using jam::game::board::WaitingSlotGroupManager;
using jam::game::board::WaitingSlotsManager;
using jam::game::cars::CJLevelHolder;
using jam::game::cars::JamLevelCreator;
using jam::game::goods::CoinsManager;
using jam::game::goods::ComboManager;
using jam::game::goods::DragObject;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::GSLevelHolder;
using jam::game::goods::TargetManager;

namespace jam::test {
namespace {

using Stat = PlayerSlotMovementStat;

class QueueTest : public GoodsTest {
protected:
    ObjectSlotGroupsManager* Q() { return ObjectSlotGroupsManager::Instance.get(); }
    // Counts goods of one kind that have landed on a waiting slot, inactive objects included.
    // Goods still flying there have another state and are not counted.
    int Waiting(int id) {
        int n = 0;
        for (auto* d :
             GoodsGridCreator::Instance->gameObject().GetComponentsInChildren<DragObject>(true))
            if (d->objectID == id &&
                d->playerSlotMovement->playerSlotMovementStat == Stat::PlacedOnWaitingSlot)
                ++n;
        return n;
    }
    // Takes a queue index rather than the current vehicle, so a test can name the vehicle it means
    // even after the queue moves on.
    int Seated(int vehicle) {
        int n = 0;
        for (auto& s : Q()->ObjectSlotGroups[vehicle]->objectSlots) n += s->isOccupied();
        return n;
    }
};

TEST_F(QueueTest, TripleForTwoFreeSeatsSeatsTwoAndTheThirdWaitsForTheNextVehicle) {
    // Vehicle 0 wants 4 and gets a 4 first; the triple then finds two free seats.
    Open({{{4}, {4}, {}}, {{4}, {4}, {}}, {{4}, {4}, {}}}, {4, 4});
    StepSeconds(1.2);
    ASSERT_TRUE(Q()->GetCurrentObjectSlotGroup()->isSlotGroupReachedOnPickPoint);
    // Takes one of the three seats by setting its state alone. The triple then fills the other
    // two, which gives three seated and 3 - 2 = 1 waiting.
    Q()->GetCurrentObjectSlotGroup()->objectSlots[0]->slotStat = SlotStat::Occupied;
    // Completes the triple: the first shelf already holds two 4s, and this brings a third into its
    // empty place.
    DragTo(1, 0, 0, 2);
    StepSeconds(1.5);
    EXPECT_EQ(Seated(0), 3);
    EXPECT_EQ(Waiting(4), 1);
    // The full vehicle leaves after a second; the next one arrives a second later and takes it.
    StepSeconds(2.5);
    EXPECT_EQ(Q()->currentObjectSlotGroupIndex, 1);
    EXPECT_EQ(Waiting(4), 0);
    EXPECT_EQ(Seated(1), 1);
}

TEST_F(QueueTest, TripleWhileTheNextVehicleDrivesInWaitsAndBoardsOnArrival) {
    Open({{{5}, {5}, {}}, {{5}, {}, {}}}, {5});
    // The first vehicle is still on its way (it needs 1 s to reach the pick point).
    DragTo(1, 0, 0, 2);
    StepSeconds(0.6);
    EXPECT_FALSE(Q()->GetCurrentObjectSlotGroup()->isSlotGroupReachedOnPickPoint);
    // Counts by target, because at 0.6 s the goods may not have landed and Waiting() would miss
    // them. A waiting target with no seat target shows that no seat was promised early.
    int toWaiting = 0;
    for (auto* d :
         GoodsGridCreator::Instance->gameObject().GetComponentsInChildren<DragObject>(true))
        toWaiting += d->playerSlotMovement->TargetWaitingSlot && !d->playerSlotMovement->TargetSlot;
    EXPECT_EQ(toWaiting, 3);
    // Brings the total to 2.6 s, enough for the vehicle to arrive and the three goods to move over
    // from the waiting slots.
    StepSeconds(2);
    EXPECT_EQ(Seated(0), 3);
    EXPECT_EQ(Waiting(5), 0);
}

TEST_F(QueueTest, NoSeatIsOfferedWhileTheVehicleMovesOrForAnotherKind) {
    Open({{{1}, {}, {}}}, {1});
    // Kind 1 is wanted here, so only the missing arrival can explain the null. After 1.1 s the
    // same call finds a seat, and kind 2 is then refused for its kind alone.
    EXPECT_EQ(Q()->GetShownObjectSlotGroupEmptySlotOfObjectID(1), nullptr);
    StepSeconds(1.1);
    EXPECT_NE(Q()->GetShownObjectSlotGroupEmptySlotOfObjectID(1), nullptr);
    EXPECT_EQ(Q()->GetShownObjectSlotGroupEmptySlotOfObjectID(2), nullptr);
}

TEST_F(QueueTest, LastExitWinsExactlyOnce) {
    Open({{{1}, {}, {}}}, {1});
    StepSeconds(1.1);
    for (auto& s : Q()->GetCurrentObjectSlotGroup()->objectSlots) s->DidOccupied();
    StepSeconds(2.5);
    // With one vehicle in the queue, index 1 is one past the end, so no current vehicle is left to
    // ask for.
    EXPECT_EQ(Q()->currentObjectSlotGroupIndex, 1);
    EXPECT_EQ(GetLevelFlow().wins, 1);
    // Both routes to a win are called again by hand, and the count must stay at 1.
    GSLevelHolder::Instance->LevelDidComplete();
    Q()->OnLastObjectSlotGroupExitCompleted();
    EXPECT_EQ(GetLevelFlow().wins, 1);
    EXPECT_TRUE(log_.Contains(" OnLastObjectSlotGroupExitCompleted "));
}

// The first vehicle brings 3 coins in both cases. A gap of 3 s raises the combo to 2 and the
// second vehicle adds 6, making 9; after 5 s the combo is 1 and it adds 3, making 6.
TEST_F(QueueTest, CoinsAndComboFollowTheGapBetweenFullVehicles) {
    struct Case {
        float gap;
        float coins;
        int combo;
    } cases[] = {{3.f, 9.f, 2}, {5.f, 6.f, 1}};
    for (const Case& c : cases) {
        Restart();
        Open({{{1}, {}, {}}}, {1, 1});
        // Looks up the current vehicle on every call, so the second call fills the second vehicle.
        // The 2.2 s wait comes before the filling and is part of the measured gap.
        auto fill = [&] {
            StepSeconds(2.2);
            for (auto& s : Q()->GetCurrentObjectSlotGroup()->objectSlots) s->DidOccupied();
        };
        fill();
        EXPECT_EQ(CoinsManager::Instance->coins, 3.f);
        // The next fill waits another 2.2 s, so a gap of 3 splits into 0.8 + 2.2. A gap shorter
        // than 2.2 would not work here.
        StepSeconds(c.gap - 2.2);
        fill();
        EXPECT_EQ(CoinsManager::Instance->coins, c.coins) << "gap " << c.gap;
        EXPECT_EQ(ComboManager::Instance->currentComboValue, c.combo) << "gap " << c.gap;
        // The counter over the vehicle counts up to the new level coins and hands the total to
        // the level's label; level coins never reach the saved balance during play.
        StepSeconds(3);
        auto* counter = CoinsManager::Instance->coinReward->counter.get();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->text, std::to_string(static_cast<int>(c.coins))) << "gap " << c.gap;
        EXPECT_EQ(CoinsManager::Instance->coinsDisplay->text,
                  std::to_string(static_cast<int>(c.coins)));
        EXPECT_FALSE(jam::Prefs::HasKey("TotalCoins"));
    }
}

TEST_F(QueueTest, TheWantedPanelPopsInAtThePickPointAndAwayWhenTheVehicleIsFull) {
    Open({{{1}, {}, {}}}, {1, 1});
    jam::Object* panel = TargetManager::Instance->TargetParent.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    StepSeconds(2.2);  // the first vehicle has reached the pick point
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(TargetManager::Instance->TargetAnimation->Shown);
    EXPECT_EQ(TargetManager::Instance->TargetDisplay->pictureName, "Goods/Goods_1");
    for (auto& slot : Q()->GetCurrentObjectSlotGroup()->objectSlots) slot->DidOccupied();
    EXPECT_TRUE(panel->activeSelf());  // shrinking away
    // Long enough for the shrinking to end, yet well before the second vehicle arrives, which
    // could bring the panel back.
    StepSeconds(0.5);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(QueueTest, ComboPitchRisesAndIsCapped) {
    Open({{{1}, {}, {}}}, {1});
    auto* combo = ComboManager::Instance.get();
    // Sets the combo directly, so the pitch is checked without filling vehicles. Five gives 1.5,
    // while 25 must stop at 3.0.
    combo->currentComboValue = 5;
    EXPECT_FLOAT_EQ(combo->GetPitchValue(), 1.5f);
    combo->currentComboValue = 25;
    EXPECT_FLOAT_EQ(combo->GetPitchValue(), 3.0f);
}

TEST_F(QueueTest, FullWaitingAreaFailsFirstWithExtraSlotsOfferedThenForGood) {
    // The last argument gives the level two waiting slots, so the second settle below fills the
    // area.
    Open({{{1}, {}, {}}}, {1}, 2);
    auto* w = WaitingSlotsManager::Instance.get();
    // Builds a spare group with a single slot by hand. It stays outside the usable slots until
    // AddNextSlotGroup is called.
    Object* group = Object::Create("Extra");
    auto* extra = group->AddComponent<WaitingSlotGroupManager>();
    extra->waitingSlots.emplace_back(Object::Create("X", group)->AddComponent<WaitingSlot>());
    w->waitingSlotGroups.emplace_back(extra);
    // The slot must be marked occupied before the manager is told, since the manager judges
    // whether the area is full.
    auto settle = [&](WaitingSlot* s) {
        s->DidOccupied();
        w->WaitingSlotDidOccupied();
    };
    settle(w->waitingSlots[0].get());
    EXPECT_EQ(GetLevelFlow().waitingFails, 0);
    settle(w->waitingSlots[1].get());
    Step();  // the vehicle is still on its way: it may yet take what waits
    EXPECT_EQ(GetLevelFlow().waitingFails, 0);
    // The vehicle has arrived by now and the marked slots hold no goods it could take, so the
    // first failure is due.
    StepSeconds(2);
    EXPECT_EQ(GetLevelFlow().waitingFails, 1);
    EXPECT_TRUE(log_.Contains(" Waiting Slot Did Occupoied 3"));
    w->AddNextSlotGroup();
    ASSERT_EQ(w->waitingSlots.size(), 3u);
    EXPECT_EQ(w->GetEmptySlot(), extra->waitingSlots[0].get());
    settle(extra->waitingSlots[0].get());
    // A few steps are enough this time, because the vehicle already stands at the pick point and
    // there is no arrival to wait for.
    Step(3);
    EXPECT_EQ(GetLevelFlow().extraWaitingFails, 1);
    EXPECT_TRUE(log_.Contains(" Waiting Slot Did Occupoied 4"));
}

TEST_F(QueueTest, QueueHolderCountsTheLevelDoneOnlyWhenEveryCountedCarSits) {
    Object* o = Object::Create("Queue");
    auto* creator = o->AddComponent<JamLevelCreator>();
    auto* holder = o->AddComponent<CJLevelHolder>();
    struct Case {
        int total, placed;
        // Zero of zero must not count as done, although the two numbers match; 12 of 12 is the
        // only finished case.
        bool done;
    } cases[] = {{0, 0, false}, {12, 11, false}, {12, 12, true}, {3, 2, false}};
    for (const Case& c : cases) {
        creator->TotalObjects = c.total;
        creator->TotalObjectsPlaced = c.placed;
        EXPECT_EQ(holder->isLevelCompleted(), c.done) << c.placed << " of " << c.total;
    }
    Step();
    EXPECT_EQ(holder->LevelCompleteReward, 30);
}

}  // namespace
}  // namespace jam::test
