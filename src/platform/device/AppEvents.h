#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Engine.h"

namespace jam {

// The application going to the background (window lost focus, app hidden) and coming back.
// The backend reports changes; the ad layer listens. Repeated reports of the same state are
// dropped, so each listener sees strict alternation.
class AppEvents : public EngineService {
public:
    CallbackList onForeground;
    CallbackList onBackground;

    bool inForeground() const { return inForeground_; }
    void SetForeground(bool foreground) {
        if (foreground == inForeground_) return;
        inForeground_ = foreground;
        (foreground ? onForeground : onBackground).Invoke();
    }

private:
    bool inForeground_ = true;
};

inline AppEvents& GetAppEvents() {
    return Engine::Current().Service<AppEvents>();
}

}  // namespace jam
