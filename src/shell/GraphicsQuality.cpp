/*
 * Holds a fixed table of graphics levels and applies the device's quality level to frame rate and
 * looks. The frame rate is pushed once through Apply, while the components read the level again in
 * each LateUpdate, so a newly picked level shows without any notification.
 */
#include "shell/GraphicsQuality.h"

#include <algorithm>

#include "game/flow/QELTGameplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/device/Device.h"
#include "platform/ui/RectTransform.h"

using jam::game::flow::QELTGameplaySettings;

namespace jam::shell {

namespace GraphicsQuality {

const GraphicsLevel& Of(int level) {
    static const GraphicsLevel levels[] = {
        {40, false, false, false, 60},  // Very Low
        {40, true, false, false, 60},   // Low
        {60, true, false, false, 60},   // Medium
        {60, true, true, false, 60},    // High
        {90, true, true, true, 60},     // Very High
        {130, true, true, true, -1},    // Ultra
    };
    constexpr int n = static_cast<int>(std::size(levels));
    // Out-of-range levels take the nearest row: -3 reads row 0 and 9 reads row 5.
    return levels[std::clamp(level, 0, n - 1)];
}

const GraphicsLevel& Now() {
    return Of(Device::GetQualityLevel());
}

int FrameRateFor(int level) {
    // The table only decides whether a level is capped; the capped rate itself comes from the
    // gameplay settings, so level 4 returns that setting and level 5 returns -1.
    return Of(level).targetFrameRate < 0 ? -1 : QELTGameplaySettings::getTargetFrameRate();
}

void Apply(int level) {
    Device::SetTargetFrameRate(FrameRateFor(level));
}

}  // namespace GraphicsQuality

void GraphicsGate::LateUpdate() {
    if (auto* t = target.get()) t->SetEnabled(Device::GetQualityLevel() >= from);
}

void ConfettiFlakes::OnEnable() {
    startY_.clear();
    for (int i = 0; i < object().childCount(); ++i) {
        auto* rt = object().GetChild(i)->GetComponent<RectTransform>();
        startY_.push_back(rt ? rt->anchoredPosition.y : 0);
    }
}

void ConfettiFlakes::LateUpdate() {
    const GraphicsLevel& g = GraphicsQuality::Now();
    const float dt = Time::unscaledDeltaTime();
    for (int i = 0; i < object().childCount(); ++i) {
        Object* flake = object().GetChild(i);
        // Set before the activeSelf test below, so flakes just hidden are not moved.
        flake->SetActive(i < g.confettiFlakes);
        auto* rt = flake->GetComponent<RectTransform>();
        if (!rt || !g.confettiFalls || !flake->activeSelf()) continue;
        // Each flake its own speed and turn, from its place in the row.
        const float k = 0.6f + 0.1f * static_cast<float>(i % 7);
        // k runs from 0.6 to 1.2, so at a fall speed of 260 flakes drop 156 to 312 units a second.
        rt->anchoredPosition.y -= fallSpeed * k * dt;
        if (rt->anchoredPosition.y < bottom) rt->anchoredPosition.y = top;
        flake->transform.Rotate({0, 0, (i % 2 ? 90.f : -120.f) * dt});
    }
}

}  // namespace jam::shell
