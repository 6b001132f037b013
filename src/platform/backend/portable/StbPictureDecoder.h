#pragma once

namespace jam {

// Decodes PNG and JPEG pictures from outside with a small library compiled into the game
// (stb_image), for a platform without the desktop's image library. Installed by the web
// backend when it attaches.
void InstallStbPictureDecoder();

}  // namespace jam
