#pragma once
#include <functional>
#include <string>

#include "game/look/PlayColors.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace jam {
class Object;
class SpriteRenderer;
}  // namespace jam

namespace jam::game::look {

// The player's colour-blind switch, kept in prefs ("ColorBlindMode", 1: on). The settings
// screen flips it; every symbol on the board follows it on the next frame at the latest.
namespace ColorBlindMode {
bool On();
void Set(bool on);
}  // namespace ColorBlindMode

// The symbol of a play colour on a piece of the board: its sprite draws while the mode is on.
// It checks the switch in LateUpdate and whenever it is enabled, so a look that was hidden
// (a vehicle's open seats) comes back right. Its sprite is drawn upright on screen however its
// piece turns (SpriteRenderer::upright), so a plus never reads as a cross nor a square as a
// diamond.
class ColorSymbol : public Component {
public:
    PlayColor color = PlayColor::Red;
    Ref<SpriteRenderer> sprite;
    // While this answers true the symbol hides even in the mode: a seat whose rider sits on it.
    std::function<bool()> covered;

    bool shown() const { return shown_; }
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
    bool shown_ = true;
};

// Adds a "Symbol" object under parent: the symbol of c, size world units across, lying flat at
// the local position at, drawn at sortingOrder order.
ColorSymbol* AddSymbol(Object* parent, PlayColor c, Vec3 at, float size, int order);

}  // namespace jam::game::look
