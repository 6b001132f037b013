/*
 * Holds the table of colour blocks and joins it to the interface. The stored index picks a block,
 * AddSelector hands that block to a selector, and Themed and ThemedButton put appliers on graphics
 * that say which part of it they take. The index is checked against the table on reading and on
 * writing.
 */
#include "shell/ColorThemes.h"

#include "platform/ui/Image.h"
#include "shell/UiKit.h"

namespace jam::shell {

namespace ColorThemes {

using jam::Color;
using jam::ui::UI_ColorBlock;

const std::vector<Theme>& All() {
    using namespace UiKit::Palette;
    // Built on the first call and kept, so the returned reference stays valid. The stored pick is
    // a position in this list: reordering entries changes what a saved index selects.
    static const std::vector<Theme> themes = {
        {"Night", UI_ColorBlock{Night, Deep, Light, Ink}},
        {"Forest", UI_ColorBlock{Color::Rgb(0x16302b), Color::Rgb(0x21473b), Color::Rgb(0xe6fff1),
                                 Color::Rgb(0x1f3d33)}},
        {"Plum", UI_ColorBlock{Color::Rgb(0x2d1b3d), Color::Rgb(0x452a5c), Color::Rgb(0xf6ecff),
                               Color::Rgb(0x3d2456)}},
        {"Ocean", UI_ColorBlock{Color::Rgb(0x0f2f4a), Color::Rgb(0x17476b), Color::Rgb(0xe6f5ff),
                                Color::Rgb(0x17384f)}},
    };
    return themes;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& t : All()) names.push_back(t.Name);
    return names;
}

int StoredIndex() {
    int i = jam::ui::keys::UIThemeIndex.Get();
    return i >= 0 && i < static_cast<int>(All().size()) ? i : 0;
}

void Store(int index) {
    if (index < 0 || index >= static_cast<int>(All().size())) return;
    jam::ui::keys::UIThemeIndex.Set(index);
}

jam::ui::UI_ColorSelector* AddSelector(jam::Object* o) {
    auto* s = o->AddComponent<jam::ui::UI_ColorSelector>();
    // Reads the pick once; Store does not touch a selector that already exists.
    s->SelectedColorBlock = All()[static_cast<size_t>(StoredIndex())].Block;
    return s;
}

jam::ui::UI_ColorApply* Themed(jam::Component* graphic, bool secondary) {
    auto* apply = graphic->object().AddComponent<jam::ui::UI_ColorApply>();
    apply->Type = secondary ? jam::ui::UI_ColorApply::ContentType::Secondary
                            : jam::ui::UI_ColorApply::ContentType::Main;
    return apply;
}

// Name the button before calling: the shadow of "Play" is looked up from its parent as "Play
// Shadow". Without a parent, shadow or image, that step is skipped.
jam::ui::UI_ColorApply* ThemedButton(jam::Button* button) {
    // The colour block tints the face, so the face itself is white.
    if (auto* face = button->GetComponent<jam::Image>()) face->color = Color::White();
    // The kit's shadow under the face is a shade of the theme too, never the original navy.
    if (Object* parent = button->object().parent())
        if (Object* shadow = parent->FindChild(button->object().name + " Shadow"))
            if (auto* img = shadow->GetComponent<jam::Image>())
                Themed(img, true)->Darken = UiKit::kShadowDarken;
    return Themed(button, true);
}

}  // namespace ColorThemes

}  // namespace jam::shell
