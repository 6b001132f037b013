
#include <map>

#include "game/cars/CJLevelHolder.h"
#include "game/cars/CarBodies.h"
#include "game/cars/CarController.h"
#include "game/cars/LevelHolder.h"
#include "game/cars/PlayerSlotMovement.h"
#include "game/grid/PlayerController.h"
#include "game/grid/SALevelHolder.h"
#include "platform/core/Object.h"
#include "soak/BoardChecks.h"

namespace jam::soak {

namespace {

using jam::game::cars::CarController;
using jam::game::grid::PlayerController;

std::string Colours(const std::map<int, int>& m) {
    std::string s;
    for (auto [c, n] : m) s += (s.empty() ? "" : " ") + std::to_string(c) + "x" + std::to_string(n);
    return s;
}

// No two car bodies overlap, in the lot, on the roads, in the yard or in the vehicles, beyond a
// small tolerance: a tenth of a car's size (a brush as one car swings past another is let be).
class CarsApart : public Check {
public:
    static constexpr float kTolerance = 0.1f;

    CarsApart() : Check("car-bodies-apart") {}
    std::string After(const StepInfo&) override {
        if (!jam::game::cars::LevelHolder::Instance && !jam::game::cars::CJLevelHolder::Instance)
            return {};
        auto pairs = jam::game::cars::OverlappingCarBodies(kTolerance);
        return pairs.empty() ? std::string() : pairs.front().Words();
    }
};

// A car on its road (or turning onto it) never touches a wall or cone
// (`RoadCarsOverObstacles`, game/cars/CarBodies.h, which the level checker asks too).
class RoadsClear : public Check {
public:
    RoadsClear() : Check("car-road-clear") {}
    std::string After(const StepInfo&) override {
        if (!jam::game::cars::LevelHolder::Instance && !jam::game::cars::CJLevelHolder::Instance)
            return {};
        auto hits = jam::game::cars::RoadCarsOverObstacles();
        return hits.empty() ? std::string() : hits.front().Words();
    }
};

// Cars and passengers are conserved like goods: a car-only level's cars are in the lot, on the
// roads or counted as passed; a queue level's cars and a grid's passengers keep their number,
// colour by colour, wherever they are (lot, roads, waiting slots, seats, the line, the grid).
class PeopleConserved : public Check {
public:
    PeopleConserved() : Check("cars-and-passengers-conserved") {}
    std::string After(const StepInfo&) override {
        jam::Object* level = nullptr;
        if (auto* h = jam::game::cars::LevelHolder::Instance.get()) level = &h->gameObject();
        if (auto* h = jam::game::cars::CJLevelHolder::Instance.get()) level = &h->gameObject();
        if (auto* h = jam::game::grid::SALevelHolder::Instance.get()) level = &h->gameObject();
        if (!level || level_.get() != level) {
            level_ = level;
            has_ = false;
            doing_.clear();
            if (!level) return {};
        }
        now_.clear();
        for (CarController* c : jam::Object::FindComponents<CarController>()) {
            auto* m = c->playerSlotMovement.get();
            ++now_[m ? static_cast<int>(m->objectColor) : -1];
        }
        for (PlayerController* p : jam::Object::FindComponents<PlayerController>())
            ++now_[100 + static_cast<int>(p->ObjectColor)];
        if (jam::game::cars::LevelHolder::Instance) {
            // A car-only level's cars leave the board through the exit at their road's end:
            // one that vanishes from anywhere else is lost.
            std::string broke;
            for (auto& [car, doing] : doing_)
                if (!car.get() && broke.empty() && !Leaving(doing))
                    broke = "a car vanished from the board while " + doing;
            doing_.clear();
            for (CarController* c : jam::Object::FindComponents<CarController>())
                doing_.push_back({jam::Ref<CarController>(c), c->Doing()});
            return broke;
        }
        if (now_.empty()) return {};
        if (!has_) {
            start_ = now_;
            has_ = true;
            return {};
        }
        if (now_ == start_) return {};
        std::string s = "the level's cars and passengers (colour x count) " + Colours(now_) +
                        " differ from its start " + Colours(start_);
        start_ = now_;
        return s;
    }

private:
    static bool Leaving(const std::string& doing) {
        return doing == "on its road" || doing == "at its road's end" || doing == "driving" ||
               doing == "turning onto its road";
    }
    std::vector<std::pair<jam::Ref<CarController>, std::string>> doing_;
    jam::Ref<jam::Object> level_;
    bool has_ = false;
    std::map<int, int> start_, now_;
};

}  // namespace

void AddCarChecks(std::vector<std::unique_ptr<Check>>& out) {
    out.push_back(std::make_unique<CarsApart>());
    out.push_back(std::make_unique<RoadsClear>());
    out.push_back(std::make_unique<PeopleConserved>());
}

}  // namespace jam::soak
