#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace jam {

// An RGBA picture (8 bits a channel, rows top to bottom) made by the game or loaded from a file.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string name;
    uint64_t version = 0;  // bumped when the pixels change, so backends re-upload
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

}  // namespace jam
