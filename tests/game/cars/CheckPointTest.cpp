/*
 * Follows the checkpoint event from a car on the road to its listeners: the level holder counts
 * passes, the barriers swing open and shut, and the figures cheer. Some tests drive a car through
 * real input, others raise the event or destroy cars directly to isolate the barrier timing, the
 * win and the reward. The event's handlers are shared by all levels, so a level has to take its
 * own away when it goes.
 */
#include "game/cars/CarsFixture.h"
#include "game/cars/CheckPointCharacterController.h"
#include "game/cars/CheckPointController.h"
#include "game/cars/LevelHolder.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelTemplates.h"
#include "platform/core/Resources.h"
#include "platform/ui/Text.h"
#include "shell/Game.h"

using jam::game::flow::EventManager;
namespace Managers = jam::game::flow::Managers;

namespace jam::test {
namespace {

using game::cars::CheckPointController;
using game::cars::FigureAnimator;
using game::cars::LevelHolder;

class CheckPointTest : public CarsTest {
protected:
    // Measured in cells, the loop is 5 + 4 + 5 + 4 + 3 = 21 long. Car 0 leaves north in column 1
    // and joins about 2 cells in, roughly a tenth of the way, so both checkpoints are still ahead
    // of it.
    CarsLevel TwoCheckPoints() {
        CarsLevel l = Lot(4, 3, {C(1, 0, Heading::North), C(3, 0, Heading::North)});
        // The way out runs along the top row and back past the left side; both checkpoints sit
        // on it after the top row's entries.
        l.checkpoints = {{0, 0.55f}, {0, 0.85f}};
        return l;
    }
    std::vector<CheckPointController*> Barriers() {
        return Object::Find("Level")->GetComponentsInChildren<CheckPointController>();
    }
};

TEST_F(CheckPointTest, OneCarThroughTwoCheckPointsCountsTwoPassesAndOpensBothBarriersEachTime) {
    Open(TwoCheckPoints());
    SwipeOut(Car(0));
    StepSeconds(0.6);
    // Mid-opening, both barriers have swung part of the way.
    StepSeconds(6);
    // The count is of passes, not of cars: one car at two checkpoints makes 2.
    EXPECT_EQ(LevelHolder::Instance->passCarCount, 2);
    EXPECT_EQ(log_.Count(" Cars Passed 2"), 1);
    auto barriers = Barriers();
    ASSERT_EQ(barriers.size(), 2u);
    for (auto* b : barriers) {
        // The event names no checkpoint, so each pass opens both barriers.
        EXPECT_EQ(b->openings, 2);
        // Closed again once the swing, the wait and the swing back are over.
        Vec3 e = b->pivotTransform->transform.localEulerAngles();
        // Angles wrap at 360, so a barrier resting at 359.995 is measured as 0.005 from shut.
        EXPECT_NEAR(std::min(e.z, 360 - e.z), 0, 0.01);
    }
    for (auto* f : Object::Find("Level")->GetComponentsInChildren<FigureAnimator>())
        EXPECT_EQ(f->cheers, 2);
}

TEST_F(CheckPointTest, ABarrierSwingsOpenToNinetyDegreesThenShutsAfterAPause) {
    Open(TwoCheckPoints());
    auto* b = Barriers()[0];
    EventManager::InvokeOnCollideCheckPointTrigger();
    StepSeconds(0.52);
    Vec3 open = b->pivotTransform->transform.localEulerAngles();
    // 270 is a quarter turn the negative way, -90 wrapped into 0 to 360. The swing is over by 0.52
    // s, the barrier still stands open at 0.67 s, and it is shut by 1.27 s.
    EXPECT_NEAR(open.z, 270, 0.5);
    StepSeconds(0.15);
    EXPECT_NEAR(b->pivotTransform->transform.localEulerAngles().z, 270, 0.5);
    StepSeconds(0.6);
    Vec3 shut = b->pivotTransform->transform.localEulerAngles();
    EXPECT_NEAR(std::min(shut.z, 360 - shut.z), 0, 0.01);
}

TEST_F(CheckPointTest, TheWinComesOnceOnTheFrameAfterTheLastCarIsDestroyed) {
    Open(TwoCheckPoints());
    Car(0)->DestroyCar();
    Step(2);
    EXPECT_EQ(Flow().wins, 0);
    Car(1)->DestroyCar();
    Step();  // the car ends with this frame
    EXPECT_EQ(Flow().wins, 0);
    EXPECT_FALSE(LevelHolder::Instance->isLevelCompleted());
    Step();
    EXPECT_EQ(Flow().wins, 1);
    EXPECT_TRUE(LevelHolder::Instance->isLevelCompleted());
    Step(30);
    EXPECT_EQ(Flow().wins, 1);
}

TEST_F(CheckPointTest, AfterAReloadTheCheckPointEventReachesOnlyTheNewLevel) {
    Object* first = Open(TwoCheckPoints());
    Ref<LevelHolder> old = LevelHolder::Instance;
    Object::Destroy(first);
    // Lets the destruction finish; the handlers are counted only after that.
    Step();
    EXPECT_EQ(EventManager::OnCollideCheckPointTriggerHandlerCount(), 0u);
    Open(TwoCheckPoints());
    ASSERT_TRUE(LevelHolder::Instance);
    // One holder, two barriers, two figures.
    EXPECT_EQ(EventManager::OnCollideCheckPointTriggerHandlerCount(), 5u);
    EventManager::InvokeOnCollideCheckPointTrigger();
    EXPECT_EQ(LevelHolder::Instance->passCarCount, 1);
    // A holder left over from the first level would also go from 0 to 1 and log this line a second
    // time.
    EXPECT_EQ(log_.Count(" Cars Passed 1"), 1);
    // A holder that is switched off hears nothing more.
    LevelHolder::Instance->gameObject().SetActive(false);
    EventManager::InvokeOnCollideCheckPointTrigger();
    EXPECT_EQ(log_.Count(" Cars Passed 2"), 0);
}

TEST_F(CheckPointTest, ThreeCarsPayThreeHundredOnTheCompletionScreen) {
    shell::RegisterGame(engine());
    CarsLevel l =
        Lot(4, 4, {C(0, 0, Heading::North), C(2, 0, Heading::North), C(3, 2, Heading::North)});
    // Every template number gets the same level, so the result does not depend on which one the
    // scene picks. The lambda holds its own copy of the level because it is called later, during
    // the scene load.
    for (int n = 0; n < game::kLevelTemplateCount; ++n)
        GetResources().RegisterTemplate("Level" + std::to_string(n), [l](Object* parent) {
            return game::cars::CarsLevelBuilder::Build(l, "Level", parent);
        });
    engine().scenes().LoadScene("Gameplay");
    Step(3);
    ASSERT_TRUE(LevelHolder::Instance);
    EXPECT_EQ(LevelHolder::Instance->totalCarCount, 3);
    // The reward comes to 100 for each of the 3 cars.
    EXPECT_EQ(LevelHolder::Instance->LevelCompleteReward, 300);
    for (int i = 0; i < 3; ++i) Car(i)->DestroyCar();
    StepSeconds(1);
    auto* gm = Managers::GameManager::Instance.get();
    ASSERT_TRUE(gm->GameCompleteScreen->activeSelf());
    EXPECT_EQ(gm->GameCompleteScreen->FindChild("Reward")->GetComponent<Text>()->text, "300");
    EXPECT_TRUE(gm->isLevelSolved());
}

}  // namespace
}  // namespace jam::test
