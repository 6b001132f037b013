/*
 * Keeps the quit request and its exit code in a service of the current engine, where the queries
 * read them; without an engine or that service they answer false and 0.
 */
#include "platform/device/Application.h"

#include "platform/core/Log.h"

namespace jam {

void Application::Quit(int exitCode) {
    Engine& engine = Engine::Current();
    auto& self = engine.Service<Application>();
    // Only the first request counts: after Quit(2), a later Quit(0) returns here and the code
    // stays 2.
    if (self.quit_) return;
    self.quit_ = true;
    self.exitCode_ = exitCode;
    if (!engine.SaveNow()) Log::Error("Application: prefs could not be saved before quitting");
    Log::Info("Application quits after this frame");
}

bool Application::QuitRequested() {
    auto* engine = Engine::CurrentOrNull();
    auto* self = engine ? engine->FindService<Application>() : nullptr;
    return self && self->quit_;
}

int Application::ExitCode() {
    auto* engine = Engine::CurrentOrNull();
    auto* self = engine ? engine->FindService<Application>() : nullptr;
    return self ? self->exitCode_ : 0;
}

}  // namespace jam
