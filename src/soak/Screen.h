#pragma once
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace jam {
class Button;
class Object;
class Selectable;
class Toggle;
}  // namespace jam

namespace jam::game {
struct LevelKind;
}
namespace jam::game::goods {
class DragObject;
}

namespace jam::soak {

// What the soak reads of the screen, as a player would see it.

// Buttons a press would reach: their object active, the button enabled and interactable, in
// the active scene or one kept across scenes. In the engine's order.
std::vector<jam::Button*> LiveButtons();
// The live button whose object has this name (the first one), or none.
jam::Button* LiveButtonNamed(const std::string& name);
// Switches a press would reach, as LiveButtons.
std::vector<jam::Toggle*> LiveToggles();
// Where a control shows on screen, in pixels.
Vec2 ControlCentre(const jam::Selectable& c);
Vec2 ButtonCentre(const jam::Button& b);
// The level kind whose level is in play and not yet won, or none.
const game::LevelKind* LevelInPlay();
// A full-screen ad covers the screen and takes the input.
bool AdShown();
// The screen's size in pixels.
Vec2 ScreenSize();

// The game's dialogues (full-screen, taking every tap) that are up now, in the engine's order.
const std::vector<jam::Object*>& ShownDialogues();
// Every good of the engine (the level's), in the engine's order; read once a frame.
const std::vector<game::goods::DragObject*>& Goods();

}  // namespace jam::soak
