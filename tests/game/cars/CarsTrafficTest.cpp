// Every shipped car-only and queue level played by its bot while a second finger swipes other
// cars at random, many seeds each: cars join the roads beside cars already on them, leave side
// by side, bump and go back into their bays past cars passing through, and jump into
// neighbouring seats at once. On no frame do two car bodies overlap or a road car run over a
// wall, every barrier is up when a car reaches its bar, and the traffic never locks: every
// level ends (won, or lost when the waiting area runs full) and no car stands still on its way
// out for long.
//
// Cost: 10 levels x 10 seeds x 10-70 s of game time, about 3 s of processor time in the release
// build (each frame of a level with its bot and the checks takes some 10 microseconds).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "game/board/LevelFlowLink.h"
#include "game/cars/CarBodies.h"
#include "game/cars/CarController.h"
#include "game/cars/CarsBoard.h"
#include "game/cars/CheckPointController.h"
#include "game/cars/PlayerSlotMovement.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayground.h"
#include "game/levels/LevelTemplates.h"
#include "harness/Harness.h"
#include "platform/core/Random.h"
#include "platform/device/Paths.h"
#include "platform/input/Input.h"
#include "platform/physics/Shape.h"
#include "platform/render/Camera.h"

namespace jam::test {
namespace {

using game::board::PlayerSlotMovementStat;
using game::cars::CarController;
using game::cars::CheckPointController;

std::string LevelText(int n) {
    std::ifstream in(Paths::ApplicationDataPath() + "/" + game::LevelFileName(n));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A car on its way out (driving, joining, on its road, crossing the yard) rather than at rest
// in the lot, on a waiting slot or in a seat.
bool OnItsWay(const CarController& c) {
    if (!c._isSplineFollow) return false;
    auto* p = c.playerSlotMovement.get();
    if (!c._isSplineCompleted || !p) return !c._isSplineCompleted;
    using S = PlayerSlotMovementStat;
    return p->playerSlotMovementStat != S::PlacedOnSlot &&
           p->playerSlotMovementStat != S::PlacedOnWaitingSlot &&
           p->playerSlotMovementStat != S::None;
}

// How far a barrier has swung up (0 shut, 90 open), and its bar across the road's asphalt.
float Lift(const CheckPointController* b) {
    const Vec3 e = b->pivotTransform->transform.localEulerAngles();
    return std::min(e.z, 360 - e.z);
}
Shape Bar(const CheckPointController* b) {
    const Transform& t = b->transform();
    const Vec3 f = t.forward();
    const float yaw = std::atan2(f.x, f.z);
    return Shape::Box(t.position(), {4.75f, 6, 0.5f}, std::cos(yaw), std::sin(yaw));
}

// The second finger: now and then (0.6 s apart on average) a swipe 80 pixels long in any
// direction, pressed on any car still in play.
class SecondFinger {
public:
    explicit SecondFinger(uint32_t seed) : rng_(seed), gap_(1 / 0.6) { next_ = gap_(rng_); }
    void Step(double now) {
        if (!steps_.empty()) {
            GetInput().PushPointer(steps_.front().first, 1, steps_.front().second);
            steps_.erase(steps_.begin());
            return;
        }
        if (now < next_) return;
        next_ = now + gap_(rng_);
        std::vector<CarController*> cars;
        for (auto& r : game::cars::CarsBoard::Instance->cars)
            if (auto* c = r.get(); c && c->enabled()) cars.push_back(c);
        if (cars.empty()) return;
        auto* c = cars[std::uniform_int_distribution<size_t>(0, cars.size() - 1)(rng_)];
        const Vec2 at = Camera::main->WorldToScreenPoint(c->transform().position());
        const float a = std::uniform_real_distribution<float>(0, 6.2831853f)(rng_);
        const Vec2 d{std::cos(a) * 80, std::sin(a) * 80};
        steps_.push_back({PointerEvent::Type::Down, at});
        for (int i = 1; i <= 4; ++i)
            steps_.push_back({PointerEvent::Type::Drag, at + d * (i / 4.f)});
        steps_.push_back({PointerEvent::Type::Up, at + d});
    }

private:
    std::mt19937 rng_;
    std::exponential_distribution<double> gap_;
    double next_ = 0;
    std::vector<std::pair<PointerEvent::Type, Vec2>> steps_;
};

class CarsTrafficTest : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(CarsTrafficTest, CarsNeverOverlapOrLockWhileASecondFingerSwipesOthers) {
    const int level = GetParam();
    game::RegisterBuiltInLevelKinds();
    const std::string text = LevelText(level);
    std::string error;
    const game::LevelKind* kind = game::KindOfLevel(text, error);
    ASSERT_TRUE(kind) << error;
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
        Restart();
        jam::Random::InitState(static_cast<uint32_t>(seed * 7919 + level));
        kind->registerAssets();
        ASSERT_TRUE(game::LevelPlayground::Open(text, "Level", &error)) << error;
        kind->addBot(*Object::Create("Bot"));
        Step();
        auto& flow = game::board::GetLevelFlow();
        SecondFinger finger(static_cast<uint32_t>(seed));
        std::map<const CarController*, std::pair<Vec3, double>> lastMove;
        std::set<std::pair<const CarController*, const CheckPointController*>> reached;
        std::string fault, stuck;
        const double limit = 600;
        double now = 0;
        for (; now < limit && flow.wins == 0 && flow.waitingFails == 0 &&
               flow.extraWaitingFails == 0 && fault.empty() && stuck.empty();
             now += kDt) {
            finger.Step(now);
            Step();
            const std::string at = " at " + std::to_string(now) + " s";
            if (std::string f = kind->frameFault(); !f.empty()) fault = f + at;
            for (auto& r : game::cars::CarsBoard::Instance->cars) {
                auto* c = r.get();
                if (!c) continue;
                const Vec3 p = c->transform().position();
                const Shape body = c->BodyAt(p, c->transform().rotation());
                if (c->_isSplineFollow && !c->_isSplineCompleted)
                    for (auto* b : Object::FindComponents<CheckPointController>())
                        if (ShapesOverlap(body, Bar(b)) && reached.insert({c, b}).second &&
                            Lift(b) < 80 && fault.empty())
                            fault = c->gameObject().name + " (" + c->Doing() + ") reached a bar " +
                                    std::to_string(static_cast<int>(Lift(b))) + " degrees up" + at;
                auto& [where, since] = lastMove[c];
                if (!OnItsWay(*c) || (p - where).Length() > 0.01f) {
                    where = p;
                    since = now;
                } else if (now - since > 20 && stuck.empty()) {
                    stuck =
                        c->gameObject().name + " (" + c->Doing() + ") has not moved for 20 s" + at;
                }
            }
        }
        EXPECT_EQ(fault, "");
        EXPECT_EQ(stuck, "");
        EXPECT_LT(now, limit) << "the level never ended";
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, CarsTrafficTest,
                         ::testing::Values(6, 7, 10, 11, 14, 15, 18, 19, 22, 23),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace jam::test
