#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "ui/ColorTheme.h"

namespace jam::shell {

// The colour themes the player picks from on the settings screen. The first is the game's
// original look. The menu screens' backdrops take the picked theme's main and secondary colours,
// their panels, pills and small buttons the secondary one, their labels its text colours.
namespace ColorThemes {

struct Theme {
    std::string Name;
    jam::ui::UI_ColorBlock Block;
};
const std::vector<Theme>& All();
std::vector<std::string> Names();
// The stored pick; an index outside the list reads as the first theme.
int StoredIndex();
void Store(int index);

// A selector publishing the stored theme, on the given object (one per scene).
jam::ui::UI_ColorSelector* AddSelector(jam::Object* o);

// Puts a graphic in the theme, followed every frame: an image takes the main colour (the
// secondary one for a panel on the backdrop), a text the text colour (the secondary text
// colour for ink on a light panel).
jam::ui::UI_ColorApply* Themed(jam::Component* graphic, bool secondary);
// A kit button in the theme: its face rests in the secondary colour and shows the main one
// while pressed.
jam::ui::UI_ColorApply* ThemedButton(jam::Button* button);

}  // namespace ColorThemes

}  // namespace jam::shell
