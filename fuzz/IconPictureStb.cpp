#include "PictureFuzz.h"
#include "platform/backend/portable/StbPictureDecoder.h"

// The web build's decoder (stb_image), on the same seeds as the desktop's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = (jam::InstallStbPictureDecoder(), true);
    (void)installed;
    return FuzzPictureDecoder(data, size);
}
