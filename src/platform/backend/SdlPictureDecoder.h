#pragma once

namespace jam {

// Decodes pictures from outside with the platform's image library (PNG and JPEG). The
// backends install it when they attach; tests and tools call it themselves.
void InstallSdlPictureDecoder();

}  // namespace jam
