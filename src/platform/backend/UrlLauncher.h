#pragma once
#include <string>

namespace jam {

// Opens an already checked URL in the desktop's browser: xdg-open with the URL as its one
// argument (an argument vector, never a shell), detached so it never lingers as a zombie. A
// failure to start it is logged as "OpenURL failed: …". The window backend installs this as
// Device's URL opener; headless runs only record the URL.
void OpenUrlInBrowser(const std::string& url);

}  // namespace jam
