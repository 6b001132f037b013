#include <cmath>

#include "game/cars/CarsFixture.h"
#include "game/cars/CheckPointCharacterController.h"
#include "game/cars/CheckPointController.h"
#include "game/cars/LevelHolder.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelTemplates.h"
#include "platform/core/Resources.h"
#include "platform/physics/Shape.h"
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
    // How far a barrier has swung up, in degrees (0 shut, 90 open).
    static float Lift(CheckPointController* b) {
        Vec3 e = b->pivotTransform->transform.localEulerAngles();
        return std::min(e.z, 360 - e.z);
    }
};

TEST_F(CheckPointTest, OneCarThroughTwoCheckPointsCountsTwoPassesAndOpensBothBarriersEachTime) {
    Open(TwoCheckPoints());
    SwipeOut(Car(0));
    ASSERT_TRUE(StepUntil([&] { return LevelHolder::Instance->passCarCount == 1; }));
    // A quarter of a second into the opening, both barriers have swung part of the way.
    StepSeconds(0.25);
    for (auto* b : Barriers()) {
        EXPECT_GT(Lift(b), 20);
        EXPECT_LT(Lift(b), 80);
    }
    StepSeconds(6);
    EXPECT_EQ(LevelHolder::Instance->passCarCount, 2);
    EXPECT_EQ(log_.Count(" Cars Passed 2"), 1);
    auto barriers = Barriers();
    ASSERT_EQ(barriers.size(), 2u);
    for (auto* b : barriers) {
        EXPECT_EQ(b->openings, 2);
        // Closed again once the swing, the wait and the swing back are over.
        Vec3 e = b->pivotTransform->transform.localEulerAngles();
        EXPECT_NEAR(std::min(e.z, 360 - e.z), 0, 0.01);
    }
    for (auto* f : Object::Find("Level")->GetComponentsInChildren<FigureAnimator>())
        EXPECT_EQ(f->cheers, 2);
}

// A car coming along its road finds each barrier already up when it reaches the bar.
TEST_F(CheckPointTest, ABarrierIsOpenBeforeTheCarReachesIt) {
    Open(TwoCheckPoints());
    Ref<CarController> car(Car(0));
    SwipeOut(Car(0));
    std::vector<Object*> bars;
    for (auto* b : Barriers()) bars.push_back(&b->gameObject());
    std::vector<float> liftAtBar(bars.size(), -1);
    StepUntil([&] {
        if (!car) return true;
        const Shape body = car->BodyAt(car->transform().position(), car->transform().rotation());
        for (size_t k = 0; k < bars.size(); ++k) {
            const Transform& t = bars[k]->transform;
            const Vec3 f = t.forward();
            // The bar across the road, a thin box where the checkpoint stands.
            const float yaw = std::atan2(f.x, f.z);
            const Shape bar = Shape::Box(t.position(), {6, 6, 0.5f}, std::cos(yaw), std::sin(yaw));
            if (liftAtBar[k] < 0 && ShapesOverlap(body, bar))
                liftAtBar[k] = Lift(bars[k]->GetComponent<CheckPointController>());
        }
        return false;
    });
    for (size_t k = 0; k < bars.size(); ++k) EXPECT_GT(liftAtBar[k], 80) << "barrier " << k;
}

TEST_F(CheckPointTest, ABarrierSwingsOpenToNinetyDegreesThenShutsAfterAPause) {
    Open(TwoCheckPoints());
    auto* b = Barriers()[0];
    EventManager::InvokeOnCollideCheckPointTrigger();
    StepSeconds(0.52);
    Vec3 open = b->pivotTransform->transform.localEulerAngles();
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
    Step();
    EXPECT_EQ(EventManager::OnCollideCheckPointTriggerHandlerCount(), 0u);
    Open(TwoCheckPoints());
    ASSERT_TRUE(LevelHolder::Instance);
    // One holder, two barriers, two figures.
    EXPECT_EQ(EventManager::OnCollideCheckPointTriggerHandlerCount(), 5u);
    EventManager::InvokeOnCollideCheckPointTrigger();
    EXPECT_EQ(LevelHolder::Instance->passCarCount, 1);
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
    for (int n = 0; n < game::kLevelTemplateCount; ++n)
        GetResources().RegisterTemplate("Level" + std::to_string(n), [l](Object* parent) {
            return game::cars::CarsLevelBuilder::Build(l, "Level", parent);
        });
    engine().scenes().LoadScene("Gameplay");
    Step(3);
    ASSERT_TRUE(LevelHolder::Instance);
    EXPECT_EQ(LevelHolder::Instance->totalCarCount, 3);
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
