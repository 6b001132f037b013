#include "game/goods/CoinsManager.h"

#include <cmath>
#include <sstream>
#include <string>

#include "game/goods/ComboManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

void CoinsManager::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    RegisterCounter();
    if (auto* r = coinReward.get()) r->gameObject().SetActive(false);
    RefreshDisplay();
}

void CoinsManager::Init() {
    coins = 0;
    RefreshDisplay();
}

float CoinsManager::GetCoinsMultiplicationFactor() const {
    auto* combo = ComboManager::Instance.get();
    return combo && combo->IsComboAvailable() ? static_cast<float>(combo->GetComboValue()) : 1.f;
}

void CoinsManager::IncrementCoins(jam::Object* container, float value) {
    fromCoins = static_cast<int>(std::trunc(coins));
    coins += GetCoinsMultiplicationFactor() * value;
    toCoins = static_cast<int>(std::trunc(coins));
    PlaceOver(container);
    RefreshDisplay();
}

void CoinsManager::PlaceOver(jam::Object* container) {
    auto* label = coinReward.get();
    auto* cam = jam::Camera::main.get();
    if (!label || !container || !cam) return;
    auto* rt = label->GetComponent<jam::RectTransform>();
    auto* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    jam::Vec2 screen = cam->WorldToScreenPoint(container->transform.position());
    jam::Vec2 local = canvas->ScreenToCanvas(screen);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = local;
    label->text = "+" + std::to_string(toCoins - fromCoins);
    jam::Object* o = &label->gameObject();
    o->SetActive(true);
    jam::Tweens::Kill(o);
    o->transform.localScale = {0.5f, 0.5f, 1};
    jam::Tweens::Scale(o, 1.2f, 0.3f).SetEase(jam::Ease::OutBack);
    jam::Ref<jam::Object> ref(o);
    jam::Tweens::DelayedCall(1.0f, [ref] {
        if (auto* x = ref.get()) x->SetActive(false);
    }).SetTarget(o);
}

void CoinsManager::RefreshDisplay() {
    if (auto* d = coinsDisplay.get()) {
        std::ostringstream s;
        s << coins;
        d->text = s.str();
    }
}
