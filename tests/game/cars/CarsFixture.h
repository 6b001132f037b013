#pragma once
#include <string>
#include <vector>

#include "game/board/LevelFlowLink.h"
#include "game/cars/CarBodies.h"
#include "game/cars/CarController.h"
#include "game/cars/CarsBoard.h"
#include "game/cars/CarsLevel.h"
#include "game/cars/CarsLevelBuilder.h"
#include "game/levels/LevelPlayground.h"
#include "harness/Harness.h"
#include "platform/render/Camera.h"

namespace jam::test {

using game::cars::CarController;
using game::cars::CarsLevel;
using Heading = CarsLevel::Heading;

// A spline-car level built from a small description and played through real pointer input.
class CarsTest : public EngineTest {
protected:
    // The road that runs round the whole lot clockwise from its top-left corner and leaves it
    // upwards there, with every ring cell an entry.
    static CarsLevel::Road Loop(int columns, int rows, float up = 3) {
        CarsLevel::Road r;
        for (int x = -1; x <= columns; ++x) r.waypoints.push_back({float(x), float(rows)});
        for (int z = rows - 1; z >= -1; --z) r.waypoints.push_back({float(columns), float(z)});
        for (int x = columns - 1; x >= -1; --x) r.waypoints.push_back({float(x), -1});
        for (int z = 0; z <= rows; ++z) r.waypoints.push_back({-1, float(z)});
        r.waypoints.push_back({-1, rows + up});
        r.entries = {{{-1, rows}, {columns, rows}},
                     {{columns, -1}, {columns, rows - 1}},
                     {{-1, -1}, {columns - 1, -1}},
                     {{-1, 0}, {-1, rows - 1}}};
        return r;
    }
    // Up the right side, along the top to the left and out at the top-left corner; every
    // other ring cell is a wall.
    static CarsLevel::Road Three(int columns, int rows, float up = 3) {
        CarsLevel::Road r;
        for (int z = -1; z <= rows; ++z) r.waypoints.push_back({float(columns), float(z)});
        for (int x = columns - 1; x >= -1; --x) r.waypoints.push_back({float(x), float(rows)});
        r.waypoints.push_back({-1, rows + up});
        r.entries = {{{columns, -1}, {columns, rows - 1}}, {{-1, rows}, {columns, rows}}};
        return r;
    }
    static CarsLevel Lot(int columns, int rows, std::vector<CarsLevel::Car> cars) {
        CarsLevel l;
        l.columns = columns;
        l.rows = rows;
        l.cars = std::move(cars);
        l.roads = {Loop(columns, rows)};
        l.exit = {-1, rows + 3.f};
        return l;
    }
    static CarsLevel::Car C(int x, int z, Heading h, int length = 2,
                            game::board::ObjectColor color = game::board::ObjectColor::Red) {
        return {{x, z}, h, length, color};
    }

    Object* Open(const CarsLevel& level) {
        EXPECT_EQ(game::cars::CheckCarsLevel(level), "");
        game::LevelPlayground::EnsureCamera();
        engine().BeginBuild();
        Object* root = game::cars::CarsLevelBuilder::Build(level, "Level");
        engine().EndBuild();
        Step();
        return root;
    }
    CarController* Car(int i) {
        auto* b = game::cars::CarsBoard::Instance.get();
        return b && i < static_cast<int>(b->cars.size()) ? b->cars[i].get() : nullptr;
    }
    Vec2 ScreenOf(Vec3 world) { return Camera::main->WorldToScreenPoint(world); }
    Vec2 ScreenOf(CarController* c) { return ScreenOf(c->transform().position()); }
    // Press on the car, drag by `pixels` in a few steps; release unless hold is set.
    void Swipe(CarController* c, Vec2 pixels, bool hold = false) {
        Vec2 p = ScreenOf(c);
        Press(p);
        for (int i = 1; i <= 4; ++i) MoveTo(p + pixels * (i / 4.f));
        if (!hold) Release(p + pixels);
    }
    // A swipe along the car's own axis, ahead or back.
    void SwipeOut(CarController* c, bool forward = true) {
        Vec3 at = c->transform().position();
        Vec2 d = ScreenOf(at + c->Forward() * (forward ? 10.f : -10.f)) - ScreenOf(at);
        Swipe(c, d * (80.f / d.Length()));
    }
    game::board::LevelFlowLink& Flow() { return game::board::GetLevelFlow(); }
    // Steps for this long, or until done() answers yes, watching every frame for two car bodies
    // that overlap or a car on its road over a wall or cone: the first such fault, or empty.
    template <class Done>
    std::string StepWatching(double seconds, Done done) {
        std::string fault;
        for (double t = 0; t < seconds && !done(); t += kDt) {
            Step();
            if (!fault.empty()) continue;
            if (auto o = game::cars::OverlappingCarBodies(); !o.empty())
                fault = o[0].Words();
            else if (auto w = game::cars::RoadCarsOverObstacles(); !w.empty())
                fault = w[0].Words();
        }
        return fault;
    }
    // Steps until pred() holds, at most this long; whether it came to hold.
    template <class Pred>
    bool StepUntil(Pred pred, double seconds = 10) {
        for (double t = 0; t < seconds; t += kDt) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    std::string StepWatching(double seconds) {
        return StepWatching(seconds, [] { return false; });
    }
};

}  // namespace jam::test
