// Grid level files are outside input: any bytes must give a level that passes the checks or a
// refusal with a reason; a loaded level must write and read back to the same board, and the
// boarding rules must settle its start.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/grid/GridLevel.h"
#include "game/grid/GridSim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jam::game::grid;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    GridLevelResult r = ParseGridLevel(text);
    if (!r.level) {
        if (r.error.empty()) std::abort();
        return 0;
    }
    if (!CheckGridLevel(*r.level).empty()) std::abort();
    GridLevelResult back = ParseGridLevel(SerializeGridLevel(*r.level));
    if (!back.level || GridSim::FromLevel(*back.level).Key() != GridSim::FromLevel(*r.level).Key())
        std::abort();
    GridSim s = GridSim::FromLevel(*r.level);
    if (s.seated() + static_cast<int>(s.line.size()) != r.level->SeatNodes()) std::abort();
    return 0;
}
