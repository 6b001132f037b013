#include <cmath>

#include "game/look/ColorBlindMode.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "soak/LimitChecks.h"

namespace jam::soak {

namespace {

// A colour-blind symbol is drawn upright on every frame, however its piece turns: a plus never
// reads as a cross.
class Upright : public Check {
public:
    static constexpr float kTolerance = 2;  // degrees

    Upright() : Check("symbols-upright") {}
    std::string After(const StepInfo&) override {
        if (!jam::game::look::ColorBlindMode::On()) return {};
        for (auto* sym : jam::Object::FindComponents<jam::game::look::ColorSymbol>()) {
            auto* sprite = sym->sprite.get();
            if (!sprite || !sym->shown() || !sprite->enabled() ||
                !sprite->gameObject().activeInHierarchy())
                continue;
            // Screen right is +x and screen up is +z: the turned x axis gives the angle drawn.
            const jam::Vec3 r = sprite->transform().rotation() * jam::Vec3::Right();
            float a = std::fabs(std::atan2(-r.z, r.x)) * 180.f / 3.14159265f;
            if (a > kTolerance)
                return "the symbol on " +
                       (sym->gameObject().parent() ? sym->gameObject().parent()->name
                                                   : std::string("?")) +
                       " is turned " + std::to_string(static_cast<int>(std::lround(a))) +
                       " degrees from upright";
        }
        return {};
    }
};

}  // namespace

void AddLookChecks(std::vector<std::unique_ptr<Check>>& out) {
    out.push_back(std::make_unique<Upright>());
}

}  // namespace jam::soak
