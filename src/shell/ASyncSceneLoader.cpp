/*
 * Drives a scene load as a routine that polls one shared `async` operation. DemoSceneLoadAsync
 * resets the percentage, ends pauses, starts the black screen's fade-out and launches LoadRoutine,
 * which creates the operation and holds back its activation until the cover and the ad slot allow
 * it. Meanwhile Update reads the same operation to write the percentage, so the text has nothing
 * to follow before the operation exists.
 */
#include "shell/ASyncSceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/LoadingScreenAdvertisementManager.h"
#include "shell/SceneQuery.h"
#include "ui/Pause.h"

namespace jam::shell {

void ASyncSceneLoader::Start() {
    ReloadAdvertisementManager();
}

void ASyncSceneLoader::ReloadAdvertisementManager() {
    AdvertisementManager = FindInActiveScene<LoadingScreenAdvertisementManager>();
}

float ASyncSceneLoader::GetLoadingProgress() const {
    return async ? async->progress : 0.f;
}

// A missing manager is looked up again on each call and, if still absent, counts as done, so a
// scene without one is not held up.
bool ASyncSceneLoader::IsDoneWithAdvertisement() {
    if (!AdvertisementManager) ReloadAdvertisementManager();
    auto* ad = AdvertisementManager.get();
    return !ad || ad->IsDone();
}

void ASyncSceneLoader::DemoSceneLoadAsync(const std::string& scene) {
    if (auto* t = LoadingPercentage.get()) t->text = "0";
    // A paused or slowed scene may have left the clock stopped: every pause ends here.
    jam::ui::Pause::Clear();
    if (auto* f = BlackGui.get()) f->FadeOut();
    StartRoutine(LoadRoutine(scene));
}

void ASyncSceneLoader::ShowProgress(float progress) {
    if (auto* s = LoadingBarDisplay.get()) s->SetValueWithoutNotify(progress);
    if (auto* s = LoadingBarDisplayAlternative.get()) s->SetValueWithoutNotify(progress);
}

// `scene` is taken by value because the coroutine outlives the call that starts it: after the
// first wait, a reference to the caller's string could dangle.
jam::Routine ASyncSceneLoader::LoadRoutine(std::string scene) {
    co_await jam::WaitSeconds(LoadingStartDelay);
    async = jam::Engine::Current().scenes().LoadSceneAsync(scene);
    if (!async) co_return;  // refused and logged by the scene manager
    async->allowSceneActivation = false;
    while (!async->isDone) {
        ShowProgress(async->progress);
        // At progress 0.4 only the bars move. At 0.6 with the cover at alpha 0.7 the loop comes
        // round again next frame; at alpha 1 the ad slot is asked, and once activation is allowed
        // this block is skipped.
        if (async->progress >= 0.5f && !async->allowSceneActivation) {
            bool covered = true;
            if (ShowBlackOutAtEnd) {
                if (auto* f = BlackGui.get()) {
                    f->FadeIn();
                    covered = f->GetAlpha() >= 1.f;
                    // A cover that can never become opaque would hold the loading screen for
                    // ever: the switch goes ahead without it.
                    if (const std::string why = f->WhyItCannotFade(); !covered && !why.empty()) {
                        if (!coverWarned_)
                            jam::Log::Warning("Loading screen: the black cover cannot fade (" +
                                              why + "); switching without it");
                        coverWarned_ = true;
                        covered = true;
                    }
                }
            }
            if (covered && IsDoneWithAdvertisement()) async->allowSceneActivation = true;
        }
        co_await jam::NextFrame();
    }
}

void ASyncSceneLoader::Update() {
    auto* t = LoadingPercentage.get();
    if (!t || !async || async->isDone) return;
    // The cast cuts the fraction off: 0.996 shows as 99.
    t->text = std::to_string(static_cast<int>(async->progress * 100.f));
}

}  // namespace jam::shell
