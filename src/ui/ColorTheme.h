#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/prefs/PrefKey.h"

// Colour themes: one selector publishes the player's four theme colours to the prefs, and every
// themed button, image and text applies them, so all scenes share one theme.
namespace jam::ui {

// The UI layer's pref keys (src/ui sits below the meta layer's key module, so they live here).
namespace keys {
// The four channels of each theme colour are floats under prefix + "R", "G", "B", "A".
inline constexpr const char* ThemeColorPrefixes[] = {"MainColor", "SecondaryColor", "TextColor",
                                                     "SecondaryTextColor"};
// Which of the shipped themes the player picked on the settings screen.
inline constexpr PrefKey<int> UIThemeIndex{"UIThemeIndex", 0};
}  // namespace keys

struct UI_ColorBlock {
    Color MainColor, SecondaryColor, TextColor, SecondaryTextColor;
};

// Publishes SelectedColorBlock when it is created and once a frame after that; a channel is
// written only when its stored value differs.
class UI_ColorSelector : public Component {
public:
    UI_ColorBlock SelectedColorBlock;

    static void SetColorWithPrefix(const std::string& str, Color c);
    void Publish() const;
    void Awake() override { Publish(); }
    void Update() override { Publish(); }
};

// Colours the button, image and text on its object with the published theme once a frame (after
// the frame's updates, so a selector's change shows on the same frame). Until a theme has been
// published every colour reads as transparent black.
class UI_ColorApply : public Component {
public:
    enum class ContentType { Main = 0, Secondary = 1 };
    ContentType Type = ContentType::Main;
    bool Inverted = false;  // images and texts take 1 - each colour channel; buttons never
    // Images only: this share of black mixed into the theme's colour (a button's shadow, a
    // shade darker than the button).
    float Darken = 0;
    Color MainColor{0, 0, 0, 0}, SecondaryColor{0, 0, 0, 0}, TextColor{0, 0, 0, 0},
        SecondaryTextColor{0, 0, 0, 0};

    static Color GetColorWithPrefix(const std::string& str);
    static Color Inverse(Color c) { return {1 - c.r, 1 - c.g, 1 - c.b, c.a}; }
    void SetButtonColor();
    void SetImageColor();
    void SetTextColor();
    void Apply();

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    // The four colours as last read from the prefs, and the store and its change count then.
    Color read_[4];
    const PrefStore* readFrom_ = nullptr;
    uint64_t readAtChange_ = 0;
};

}  // namespace jam::ui
