#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace jam {
class Object;
class Button;
class Image;
class Text;
}  // namespace jam

// Pieces the economy's dialogues and screens share, in the look of UiKit.
namespace jam::shell::EconomyUi {

// A picture from the registered ones (EconomyPictures), no taps.
Image* Picture(Object* parent, const std::string& name, const std::string& picture, Vec2 pos,
               float size);
// A wide button on a dialogue, with its click sound.
Button* WideButton(Object* parent, const std::string& name, const std::string& caption, float y,
                   Color colour, float width = 700);
// The button's caption confined to the span from x0 to x1 of its face (canvas units from its
// centre), leaving the rest to a picture beside it.
void CaptionBetween(Button* b, float x0, float x1);
// `follower` shows and hides with `leader` (set up while both are shown or both hidden).
void ShowWith(Object* follower, Object* leader);
// The button's shadow shows and hides with it (for buttons a screen switches on and off).
void ShadowFollows(Button* b);
// Shows or hides a button with its shadow.
void SetShown(Button* b, bool on);
// Runs fn on every click.
void OnClick(Button* b, std::function<void()> fn);
// Shows the label with the text for two seconds of real time.
void Flash(Text* label, const std::string& text);

}  // namespace jam::shell::EconomyUi
