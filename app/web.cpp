// The game in a browser page (the web preset): the desktop's start, through the web backend.
#include "platform/backend/web/WebApp.h"
#include "platform/core/AppIdentity.h"
#include "shell/Game.h"

int main() {
    jam::AppIdentity::Set(jam::shell::Identity());
    jam::WebApp::Run([](jam::Engine& engine) {
        jam::shell::RegisterGame(engine);
        engine.scenes().LoadScene(jam::shell::StartScene());
    });
    return 0;
}
