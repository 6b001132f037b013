/*
 * Decodes PNG or JPEG bytes into RGBA pixels with SDL_image and registers that function as the
 * picture decoder. A failure returns false with the reason in `why` and leaves `out` untouched.
 */
#include "platform/backend/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/render/PictureDecoder.h"

namespace jam {

namespace {

bool Decode(std::string_view bytes, PictureFormat format, Picture& out, std::string& why) {
    // Reads the caller's bytes in place. The 1 passed to the load below makes it close this
    // stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        why = SDL_GetError();
        return false;
    }
    // The type comes from the checked header: no other decoder of the library sees the data.
    SDL_Surface* raw = IMG_LoadTyped_RW(rw, 1, format == PictureFormat::Png ? "PNG" : "JPG");
    if (!raw) {
        why = std::string("the picture does not decode: ") + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        why = std::string("the picture does not convert: ") + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row, since a surface's pitch may be larger than w * 4 while `out.rgba` has no
    // padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &out.rgba[static_cast<size_t>(y) * rgba->w * 4],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // The presenter compares this number to notice that its texture is out of date.
    ++out.version;
    return true;
}

}  // namespace

void InstallSdlPictureDecoder() {
    SetPictureDecoder(&Decode);
}

}  // namespace jam
