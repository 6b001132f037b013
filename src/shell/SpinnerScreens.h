#pragma once
#include <functional>

#include "platform/math/Vec.h"

namespace jam {
class Object;
}
namespace jam::meta {
class CoinReward;
}  // namespace jam::meta

// The prize wheel behind the main menu's SPIN button, and the bonus needle of the level
// complete screen.
namespace jam::shell::SpinnerScreens {

// The wheel's dialogue on the canvas (hidden) and the button at pos of parent that opens it.
Object* WheelDialogue(Object* canvas);
Object* Button(Object* parent, Vec2 pos, Object* dialogue);
// A bar of multiplier cells with a sliding needle and its STOP button at y on the screen;
// stopping pays reward() × the cell as a bonus through payout.
Object* BonusNeedle(Object* screen, float y, meta::CoinReward* payout, std::function<int()> reward);

// The card gift screen of a level (hidden): three cards, one gift from the tier of the level
// reached. It opens over `complete` after every n-th completed level the settings name.
Object* CardGiftScreen(Object* canvas, Object* complete);

}  // namespace jam::shell::SpinnerScreens
