/*
 * Decodes PNG or JPEG bytes into an RGBA picture, and registers that function as the decoder for
 * pictures.
 */
#include "platform/backend/portable/StbPictureDecoder.h"

#include <cstring>
#include <limits>

#include "platform/render/PictureDecoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace jam {

namespace {

bool Decode(std::string_view bytes, PictureFormat, Picture& out, std::string& why) {
    // stb_image takes the length as an int, which a larger size would not fit.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        why = "the picture's file is too large";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels only receives the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        why = std::string("the picture does not decode: ") + stbi_failure_reason();
        return false;
    }
    // Reached only on success, so a failed decode leaves the earlier picture in out untouched.
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    ++out.version;
    return true;
}

}  // namespace

void InstallStbPictureDecoder() {
    SetPictureDecoder(&Decode);
}

}  // namespace jam
