/*
 * Hold and Release touch the global time scale only when the list of holders goes from empty to
 * one entry and back to empty.
 */
#include "ui/Pause.h"

#include <algorithm>

namespace jam::ui {

Pause& Pause::Self() {
    return Engine::Current().Service<Pause>();
}

void Pause::Hold(const void* holder, float pausedTimeScale) {
    Pause& p = Self();
    if (std::find(p.holders_.begin(), p.holders_.end(), holder) != p.holders_.end()) return;
    if (p.holders_.empty()) {
        p.found_ = Time::timeScale();
        // Takes the smaller of the two, so a game already slower than the pause is not sped up.
        // Later holders' scales are not looked at.
        Time::SetTimeScale(std::min(p.found_, pausedTimeScale));
    }
    p.holders_.push_back(holder);
}

void Pause::Release(const void* holder) {
    Pause& p = Self();
    auto it = std::find(p.holders_.begin(), p.holders_.end(), holder);
    if (it == p.holders_.end()) return;
    p.holders_.erase(it);
    if (p.holders_.empty()) Time::SetTimeScale(p.found_);
}

bool Pause::Held() {
    auto* engine = Engine::CurrentOrNull();
    auto* p = engine ? engine->FindService<Pause>() : nullptr;
    return p && !p->holders_.empty();
}

void Pause::Clear() {
    Pause& p = Self();
    p.holders_.clear();
    p.found_ = 1;
    Time::SetTimeScale(1);
}

}  // namespace jam::ui
