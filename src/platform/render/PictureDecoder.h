#pragma once
#include <string>
#include <string_view>

#include "platform/core/Picture.h"

namespace jam {

// A picture from outside (a downloaded icon) may not be larger than this on either side.
struct PictureLimits {
    int maxWidth = 1024;
    int maxHeight = 1024;
};

enum class PictureFormat { Unknown, Png, Jpeg };

// Reads the format and size from a PNG or JPEG header without decoding it; false for anything
// else or a header that is cut short.
bool PeekPictureSize(std::string_view bytes, PictureFormat& format, int& width, int& height);

// Decodes a PNG or JPEG picture into RGBA. The size is checked from the header before any
// pixel is decoded, so a small file cannot claim a huge picture. False, with the reason, for
// other formats, oversize pictures, broken data, or when no decoder is installed.
bool DecodePicture(std::string_view bytes, const PictureLimits& limits, Picture& out,
                   std::string& why);

// The backend installs the decoder (the platform's image library); it is only called with a
// header that passed the checks.
using PictureDecodeFn = bool (*)(std::string_view bytes, PictureFormat format, Picture& out,
                                 std::string& why);
void SetPictureDecoder(PictureDecodeFn decode);

}  // namespace jam
