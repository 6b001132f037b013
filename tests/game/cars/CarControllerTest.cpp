#include "game/cars/CarManager.h"
#include "game/cars/CarsFixture.h"
#include "game/cars/CollisionDetection.h"
#include "game/cars/Obstacle.h"
#include "game/cars/SplineTrigger.h"
#include "platform/core/Object.h"

using jam::game::cars::CarManager;

namespace jam::test {
namespace {

class CarControllerTest : public CarsTest {
protected:
    // A car on its own in the middle of a 4 x 3 lot, facing east: free both ways.
    CarController* Lone() {
        Open(Lot(4, 3, {C(1, 1, Heading::East)}));
        return Car(0);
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

// A finger that lands beside a parked car, off its body but in its bay, picks that car and no
// neighbour; two cars side by side never share a tap.
TEST_F(CarControllerTest, APressBesideAParkedCarInItsBayPicksIt) {
    for (float side : {-1.f, 1.f}) {
        Open(Lot(4, 3, {C(1, 0, Heading::East), C(1, 1, Heading::East)}));
        CarController* low = Car(0);
        CarController* high = Car(1);
        ASSERT_LT(low->BodyWidth() * 0.5f, 4.4f);
        // 4.4 units off its axis towards the other car: outside its body, inside its cell.
        CarController* picked = side < 0 ? low : high;
        const Vec3 at = picked->transform().position() + Vec3{0, 0, -side * 4.4f};
        const Vec2 p = ScreenOf(at);
        Press(p);
        EXPECT_EQ(CarManager::Instance->currentSwipeCar.get(), picked) << side;
        for (int i = 1; i <= 4; ++i) MoveTo(p + Vec2{20.f * i, 0});
        Release(p + Vec2{80, 0});
        EXPECT_TRUE(picked->isMove) << side;
        EXPECT_FALSE((side < 0 ? high : low)->isMove) << side;
        Restart();
    }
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

// The launcher drives a cell and meets the car across its lane: it stops at the touch, the
// car it hit shakes and scowls, and it goes back into its own bay, upright, and calms down;
// the angry face goes away again. No two bodies overlap on any frame.
TEST_F(CarControllerTest, ABumpedCarGoesBackIntoItsBayAndTheCarItHitScowlsAWhile) {
    Open(Lot(5, 3, {C(0, 1, Heading::East), C(3, 0, Heading::North)}));
    CarController* launcher = Car(0);
    CarController* parked = Car(1);
    const Vec3 bay = launcher->transform().position();
    SwipeOut(launcher);
    float maxTilt = 0;
    std::string fault = StepWatching(0.6, [&] {
        Vec3 e = parked->transform().localEulerAngles();
        maxTilt = std::max(maxTilt, std::min(e.z, 360 - e.z) + std::min(e.x, 360 - e.x));
        return false;
    });
    EXPECT_EQ(fault, "");
    EXPECT_GT(maxTilt, 1.f) << "the car it hit shook";
    ASSERT_TRUE(parked->Emote->gameObject().activeSelf());
    EXPECT_EQ(parked->Emote->pictureName.rfind("Cars/Angry_", 0), 0u);
    EXPECT_FALSE(parked->isMove);
    EXPECT_EQ(log_.Count("Handle Collide 3"), 1);
    // Back in its bay, not across its neighbours' lanes, and calm.
    EXPECT_NEAR(Vec3::Distance(launcher->transform().position(), bay), 0, 1e-3);
    StepSeconds(0.3);
    Vec3 e = launcher->transform().eulerAngles();
    EXPECT_NEAR(std::min(e.x, 360 - e.x) + std::min(e.z, 360 - e.z), 0, 1e-2);
    EXPECT_FALSE(launcher->isActive);
    EXPECT_FALSE(launcher->isSwipe);
    StepSeconds(1.2);
    EXPECT_FALSE(parked->Emote->gameObject().activeSelf()) << "faces go away";
}

// Swiped again as soon as it is back in its bay, a car that bumped stays a launched car while
// it drives out: the calm-down of the first bump does not catch it on its way.
TEST_F(CarControllerTest, ACarLaunchedAgainRightAfterABumpStaysLaunched) {
    Open(Lot(5, 3, {C(1, 1, Heading::East), C(4, 0, Heading::North)}));
    CarController* car = Car(0);
    SwipeOut(car);
    using std::string_view;
    ASSERT_TRUE(StepUntil([&] { return string_view(car->Doing()) == "backing off"; }));
    ASSERT_TRUE(StepUntil([&] { return string_view(car->Doing()) == "parked"; }));
    ASSERT_TRUE(car->isActive) << "still within the calm-down of its bump";
    SwipeOut(car, false);
    bool stayed = true;
    EXPECT_EQ(StepWatching(1,
                           [&] {
                               if (car->isMove && !car->isActive) stayed = false;
                               return car->_isSplineFollow;
                           }),
              "");
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(car->_isSplineFollow);
}

// A car bumps and goes back into its bay while a second finger's car drives through the part
// of the bay it had left: it waits for that car to pass instead of backing into it.
TEST_F(CarControllerTest, ABumpedCarWaitsForACarPassingThroughItsBay) {
    // A reverses west along row 2 and bumps W; B leaves north up column 4, across A's bay.
    Open(Lot(5, 4, {C(3, 2, Heading::East), C(1, 2, Heading::North), C(4, 0, Heading::North)}));
    Ref<CarController> a(Car(0)), b(Car(2));
    const Vec3 bay = a->transform().position();
    auto pixels = [&](CarController* c, Vec3 way) {
        Vec2 d = ScreenOf(c->transform().position() + way) - ScreenOf(c);
        return d * (80.f / d.Length());
    };
    const Vec2 pa = ScreenOf(a.get()), pb = ScreenOf(b.get());
    const Vec2 da = pixels(a.get(), {-10, 0, 0}), db = pixels(b.get(), {0, 0, 10});
    Press(pb, 1);
    Press(pa, 0);
    MoveTo(pa + da, 0);  // A sets off
    Step(2);
    MoveTo(pb + db, 1);  // B follows once A is out of column 4
    Release(pa + da, 0);
    Release(pb + db, 1);
    EXPECT_EQ(StepWatching(3), "");
    EXPECT_EQ(log_.Count("Handle Collide 3"), 1) << "A bumped W, and only that";
    EXPECT_NEAR(Vec3::Distance(a->transform().position(), bay), 0, 1e-3) << "A is back in its bay";
    EXPECT_TRUE(!b || b->_isSplineFollow) << "B went on out";
}

// A car still shaking from being hit, swiped out at once, turns as it swings onto its road:
// the shake is over before it sets off (it used to hold the car's heading through the swing,
// so the car slid sideways along the swing and could cut across the car beside it).
TEST_F(CarControllerTest, ACarSwipedWhileItShakesTurnsAsItSwingsOntoItsRoad) {
    // L bumps P from the side; P leaves north at once, beside Q on the top row.
    Open(Lot(4, 3, {C(1, 1, Heading::North), C(2, 2, Heading::East), C(3, 1, Heading::West)}));
    Ref<CarController> p(Car(0));
    SwipeOut(Car(2));
    ASSERT_TRUE(StepUntil([&] { return log_.Count("Handle Collide 3") == 1; }, 1));
    SwipeOut(p.get());
    std::vector<float> headings;  // on each frame of its swing, eastwards from north
    EXPECT_EQ(StepWatching(1,
                           [&] {
                               if (p && p->splineFollow()->swinging()) {
                                   const Vec3 f = p->transform().forward();
                                   headings.push_back(std::atan2(f.x, f.z) * 57.29578f);
                               }
                               return !p || p->splineFollow()->cartRunning();
                           }),
              "");
    ASSERT_GE(headings.size(), 4u);
    for (size_t k = 1; k < headings.size(); ++k)
        EXPECT_GT(headings[k], headings[k - 1] + 1) << "it turns on every frame of its swing";
}

// A long car leaving between two others turns onto its road without sweeping over either.
TEST_F(CarControllerTest, ALongCarTurnsOntoItsRoadClearOfTheCarsBesideIt) {
    for (Heading leave : {Heading::North, Heading::South}) {
        // Out of the middle lane, forwards (north) and backwards (the car faces south).
        Heading faces = leave == Heading::North ? Heading::North : Heading::South;
        int back = faces == Heading::North ? 0 : 2;
        Open(Lot(3, 3, {C(1, back, faces, 3), C(0, 1, Heading::North), C(2, 0, Heading::North)}));
        Ref<CarController> leaving(Car(0));
        SwipeOut(Car(0), leave == Heading::North);
        EXPECT_EQ(
            StepWatching(1.5, [&] { return leaving && leaving->splineFollow()->cartRunning(); }),
            "");
        ASSERT_TRUE(leaving);
        EXPECT_TRUE(leaving->splineFollow()->cartRunning()) << "it reached its road";
        // On the road it faces the way the road runs, whichever end led it out.
        const Vec3 along = leaving->splineFollow()->spline()->TangentAtDistance(
            leaving->splineFollow()->cartDistance());
        EXPECT_GT(Vec3::Dot(leaving->Forward(), along), 0.9f);
        EXPECT_FALSE(Car(1)->Emote->gameObject().activeSelf());
        EXPECT_EQ(log_.Count("Handle Collide 3"), 0);
        Restart();
    }
}

// A car on a road never drives into a car joining the road just ahead of it: it waits until
// that car has gone on, then goes on at cart speed 39. (The road is slow, so the joining car
// is surely swinging onto it when the road car comes by.)
TEST_F(CarControllerTest, ACarOnItsRoadWaitsForACarJoiningJustAheadOfIt) {
    CarsLevel l = Lot(6, 3, {C(0, 1, Heading::North), C(4, 1, Heading::North)});
    l.roads[0].speed = 20;
    Open(l);
    Ref<CarController> behind(Car(0));
    const float lane = Car(1)->transform().position().x;
    SwipeOut(Car(0));
    ASSERT_TRUE(StepUntil([&] { return behind->transform().position().x + 8.5f >= lane - 8; }));
    SwipeOut(Car(1));
    float slowest = 1e9f, fastest = 0;
    EXPECT_EQ(StepWatching(4,
                           [&] {
                               if (behind && behind->splineFollow()->cartRunning()) {
                                   slowest = std::min(slowest, behind->splineFollow()->cartSpeed());
                                   fastest = std::max(fastest, behind->splineFollow()->cartSpeed());
                               }
                               return !behind;
                           }),
              "");
    EXPECT_GE(log_.Count("Pauing Spline AnimationCar_0"), 1);
    EXPECT_EQ(slowest, 0);
    EXPECT_EQ(log_.Count("Pauing Spline AnimationCar_1"), 0);
    EXPECT_TRUE(log_.Contains("Resuming Spline AnimationCar_0"));
    EXPECT_EQ(fastest, 39) << "after its wait it goes on at 39";
}

// A car swiped out while a long car passes on the road in front of it waits at the lot's edge,
// in nobody's way, until the passing car is by, then joins behind it; the passing car never
// waits for it.
TEST_F(CarControllerTest, ACarLeavingTheLotWaitsForTheCarPassingInFront) {
    CarsLevel l = Lot(6, 3, {C(0, 0, Heading::North, 3), C(3, 1, Heading::North)});
    l.roads[0].speed = 20;
    Open(l);
    Ref<CarController> passing(Car(0));
    Ref<CarController> leaving(Car(1));
    const float lane = Car(1)->transform().position().x;
    const float lotTop = 15;
    SwipeOut(Car(0));
    ASSERT_TRUE(StepUntil([&] { return passing->transform().position().x >= lane - 2; }));
    SwipeOut(Car(1));
    // The passing car's tail when the leaving car first comes out over the lot's edge.
    float passedBy = -1e9f;
    auto body = [](CarController* c) {
        return c->BodyAt(c->transform().position(), c->transform().rotation());
    };
    EXPECT_EQ(StepWatching(4,
                           [&] {
                               if (passedBy < -1e8f && leaving && passing &&
                                   body(leaving.get()).hi.z > lotTop + 0.01f)
                                   passedBy = body(passing.get()).lo.x;
                               return leaving && leaving->splineFollow()->cartRunning();
                           }),
              "");
    EXPECT_TRUE(leaving && leaving->splineFollow()->cartRunning()) << "it joined in the end";
    EXPECT_GT(passedBy, lane + 3.5f) << "it came out only once the passing car was by";
    EXPECT_EQ(log_.Count("Pauing Spline AnimationCar_0"), 0);
    EXPECT_EQ(log_.Count("Handle Collide 3"), 0);
}

// On a road with walls along the lot (no road below or left), a car leaves round the corner by
// the wall without bumping it: no crash, no wobble, its body never over a wall.
TEST_F(CarControllerTest, ACarOnItsRoadNeverBumpsAWall) {
    CarsLevel l = Lot(4, 4, {C(0, 1, Heading::North, 3), C(1, 2, Heading::North)});
    l.roads = {Three(4, 4)};
    Open(l);
    Ref<CarController> car(Car(0));
    SwipeOut(Car(0));
    EXPECT_EQ(StepWatching(6, [&] { return !car; }), "");
    EXPECT_FALSE(car) << "it left by the exit";
    EXPECT_EQ(log_.Count(" Obstacle Hit "), 0);
}

// Launching starts the car's engine sound; a bump stops it.
TEST_F(CarControllerTest, TheEngineSoundsWhileTheCarDrives) {
    Open(Lot(5, 3, {C(0, 1, Heading::East), C(3, 0, Heading::North)}));
    CarController* car = Car(0);
    ASSERT_TRUE(car->carDriveSound);
    EXPECT_FALSE(car->carDriveSound->isPlaying());
    SwipeOut(car);
    EXPECT_TRUE(car->carDriveSound->isPlaying());
    ASSERT_TRUE(StepUntil([&] { return !car->isMove; }));
    EXPECT_FALSE(car->carDriveSound->isPlaying());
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

}  // namespace
}  // namespace jam::test
