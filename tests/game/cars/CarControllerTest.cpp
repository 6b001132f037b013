#include "game/cars/CarsFixture.h"
#include "game/cars/CollisionDetection.h"
#include "game/cars/Obstacle.h"
#include "game/cars/SplineTrigger.h"
#include "game/flow/CarManager.h"
#include "platform/core/Object.h"

using jam::game::flow::CarManager;

namespace jam::test {
namespace {

class CarControllerTest : public CarsTest {
protected:
    // A car on its own in the middle of a 4 x 3 lot, facing east: free both ways.
    CarController* Lone() {
        Open(Lot(4, 3, {C(1, 1, Heading::East)}));
        return Car(0);
    }
    static game::cars::SplineTrigger* Entry(int road, int entry = 0) {
        Object* o = Object::Find("Level/Roads/Road_" + std::to_string(road) + "/Entry_" +
                                 std::to_string(entry));
        return o ? o->GetComponent<game::cars::SplineTrigger>() : nullptr;
    }
    // Puts a launched car on a road at a share of its length.
    void OnRoad(CarController* c, game::cars::SplineTrigger* entry, float share) {
        c->isActive = true;
        c->CarFollowSpline(*entry);
        Step(15);
        ASSERT_TRUE(c->splineFollow()->cartRunning());
        c->splineFollow()->pathCart->speed = 0;
        c->splineFollow()->pathCart->SetDistance(entry->Path()->Length() * share);
        c->splineFollow()->splineAnimation.Kill();
        // Whatever it brushed past on the way in is forgotten.
        c->splineFollow()->isPaused = false;
        c->CancelInvoke();
    }
};

TEST_F(CarControllerTest, ASwipeDrivesAlongTheCarsAxisAndAcrossItCountsAsForward) {
    struct Case {
        Vec2 swipe;  // screen pixels
        float expectX;
    } cases[] = {{{80, 0}, 1}, {{-80, 0}, -1}, {{0, -80}, 1}, {{0, 80}, 1}, {{-60, 70}, -1}};
    for (auto& c : cases) {
        CarController* car = Lone();
        Swipe(car, c.swipe);
        EXPECT_TRUE(car->isMove);
        EXPECT_FLOAT_EQ(car->movement()->moveDirection().x, c.expectX)
            << c.swipe.x << "," << c.swipe.y;
        EXPECT_NEAR(car->movement()->moveDirection().z, 0, 1e-6);
        Restart();
    }
}

TEST_F(CarControllerTest, ATapLeavesNoSwipeBehindAndTheNextSwipeLaunchesFromItsOwnPress) {
    CarController* car = Lone();
    const Vec2 centre = ScreenOf(car);
    Tap(centre - Vec2{60, 0});
    EXPECT_FALSE(car->isSwipe);
    EXPECT_FALSE(car->isMove);
    EXPECT_EQ(CarManager::Instance->currentSwipeCar.get(), nullptr);
    EXPECT_EQ(Flow().moves, 0);

    // Pressed right of the tap and dragged a little left, still right of the tap: measured
    // from this press it is a swipe back.
    Press(centre + Vec2{60, 0});
    EXPECT_EQ(CarManager::Instance->currentSwipeCar.get(), car);
    MoveTo(centre + Vec2{40, 0});
    MoveTo(centre + Vec2{20, 0});
    EXPECT_TRUE(car->isMove);
    EXPECT_LT(car->movement()->moveDirection().x, 0);
    // Dragging on the other way in the same press does not launch it again.
    MoveTo(centre + Vec2{300, 0});
    EXPECT_LT(car->movement()->moveDirection().x, 0);
    Release(centre + Vec2{300, 0});
    EXPECT_EQ(Flow().moves, 1);
    EXPECT_FALSE(car->isSwipe);
    EXPECT_EQ(CarManager::Instance->currentSwipeCar.get(), nullptr);
}

TEST_F(CarControllerTest, ADrivingCarCannotBeReAimed) {
    Open(Lot(8, 3, {C(6, 1, Heading::West)}));
    CarController* car = Car(0);
    SwipeOut(car);
    ASSERT_TRUE(car->isMove);
    Vec3 dir = car->movement()->moveDirection();
    Swipe(car, {200, 0});
    EXPECT_EQ(car->movement()->moveDirection().x, dir.x);
    EXPECT_EQ(Flow().moves, 1);
}

TEST_F(CarControllerTest, AHitParkedCarShakesAndScowlsWhileTheLauncherBacksOffAndCalmsDown) {
    // The launcher drives east into the car standing across its lane.
    Open(Lot(5, 3, {C(0, 1, Heading::East), C(3, 0, Heading::North)}));
    CarController* launcher = Car(0);
    CarController* parked = Car(1);
    const Vec3 start = launcher->transform().position();
    SwipeOut(launcher);
    float maxTilt = 0;
    bool hit = false;
    for (int f = 0; f < 40 && !hit; ++f) {
        Step();
        hit = !launcher->isMove;
    }
    ASSERT_TRUE(hit) << "the launcher never met the parked car";
    const float contact = launcher->transform().position().x;
    EXPECT_TRUE(launcher->isActive);
    for (int f = 0; f < 8; ++f) {
        Step();
        Vec3 e = parked->transform().localEulerAngles();
        float tilt = std::min(e.z, 360 - e.z) + std::min(e.x, 360 - e.x);
        maxTilt = std::max(maxTilt, tilt);
    }
    EXPECT_GT(maxTilt, 1.f);
    ASSERT_TRUE(parked->Emote->gameObject().activeSelf());
    EXPECT_EQ(parked->Emote->pictureName.rfind("Cars/Angry_", 0), 0u);
    EXPECT_FALSE(parked->isActive);
    EXPECT_FALSE(parked->isMove);
    StepSeconds(0.2);
    EXPECT_FALSE(launcher->isActive);
    EXPECT_FALSE(launcher->isSwipe);
    // It ends behind the point of contact, still in its own lane.
    EXPECT_LT(launcher->transform().position().x, contact - 3);
    EXPECT_GT(launcher->transform().position().x, start.x);
    EXPECT_NEAR(launcher->transform().position().z, start.z, 1e-4);
    EXPECT_EQ(log_.Count("Handle Collide 3"), 1);
}

TEST_F(CarControllerTest, ALongCarTurningOntoItsRoadOnlyBrushesTheParkedCarBesideIt) {
    // The three-cell car leaves south at the lot's left edge; its turn onto the bottom road
    // sweeps over the lane of the car beside it.
    Open(Lot(4, 5, {C(0, 4, Heading::South, 3), C(1, 2, Heading::South)}));
    Ref<CarController> leaving(Car(0));
    SwipeOut(Car(0));
    StepSeconds(0.5);
    ASSERT_TRUE(leaving);
    EXPECT_TRUE(leaving->_isSplineFollow);
    EXPECT_FALSE(Car(1)->Emote->gameObject().activeSelf());
    EXPECT_EQ(log_.Count("Handle Collide 3"), 0);
    EXPECT_EQ(log_.Count("Pauing Spline Animation"), 0);
}

TEST_F(CarControllerTest, OfTwoCarsMeetingOnRoadsOnlyOneWaitsThenGoesOnAt39) {
    struct Case {
        bool sameRoad;
        float shareA, shareB;
        bool aWaits;  // else B waits
    } cases[] = {
        {false, 0.6f, 0.3f, true},  // two roads: the one further along its own road waits
        {false, 0.2f, 0.7f, false},
        {true, 0.6f, 0.3f, false},  // one road: the one behind waits for the one ahead
        {true, 0.2f, 0.7f, true},
    };
    for (auto& c : cases) {
        CarsLevel l = Lot(6, 6, {C(2, 2, Heading::North), C(4, 2, Heading::North)});
        CarsLevel::Road second = l.roads[0];
        l.roads[0].entries = {l.roads[0].entries[0], l.roads[0].entries[1]};
        second.entries = {second.entries[2], second.entries[3]};
        for (auto& w : second.waypoints) w.y += 0.01f;  // its own spline, alongside
        l.roads.push_back(second);
        Open(l);
        CarController* a = Car(0);
        CarController* b = Car(1);
        OnRoad(a, Entry(0), c.shareA);
        OnRoad(b, c.sameRoad ? Entry(0) : Entry(1), c.shareB);
        a->HandleCollide(*b);
        b->HandleCollide(*a);
        CarController* waiter = c.aWaits ? a : b;
        CarController* other = c.aWaits ? b : a;
        EXPECT_TRUE(waiter->splineFollow()->isPaused);
        EXPECT_FALSE(other->splineFollow()->isPaused);
        StepSeconds(0.25);
        EXPECT_EQ(waiter->splineFollow()->cartSpeed(), 0);
        StepSeconds(0.1);
        EXPECT_FALSE(waiter->splineFollow()->isPaused);
        EXPECT_EQ(waiter->splineFollow()->cartSpeed(), 39);
        Restart();
    }
}

TEST_F(CarControllerTest, ACarOnARoadHitByAStraightCarPausesAndTheStraightCarBacksOff) {
    Open(Lot(8, 4, {C(1, 2, Heading::North), C(2, 1, Heading::East)}));
    CarController* onRoad = Car(0);
    CarController* straight = Car(1);
    OnRoad(onRoad, Entry(0), 0.4f);
    onRoad->splineFollow()->pathCart->speed = 70;
    SwipeOut(straight);
    ASSERT_TRUE(straight->isMove);
    onRoad->HandleCollide(*straight);
    straight->HandleCollide(*onRoad);
    EXPECT_TRUE(onRoad->splineFollow()->isPaused);
    EXPECT_EQ(onRoad->splineFollow()->cartSpeed(), 0);
    EXPECT_FALSE(straight->isMove);
    EXPECT_EQ(straight->Emote->pictureName.rfind("Cars/Angry_", 0), 0u);
    const float x = straight->transform().position().x;
    StepSeconds(0.2);
    EXPECT_LT(straight->transform().position().x, x);
    StepSeconds(0.2);
    EXPECT_EQ(onRoad->splineFollow()->cartSpeed(), 39);
}

TEST_F(CarControllerTest, ThePathTestNeedsARoadAheadOrBehindWithNoCarOrObstacleFirst) {
    // Car 0 faces north at a free column; car 1 stands in car 2's lane, which is blocked
    // ahead by car 1 and behind by nothing but the road.
    Open(Lot(4, 5, {C(0, 0, Heading::North), C(2, 3, Heading::North), C(2, 0, Heading::North)}));
    EXPECT_TRUE(Car(0)->isPathClear());
    auto* cd = Car(2)->collisionDetection();
    EXPECT_TRUE(Car(2)->isPathClear());
    EXPECT_TRUE(cd->isCarInFront);
    EXPECT_FALSE(cd->canGoForward);
    EXPECT_TRUE(cd->canGoReverse);

    // A car that only one ray meets still blocks the way: shift car 1 half a lane aside.
    Car(1)->transform().localPosition += Vec3{4.5f, 0, 0};
    cd->isPathClear();
    EXPECT_TRUE(cd->isCarInFront);
    EXPECT_FALSE(cd->canGoForward);

    // With the roads gone, rays that meet nothing say no in both directions.
    for (auto* e :
         Object::Find("Level/Roads")->GetComponentsInChildren<game::cars::SplineTrigger>())
        e->gameObject().SetActive(false);
    EXPECT_FALSE(Car(0)->isPathClear());
    EXPECT_FALSE(Car(0)->collisionDetection()->isPathInFront);

    // On a road the answer is no, without a ray.
    Car(0)->_isSplineFollow = true;
    EXPECT_FALSE(Car(0)->isPathClear());
}

TEST_F(CarControllerTest, TheEndOfARoadOnACarOnlyLevelDisablesTheCarWithoutPassengerBehaviour) {
    CarController* car = Lone();
    Object::Destroy(Object::Find("Level/Exit"));
    Step();
    SwipeOut(car);
    StepSeconds(12);
    ASSERT_NE(Car(0), nullptr);
    EXPECT_TRUE(car->_isSplineCompleted);
    EXPECT_FALSE(car->enabled());
    EXPECT_FALSE(car->splineFollow()->cartRunning());
    EXPECT_FALSE(car->playerSlotMovement);
}

TEST_F(CarControllerTest, AHintShowsTheHighlightAndLogsTheCar) {
    CarController* car = Lone();
    car->DisplayHint();
    EXPECT_TRUE(car->Highlight->activeSelf());
    EXPECT_EQ(log_.Count(" Display hint here Car_0"), 1);
    car->HideHint();
    EXPECT_FALSE(car->Highlight->activeSelf());
}

}  // namespace
}  // namespace jam::test
