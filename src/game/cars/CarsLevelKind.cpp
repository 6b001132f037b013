// The spline-car boards as level kinds: files with "kind": "cars" (car-only levels) and
// "kind": "queue" (the cars feed a queue of vehicles).
#include <cstdio>

#include "game/cars/CJLevelHolder.h"
#include "game/cars/CarBodies.h"
#include "game/cars/CarsBot.h"
#include "game/cars/CarsLevelBuilder.h"
#include "game/cars/CarsPictures.h"
#include "game/cars/CarsPlayer.h"
#include "game/cars/CarsRules.h"
#include "game/cars/LevelHolder.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Object.h"

namespace jam::game {

namespace {

using cars::CarsLevel;
using cars::CJLevelHolder;

LevelKind CarsKind(const char* name, CarsLevel::Kind want) {
    LevelKind k;
    k.name = name;
    auto parse = [want](std::string_view text) {
        cars::CarsLevelResult r = cars::ParseCarsLevel(text);
        if (r.level && r.level->kind != want) {
            r.error = "the file's kind does not match its board";
            r.level.reset();
        }
        return r;
    };
    SetFileOperations(k, parse, [](const CarsLevel& level, const std::string& n, Object* parent) {
        return cars::CarsLevelBuilder::Build(level, n, parent);
    });
    k.prove = [parse](std::string_view text) {
        LevelProof p;
        auto r = parse(text);
        if (!r.level) {
            p.detail = r.error;
            return p;
        }
        cars::CarsProof proof = cars::ProveCars(cars::CarsSim::FromLevel(*r.level));
        FillFromSearch(p, proof);
        if (p.winnable) {
            char words[96];
            std::snprintf(words, sizeof words, "cars %3zu  vehicles %2zu", r.level->cars.size(),
                          r.level->vehicles.size());
            p.detail = words;
        }
        return p;
    };
    k.addBot = [](Object& host) -> LevelBot* { return host.AddComponent<cars::CarsBot>(); };
    k.registerAssets = [] { cars::CarsPictures::RegisterAll(); };
    k.player = [parse](std::string_view text) -> LevelPlayer {
        auto r = parse(text);
        return r.level ? cars::CarsPlayer(*r.level) : LevelPlayer{};
    };
    // No two car bodies overlap on any frame of play, and no car on its road runs over a wall
    // or a cone.
    k.frameFault = [] {
        auto overlaps = cars::OverlappingCarBodies();
        if (!overlaps.empty()) return overlaps[0].Words();
        auto over = cars::RoadCarsOverObstacles();
        return over.empty() ? std::string() : over[0].Words();
    };
    return k;
}

}  // namespace

void RegisterCarsLevelKinds() {
    LevelKind carsOnly = CarsKind("cars", CarsLevel::Kind::Cars);
    carsOnly.inPlay = [] {
        auto* h = cars::LevelHolder::Instance.get();
        return h && !h->isGameCompleted;
    };
    // Swiping a car out takes a glance; the lot's cars drive off quickly.
    carsOnly.casualPlayer.thinkSeconds = 1.0;
    carsOnly.casualPlayer.slip = 0.08;
    carsOnly.pace = {1.0, 1.7, 2.5};
    carsOnly.help = {3, "SWIPE THE CARS",
                     "Swipe a car forward or back. With nothing in its way it reaches the road and "
                     "leaves; empty the lot to win.",
                     LevelHelp::Picture::CarOut};
    RegisterLevelKind(std::move(carsOnly));
    LevelKind queue = CarsKind("queue", CarsLevel::Kind::Queue);
    queue.inPlay = [] {
        auto* h = CJLevelHolder::Instance.get();
        return h && !h->LevelDidCompleteInvoked;
    };
    // Which car the vehicle wants next takes a little longer to see.
    queue.casualPlayer.thinkSeconds = 1.4;
    queue.casualPlayer.slip = 0.06;
    queue.pace = {2.0, 3.5, 3.0};
    queue.help = {1, "CLEAR THE JAM",
                  "Swipe a car along its length: it drives out and takes a seat in the vehicle of "
                  "its colour, or waits in the parking row.",
                  LevelHelp::Picture::CarToVehicle};
    RegisterLevelKind(std::move(queue));
}

}  // namespace jam::game
