/*
 * Each frame Update moves the group's alpha by the frame time times FadeSpeed, in the direction
 * the two flags give, and clamps it to 0..1.
 */
#include "ui/UIFade.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam::ui {

void UIFade::Awake() {
    if (!Canvas_Group) Canvas_Group = GetComponent<jam::CanvasGroup>();
}

void UIFade::Start() {
    Canvas_Group = GetComponent<jam::CanvasGroup>();
    if (!Canvas_Group) jam::Log::Warning("UIFade on '" + object().name + "' has no CanvasGroup");
}

float UIFade::GetAlpha() const {
    auto* g = Canvas_Group.get();
    return g ? g->alpha : 0.f;
}

std::string UIFade::WhyItCannotFade() const {
    if (!Canvas_Group) return "it has no canvas group";
    // Written as a negation so that a NaN speed is reported as well.
    if (!(FadeSpeed > 0)) return "its fade speed is not positive";
    if (!isActiveAndEnabled()) return "it is switched off";
    return {};
}

void UIFade::SetAlpha(float alpha) {
    if (auto* g = Canvas_Group.get()) g->alpha = std::clamp(alpha, 0.f, 1.f);
}

void UIFade::Update() {
    auto* g = Canvas_Group.get();
    if (!g) return;
    // At the default speed a frame of 0.02 s gives 0.03, so a rising 0.99 stops at 1.
    float step = jam::Time::deltaTime() * FadeSpeed;
    float a = g->alpha;
    if (TextIn) a += step;
    if (TextOut) a -= step;
    g->alpha = std::clamp(a, 0.f, 1.f);
}

}  // namespace jam::ui
