/*
 * Moves the canvas group's alpha towards target_ a step per frame. Show and Hide set the target
 * and start the animation; Update carries it on and raises OnShown or OnHidden on arrival.
 */
#include "game/flow/FadeView.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"

void FadeView::Awake() {
    if (!GetComponent<jam::CanvasGroup>()) gameObject().AddComponent<jam::CanvasGroup>();
    SetAlpha(alpha_);
}

void FadeView::SetAlpha(float a) {
    alpha_ = a;
    if (auto* g = GetComponent<jam::CanvasGroup>()) {
        g->alpha = a;
        // A fading-out view lets the pointer through to what it uncovers.
        g->blocksRaycasts = target_ > 0.5f;
    }
}

void FadeView::Show() {
    target_ = 1;
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
        // A view that was already active keeps its current alpha, so a reversed fade continues
        // without a jump.
        SetAlpha(0);
    }
    animating_ = true;
    // animating_ stays set, so the next Update raises OnShown.
    if (showDuration <= 0) SetAlpha(1);
}

void FadeView::Hide() {
    target_ = 0;
    animating_ = true;
    // An inactive object gets no Update, so the hide finishes here.
    if (!gameObject().activeInHierarchy() || hideDuration <= 0) {
        SetAlpha(0);
        animating_ = false;
        gameObject().SetActive(false);
        OnHidden.Invoke();
    }
}

void FadeView::Update() {
    if (!animating_) return;
    const float duration = target_ > 0.5f ? showDuration : hideDuration;
    // With a 0.3 s duration, a 0.03 s frame moves alpha by 0.1.
    const float step = duration > 0 ? jam::Time::unscaledDeltaTime() / duration : 1.f;
    const float a = target_ > alpha_ ? std::min(alpha_ + step, target_) : std::max(alpha_ - step, target_);
    SetAlpha(a);
    if (a != target_) return;
    animating_ = false;
    if (target_ > 0.5f) {
        OnShown.Invoke();
    } else {
        gameObject().SetActive(false);
        OnHidden.Invoke();
    }
}
