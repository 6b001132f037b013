/*
 * Stops the countdown of a time-based level for a set time and shows the freeze objects meanwhile.
 * A free press and a finished video both lead to FreezeTime, which hands the duration to
 * TimeManager. The frozen flag and the seconds left live there, so Update, CanApply and
 * Unavailable read them afresh and this class keeps no copy. FreezeDidFinished has to be called at
 * the end to switch the objects off.
 */
#include "game/boosters/FreezeTimePowerManager.h"

#include <algorithm>
#include <cmath>

#include "game/flow/TimeManager.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Log.h"

using jam::game::flow::LevelType;
using jam::game::flow::TimeManager;

namespace jam::game::boosters {

FreezeTimePowerManager::FreezeTimePowerManager() : Booster(jam::meta::keys::FreeFreezeTime, 5) {}

void FreezeTimePowerManager::Awake() {
    Booster::Awake();
    jam::RegisterFirstInstance(Instance, this);
}

void FreezeTimePowerManager::Update() {
    Booster::Update();
    auto* tm = TimeManager::Instance.get();
    // Seconds are rounded up and held at zero or above: 6.2 left reads FROZEN 7s, and 0s appears
    // only when nothing is left.
    if (auto* t = FreezeTimeLeft.get(); t && tm && tm->timeFreezed)
        t->text =
            "FROZEN " +
            std::to_string(static_cast<int>(std::ceil(std::max(0.f, tm->freezeTimeRemaining)))) +
            "s";
}

bool FreezeTimePowerManager::Applies() const {
    auto* tm = TimeManager::Instance.get();
    return tm && tm->levelType == LevelType::TimeBased;
}

bool FreezeTimePowerManager::CanApply() const {
    auto* tm = TimeManager::Instance.get();
    if (!tm || tm->levelType != LevelType::TimeBased || tm->timeFreezed) return false;
    // Only a running countdown: before the first move it has not started, and a freeze would
    // both spend a use and start it.
    auto* t = tm->timer.get();
    return t && !t->isTimedOut() && t->timer > 0;
}

void FreezeTimePowerManager::OnFreePress() {
    jam::Log::Info(" Move Performed ");
    FreezeTime();
    ConsumeFree();
    UpdateUI();
}

void FreezeTimePowerManager::FreezeTimeWatchVideoDidComplete() {
    jam::Log::Info(" Move Performed ");
    FreezeTime();
}

void FreezeTimePowerManager::FreezeTime() {
    auto* tm = TimeManager::Instance.get();
    // Leaves before the effects go on: without a TimeManager no countdown would run to end them.
    if (!tm) return;
    for (auto& fx : FreezeEffects)
        if (fx) fx->SetActive(true);
    tm->FreezeTimeForSeconds(freezeTimeInSeconds);
}

void FreezeTimePowerManager::FreezeDidFinished() {
    for (auto& fx : FreezeEffects)
        if (fx) fx->SetActive(false);
}

// Frozen already, or the countdown has not started (no move yet) or has run out.
std::string FreezeTimePowerManager::Unavailable() const {
    auto* tm = TimeManager::Instance.get();
    if (tm && tm->timeFreezed) return "FROZEN";
    auto* t = tm ? tm->timer.get() : nullptr;
    // A missing manager or timer also ends up as NOT YET.
    return t && t->timer <= 0 ? "TIME UP" : "NOT YET";
}

}  // namespace jam::game::boosters
