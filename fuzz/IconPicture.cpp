/*
 * Installs the SDL picture decoder on the first input, then checks each input through
 * FuzzPictureDecoder.
 */
#include "PictureFuzz.h"
#include "platform/backend/SdlPictureDecoder.h"

// The desktop's decoder (SDL_image).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = (jam::InstallSdlPictureDecoder(), true);
    (void)installed;
    return FuzzPictureDecoder(data, size);
}
