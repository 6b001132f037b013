/*
 * Carries a colour theme from a selector to the themed widgets by way of the prefs. Publish stores
 * each colour as four floats, one per channel; Apply reads them back into its component's own
 * colour fields, then tints the button, image or text found on its object. The setters work from
 * those fields, so Apply fills them first.
 */
#include "ui/ColorTheme.h"

#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace jam::ui {

namespace {
constexpr const char* kChannels[] = {"R", "G", "B", "A"};
}

void UI_ColorSelector::SetColorWithPrefix(const std::string& str, Color c) {
    const float v[] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) {
        std::string key = str + kChannels[i];
        // A missing key is written whatever its value, so a channel of 0 still gets stored.
        if (Prefs::HasKey(key) && Prefs::GetFloat(key) == v[i]) continue;
        Prefs::SetFloat(key, v[i]);
    }
}

void UI_ColorSelector::Publish() const {
    const auto& b = SelectedColorBlock;
    // Same order as ThemeColorPrefixes and as read_ in Apply: index 2 is the text colour in all
    // three.
    const Color colours[] = {b.MainColor, b.SecondaryColor, b.TextColor, b.SecondaryTextColor};
    for (int i = 0; i < 4; ++i) SetColorWithPrefix(keys::ThemeColorPrefixes[i], colours[i]);
}

Color UI_ColorApply::GetColorWithPrefix(const std::string& str) {
    return {Prefs::GetFloat(str + "R", 0.f), Prefs::GetFloat(str + "G", 0.f),
            Prefs::GetFloat(str + "B", 0.f), Prefs::GetFloat(str + "A", 0.f)};
}

void UI_ColorApply::SetButtonColor() {
    auto* b = GetComponent<Button>();
    if (!b) return;
    // Secondary buttons swap: the secondary colour at rest, the main one while pressed.
    bool main = Type == ContentType::Main;
    b->colors.normalColor = main ? MainColor : SecondaryColor;
    b->colors.pressedColor = main ? SecondaryColor : MainColor;
}

void UI_ColorApply::SetImageColor() {
    auto* img = GetComponent<Image>();
    if (!img) return;
    Color c = Type == ContentType::Main ? MainColor : SecondaryColor;
    // Darkening comes before inverting: a channel of 0.8 with Darken 0.25 becomes 0.6, then 0.4 if
    // Inverted.
    if (Darken > 0) c = Color::Lerp(c, Color::Black(), Darken);
    img->color = Inverted ? Inverse(c) : c;
}

void UI_ColorApply::SetTextColor() {
    auto* t = GetComponent<Text>();
    if (!t) return;
    Color c = Type == ContentType::Main ? TextColor : SecondaryTextColor;
    t->color = Inverted ? Inverse(c) : c;
}

void UI_ColorApply::Apply() {
    // Applied every frame: the theme's sixteen prefs are read again only once the store has
    // changed; the colours read last are put back all the same.
    const PrefStore& store = Prefs::Store();
    // The store is compared too, as another one could have the same count; readFrom_ starts null,
    // which forces the first read.
    if (readFrom_ != &store || readAtChange_ != store.changes()) {
        for (int i = 0; i < 4; ++i) read_[i] = GetColorWithPrefix(keys::ThemeColorPrefixes[i]);
        readFrom_ = &store;
        readAtChange_ = store.changes();
    }
    MainColor = read_[0];
    SecondaryColor = read_[1];
    TextColor = read_[2];
    SecondaryTextColor = read_[3];
    // An image beside a button is not tinted here, so Darken has no effect on it.
    if (GetComponent<Button>())
        SetButtonColor();
    else
        SetImageColor();
    SetTextColor();
}

}  // namespace jam::ui
