#pragma once
#include "platform/core/Engine.h"

namespace jam {

// The running application: how the game asks to end. Quit saves the prefs at once, through
// every service's SaveNow (so nothing is lost even if the platform kills the process on the
// way out), and the frame loop stops after the frame in which it was called; the app then
// shuts down and exits with the code given. On a phone the port ends the activity instead
// (docs/PORTING.md).
class Application : public EngineService {
public:
    static void Quit(int exitCode = 0);
    // Whether the current engine was asked to quit, and with which code.
    static bool QuitRequested();
    static int ExitCode();

private:
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace jam
