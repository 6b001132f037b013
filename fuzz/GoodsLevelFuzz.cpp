// Level files are outside input: any bytes must give a level that passes the checks or a
// refusal with a reason, and a loaded level must write and read back to the same board.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/goods/GoodsLevel.h"

using jam::game::goods::CheckGoodsLevel;
using jam::game::goods::GoodsLevelResult;
using jam::game::goods::ParseGoodsLevel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    GoodsLevelResult r = ParseGoodsLevel(text);
    if (!r.level) {
        if (r.error.empty()) std::abort();
        return 0;
    }
    if (!CheckGoodsLevel(*r.level).empty()) std::abort();
    GoodsLevelResult back = ParseGoodsLevel(SerializeGoodsLevel(*r.level));
    if (!back.level || back.level->TotalGoods() != r.level->TotalGoods() ||
        back.level->vehicles.size() != r.level->vehicles.size())
        std::abort();
    return 0;
}
