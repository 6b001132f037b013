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
    // The bar across the road's asphalt, a thin box where the checkpoint stands.
    static Shape BarAcrossTheRoad(const CheckPointController* b) {
        const Transform& t = b->transform();
        const Vec3 f = t.forward();
        const float yaw = std::atan2(f.x, f.z);
        return Shape::Box(t.position(), {4.75f, 6, 0.5f}, std::cos(yaw), std::sin(yaw));
    }
    // Plays until the car is gone; how far each barrier was up when the car first reached its
    // bar (-1: never reached).
    std::vector<float> LiftWhereTheCarMeetsEachBar(Ref<CarController> car) {
        auto barriers = Barriers();
        std::vector<float> lift(barriers.size(), -1);
        StepUntil([&] {
            if (!car) return true;
            const Shape body =
                car->BodyAt(car->transform().position(), car->transform().rotation());
            for (size_t k = 0; k < barriers.size(); ++k)
                if (lift[k] < 0 && ShapesOverlap(body, BarAcrossTheRoad(barriers[k])))
                    lift[k] = Lift(barriers[k]);
            return false;
        });
        return lift;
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
    auto lift = LiftWhereTheCarMeetsEachBar(car);
    ASSERT_EQ(lift.size(), 2u);
    for (size_t k = 0; k < lift.size(); ++k) EXPECT_GT(lift[k], 80) << "barrier " << k;
}

// A car that joins its road a little before a checkpoint, inside the stretch whose cars open
// its barrier, still finds the barrier up when it reaches the bar.
TEST_F(CheckPointTest, ACarJoiningJustBeforeABarrierFindsItUp) {
    // It leaves by the lot's right side, where the road runs down; the bar is a cell further on.
    CarsLevel l = Lot(4, 3, {C(2, 1, Heading::East)});
    l.checkpoints = {{0, 0.38f}};
    Open(l);
    Ref<CarController> car(Car(0));
    const Vec3 bar = Barriers()[0]->transform().position();
    const Vec3 lane = car->transform().position();
    ASSERT_NEAR(bar.x, 25, 1) << "on the right side";
    ASSERT_LT(lane.z - bar.z, 15) << "just below the car's lane";
    SwipeOut(Car(0));
    EXPECT_GT(LiftWhereTheCarMeetsEachBar(car)[0], 80);
    EXPECT_EQ(LevelHolder::Instance->passCarCount, 1);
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

// A pass while the barrier is on its way down, or still waiting to go down, takes it straight
// back up from where it is: it never flickers between the two swings.
TEST_F(CheckPointTest, APassWhileTheBarrierComesDownTakesItStraightBackUp) {
    Open(TwoCheckPoints());
    auto* b = Barriers()[0];
    for (float first : {0.6f, 0.8f}) {
        EventManager::InvokeOnCollideCheckPointTrigger();
        StepSeconds(first);
        EventManager::InvokeOnCollideCheckPointTrigger();
        float last = Lift(b);
        for (int f = 0; f < 40 && Lift(b) < 89.9f; ++f) {
            Step();
            EXPECT_GE(Lift(b), last - 0.01f) << "after " << first << " s, frame " << f;
            last = Lift(b);
        }
        EXPECT_GT(Lift(b), 89.9f);
        StepSeconds(2);
    }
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
