#include "game/flow/LevelProgressBar.h"

#include <cmath>

#include "game/flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace jam::game::flow {

void LevelProgressBar::Awake() {
    jam::RegisterFirstInstance(Instance, this);
}

void LevelProgressBar::Start() {
    auto* gm = Managers::GameManager::Instance.get();
    if (!gm) {
        jam::Log::Warning("LevelProgressBar: no level flow in the scene; level numbers not shown");
        return;
    }
    // The level played, which a level picked again from the list makes lower than the one
    // reached.
    const int n = gm->PlayingLevel();
    if (auto* t = currentLevelText.get()) t->text = "LVL " + std::to_string(n + 1);
    if (auto* t = previousLevelText.get()) t->text = std::to_string(n + 1);
    if (auto* t = nextLevelText.get()) t->text = std::to_string(n + 2);
}

void LevelProgressBar::UpdateLevelProgress(int objectsFinished, int totalObjects) {
    if (auto* t = objectsFinishedDisplay.get()) t->text = std::to_string(objectsFinished);
    if (auto* t = objectsTotalDisplay.get()) t->text = std::to_string(totalObjects);
    // A board with no objects has nothing to show progress on; the bar stays where it is.
    if (totalObjects == 0) return;
    // The casts avoid integer division: 3 of 4 gives 0.75, not 0.
    UpdateLevelProgress(static_cast<float>(objectsFinished) / static_cast<float>(totalObjects));
}

void LevelProgressBar::UpdateLevelProgress(float progress) {
    // A NaN or infinite target would spoil the duration and the slider value, so the current glide
    // is kept.
    if (!std::isfinite(progress)) return;
    auto* slider = LevelProgress.get();
    // Starting from the slider's present value lets a new target arrive mid-glide without a jump.
    from_ = slider ? slider->value() : to_;
    to_ = progress;
    // Time follows distance: from 0.2 to 0.7 at speed 1.0 takes 0.5 seconds.
    duration_ = std::fabs(to_ - from_) / kSpeed;
    elapsed_ = 0;
    moving_ = true;
}

void LevelProgressBar::Update() {
    if (!moving_) return;
    elapsed_ += jam::Time::deltaTime();
    // A zero duration, when the bar is already at its target, counts as finished and avoids
    // dividing by zero.
    const float t = duration_ > 0 ? std::min(1.f, elapsed_ / duration_) : 1.f;
    // Fast at first, then slowing: at t = 0.5 this is 0.75, so a glide from 0.2 to 0.7 stands at
    // 0.575.
    const float eased = 1 - (1 - t) * (1 - t);  // out-quad, the project's default ease
    // The last step sets the target itself, so rounding leaves no offset.
    if (auto* slider = LevelProgress.get())
        slider->SetValue(t >= 1 ? to_ : from_ + (to_ - from_) * eased);
    if (t >= 1) moving_ = false;
}

}  // namespace jam::game::flow
