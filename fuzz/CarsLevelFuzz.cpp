// Car and queue level files are outside input: any bytes must give a level that passes the
// checks or a refusal with a reason; a loaded level must write and read back to the same
// board, and the solver must answer it within its budget.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/cars/CarsLevel.h"
#include "game/cars/CarsRules.h"
#include "game/cars/CarsSim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jam::game::cars;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CarsLevelResult r = ParseCarsLevel(text);
    if (!r.level) {
        if (r.error.empty()) std::abort();
        return 0;
    }
    if (!CheckCarsLevel(*r.level).empty()) std::abort();
    CarsLevelResult back = ParseCarsLevel(SerializeCarsLevel(*r.level));
    if (!back.level || CarsSim::FromLevel(*back.level).Key() != CarsSim::FromLevel(*r.level).Key())
        std::abort();
    jam::game::search::Limits small;
    small.maxStates = 2000;
    auto plan = ProveCars(CarsSim::FromLevel(*r.level), small);
    if (plan.won() && plan.line.size() != r.level->cars.size()) std::abort();
    return 0;
}
