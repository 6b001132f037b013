#include "game/board/ObjectSlotGroupsManager.h"
#include "game/board/WaitingSlotsManager.h"
#include "game/goods/CoinsManager.h"
#include "game/goods/GoodsFixture.h"

using jam::game::board::GetLevelFlow;
using jam::game::board::ObjectSlotGroupsManager;
using jam::game::board::WaitingSlotsManager;
using jam::game::goods::CoinsManager;

namespace jam::test {
namespace {

class GoodsRulesTest : public GoodsTest {};

// The player completes a row of 1s; the 2s behind it come forward as a row of their own and go
// without a tap, to the waiting area and then into the vehicle that wants them.
TEST_F(GoodsRulesTest, ARowOfEqualsThatComesForwardGoesByItself) {
    Open({{{1, 2}, {1, 2}, {5, 2}}, {{1}, {5}, {}}, {{5}, {}, {}}}, {1, 2, 5});
    StepSeconds(1.5);    // the first vehicle arrives
    DragTo(0, 2, 1, 2);  // the 5 makes room in front of the third 2
    StepSeconds(0.6);
    DragTo(1, 0, 0, 2);  // a 1 completes the row of 1s
    StepSeconds(6);
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(Ids(0, c).empty()) << "container " << c;
    // Both rows reached their vehicles, which left and paid.
    EXPECT_EQ(ObjectSlotGroupsManager::Instance->currentObjectSlotGroupIndex, 2);
    EXPECT_GE(CoinsManager::Instance->coins, 6.f);
}

// A new layer of three equal goods, shown once the player has moved every front away.
TEST_F(GoodsRulesTest, ANewLayerOfEqualsGoesByItself) {
    Open({{{1, 2}, {1, 2}, {3, 2}}, {{}, {}, {1}}, {{3}, {3}, {}}}, {1, 2, 3}, 7);
    StepSeconds(1.5);
    DragTo(0, 0, 1, 0);
    StepSeconds(0.6);
    DragTo(0, 1, 1, 1);  // the row of 1s goes from the second shelf
    StepSeconds(0.6);
    DragTo(0, 2, 2, 2);  // the 3s go, and the first shelf's next layer comes forward: 2, 2, 2
    StepSeconds(8);
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(Ids(0, c).empty()) << "container " << c;
    EXPECT_EQ(GetLevelFlow().wins, 1);
}

// The waiting area fills while the next vehicle drives up; it takes what waits, so the level is
// not lost.
TEST_F(GoodsRulesTest, AFullWaitingAreaIsNotLostWhenTheArrivingVehicleTakesItsGoods) {
    Open({{{1}, {1}, {}}, {{1}, {2}, {2}}, {{2}, {}, {}}}, {1, 2}, 3);
    StepSeconds(1.5);
    DragTo(1, 0, 0, 2);  // the 1s fill the first vehicle, which leaves
    StepSeconds(0.4);
    DragTo(2, 0, 1, 0);  // the 2s land in the waiting area before their vehicle is there
    StepSeconds(1.2);
    ASSERT_TRUE(WaitingSlotsManager::Instance->isAllSlotsOccupied());
    StepSeconds(5);
    EXPECT_EQ(GetLevelFlow().extraWaitingFails, 0);
    EXPECT_EQ(GetLevelFlow().wins, 1);
}

// When the vehicle at the pick point cannot take what waits, a full waiting area still loses.
TEST_F(GoodsRulesTest, AFullWaitingAreaLosesOnceTheQueueHasSettled) {
    Open({{{2}, {2}, {}}, {{2}, {1}, {1}}, {{1}, {}, {}}}, {1, 2}, 3);
    StepSeconds(1.5);
    DragTo(1, 0, 0, 2);
    StepSeconds(3);
    // No extra slots to offer: the fail for good.
    EXPECT_EQ(GetLevelFlow().extraWaitingFails, 1);
    EXPECT_EQ(GetLevelFlow().wins, 0);
}

}  // namespace
}  // namespace jam::test
