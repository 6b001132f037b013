#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "ui/ColorTheme.h"

namespace jam::shell {

// The colour themes the player picks from on the settings screen. The first is the game's
// original look; the menu screens' backdrops take the picked theme's main and secondary colours.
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

}  // namespace ColorThemes

}  // namespace jam::shell
