/*
 * Declares a component that shows the two balances, with a setting for when it rereads them. The
 * default rereads every frame, so changes appear without a notification.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class Text;
}

namespace jam::meta {

enum class UpdateType { OnStart = 0, EveryFrame = 1, OnEnable = 2 };

// The coin and diamond balance labels.
class CoinsDiamondsDisplayCount : public jam::Component {
public:
    jam::Ref<jam::Text> CoinsCountDisplay, DiamondsCountDisplay;
    UpdateType updateType = UpdateType::EveryFrame;

    void RefreshDisplay();
    void Start() override;
    void Update() override;
    void OnEnable() override;
};

}  // namespace jam::meta
