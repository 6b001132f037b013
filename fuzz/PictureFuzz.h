#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/PictureDecoder.h"

// Any bytes may come back from an icon address. Decoding must never crash or allocate past the
// size limits, and a picture it accepts is whole: its pixels match its stated size. Each
// picture decoder the backends install is fuzzed through this one check.
inline int FuzzPictureDecoder(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    jam::Picture p;
    std::string why;
    const jam::PictureLimits limits{64, 64};
    if (jam::DecodePicture(bytes, limits, p, why)) {
        if (p.width < 1 || p.height < 1 || p.width > limits.maxWidth ||
            p.height > limits.maxHeight ||
            p.rgba.size() != static_cast<size_t>(p.width) * p.height * 4)
            __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();
    }
    return 0;
}
