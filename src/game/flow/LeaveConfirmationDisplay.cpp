/*
 * Fills in the coins at stake each time the screen is enabled, or hides their display when there
 * are none, and takes a life when the player gives up.
 */
#include "game/flow/LeaveConfirmationDisplay.h"

#include <charconv>
#include <string>
#include <system_error>

#include "game/flow/ILevelCoinCounter.h"
#include "meta/economy/LivesManager.h"
#include "platform/core/Log.h"

namespace jam::game::flow {

namespace {
// The shortest plain number that reads back as the same value: 150 shows as "150" (never
// "1.5e+02"), 12.5 as "12.5".
std::string FloatText(float v) {
    char buf[64];
    // Fixed notation needs at most 39 digits before the point, for the largest floats, so the
    // buffer has room.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::to_string(v);
}
}  // namespace

void LeaveConfirmationDisplay::OnEnable() {
    auto* counter = ILevelCoinCounter::Current();
    const float c = counter ? counter->GetLevelCoins() : 0.f;
    // Written as !(c > 0) so that NaN hides the display too; c <= 0 would let it through.
    if (!counter || !(c > 0)) {
        if (auto* p = coinsDisplayParent.get()) p->SetActive(false);
        return;
    }
    // An earlier opening without coins may have hidden the parent, so it is switched on again.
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
