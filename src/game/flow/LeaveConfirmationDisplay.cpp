/*
 * Fills the coin display each time the screen is enabled, and takes a life when the player gives
 * up. The amount comes from the registered coin counter, and the display is hidden when there is
 * nothing to lose.
 */
#include "game/flow/LeaveConfirmationDisplay.h"

#include <cstdio>
#include <cstdlib>

#include "game/flow/ILevelCoinCounter.h"
#include "meta/economy/LivesManager.h"
#include "platform/core/Log.h"

namespace jam::game::flow {

namespace {
// The shortest text that reads back as the same number: 150 shows as "150", 12.5 as "12.5".
std::string FloatText(float v) {
    char buf[32];
    // Nine significant digits are enough for any finite float to read back exactly, so the loop
    // needs no more.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}
}  // namespace

void LeaveConfirmationDisplay::OnEnable() {
    auto* counter = ILevelCoinCounter::Current();
    const float c = counter ? counter->GetLevelCoins() : 0.f;
    // Written as !(c > 0) so that a NaN amount hides the display too, along with zero and negative
    // ones.
    if (!counter || !(c > 0)) {
        if (auto* p = coinsDisplayParent.get()) p->SetActive(false);
        return;
    }
    // Shown again explicitly, because an earlier opening without coins may have hidden it.
    if (auto* p = coinsDisplayParent.get()) p->SetActive(true);
    const std::string text = FloatText(c);
    if (auto* t = coinsDisplay.get()) t->text = text;
    if (auto* t = coinsDisplayAlternative.get()) t->text = text;
}

void LeaveConfirmationDisplay::GiveUpButtonDidPressed() {
    if (auto* lives = jam::meta::LivesManager::Instance.get())
        lives->ConsumeLive();
    else
        jam::Log::Warning("LeaveConfirmationDisplay: no lives manager; no life taken");
    jam::Log::Info(" decrement Lives");
}

}  // namespace jam::game::flow
