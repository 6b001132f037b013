/*
 * Keeps the running coin total of the level and shows it, through the reward animation when one is
 * set and as plain text otherwise. IncrementCoins does the main work: it scales the value by the
 * combo, adds it, places the reward over the container and starts its count.
 */
#include "game/goods/CoinsManager.h"

#include <cmath>
#include <sstream>
#include <string>

#include "game/goods/ComboManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace jam::game::goods {

void CoinsManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    RegisterCounter();
    if (auto* r = coinReward.get()) {
        r->SavesToBalance = false;  // level coins become balance only on the completion screen
        r->gameObject().SetActive(false);
    }
    RefreshDisplay();
}

void CoinsManager::Init() {
    coins = 0;
    RefreshDisplay();
}

float CoinsManager::GetCoinsMultiplicationFactor() const {
    auto* combo = ComboManager::Instance.get();
    // With no combo running the combo value is 0, which would wipe out the payout, so the factor
    // falls back to 1.
    return combo && combo->IsComboAvailable() ? static_cast<float>(combo->GetComboValue()) : 1.f;
}

void CoinsManager::IncrementCoins(jam::Object* container, float value) {
    auto* reward = coinReward.get();
    // Read before the addition: with 10 coins, a value of 4 and a combo of 3, the reward counts
    // from 10 to 22.
    if (reward) reward->fromCoins = static_cast<int>(std::trunc(coins));
    coins += GetCoinsMultiplicationFactor() * value;
    if (!reward) {
        RefreshDisplay();
        return;
    }
    reward->toCoins = static_cast<int>(std::trunc(coins));
    PlaceOver(container);
    reward->gameObject().SetActive(true);
    reward->CountCoins();
}

void CoinsManager::PlaceOver(jam::Object* container) {
    auto* reward = coinReward.get();
    auto* cam = jam::Camera::main.get();
    if (!reward || !container || !cam) return;
    auto* rt = reward->GetComponent<jam::RectTransform>();
    auto* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    jam::Vec2 screen = cam->WorldToScreenPoint(container->transform.position());
    // Both anchors share one corner, so anchoredPosition is an offset from a single fixed point.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = canvas->ScreenToCanvas(screen);
}

void CoinsManager::RefreshDisplay() {
    if (auto* d = coinsDisplay.get()) {
        std::ostringstream s;
        s << coins;
        d->text = s.str();
    }
}

}  // namespace jam::game::goods
