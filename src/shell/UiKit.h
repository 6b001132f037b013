#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/TextAlign.h"

namespace jam {
class Object;
class Canvas;
class RectTransform;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class Dropdown;
}  // namespace jam

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace jam::ui {
class UIViewAnimationEvents;
}  // namespace jam::ui

namespace jam::shell {

// Builders for the game's screens on the 1080 x 1920 canvas, in one look: rounded panels, bold
// labels, coloured buttons with a click sound. Positions are canvas units from the anchor.
namespace UiKit {

namespace Palette {
inline constexpr jam::Color Night = jam::Color::Rgb(0x1b2838);
inline constexpr jam::Color Deep = jam::Color::Rgb(0x24344d);
inline constexpr jam::Color Panel = jam::Color::Rgb(0xf4f1ea);
inline constexpr jam::Color Ink = jam::Color::Rgb(0x2b2d42);
inline constexpr jam::Color Light = jam::Color::Rgb(0xf8f9fa);
inline constexpr jam::Color Gold = jam::Color::Rgb(0xffd166);
inline constexpr jam::Color Green = jam::Color::Rgb(0x2ec27e);
inline constexpr jam::Color Blue = jam::Color::Rgb(0x3584e4);
inline constexpr jam::Color Red = jam::Color::Rgb(0xe5484d);
inline constexpr jam::Color Orange = jam::Color::Rgb(0xff8c42);
inline constexpr jam::Color Grey = jam::Color::Rgb(0x9aa0a6);
inline constexpr jam::Color Muted = jam::Color::Rgb(0xc3c9cf);  // quiet text on dark
inline constexpr jam::Color Mint = jam::Color::Rgb(0x5be49b);   // green text on dark
inline constexpr jam::Color Diamond = jam::Color::Rgb(0x4cc9f0);
inline constexpr jam::Color CoinMark = jam::Color::Rgb(0x6b4500);  // the letter on a gold coin
}  // namespace Palette

// How much darker than its button the kit's button shadow is.
inline constexpr float kShadowDarken = 0.35f;

// The bands every screen keeps clear for a banner at its top and bottom, in points: the
// banner's 50 and a little air.
inline constexpr float kBannerBandDp = 54;
// The smallest a control is each way, in canvas units: 48 points on a 6.1-inch 9:22 phone, the
// densest screen for its canvas of the shapes the game is made for (2.9 pixels a point).
inline constexpr float kMinTouch = 140;

// A canvas that keeps the whole 1080 x 1920 reference on screen, whatever the shape (taller
// phones add height, tablets width).
jam::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
// The node a screen lays its content out in: the safe area less the banner bands. Full-screen
// layers (backdrop, dims, covers) stay on the canvas itself.
jam::RectTransform* SafeRoot(jam::Object* canvas, const std::string& name = "Safe");
jam::RectTransform* Node(jam::Object* parent, const std::string& name, jam::Vec2 pos,
                         jam::Vec2 size, jam::Vec2 anchor = {0.5f, 0.5f});
jam::RectTransform* FullScreen(jam::Object* parent, const std::string& name);
jam::Image* Box(jam::Object* parent, const std::string& name, jam::Vec2 pos, jam::Vec2 size,
                jam::Color color, float cornerRadius = 0, jam::Vec2 anchor = {0.5f, 0.5f});
jam::Image* Circle(jam::Object* parent, const std::string& name, jam::Vec2 pos, float diameter,
                   jam::Color color, jam::Vec2 anchor = {0.5f, 0.5f});
jam::Text* Label(jam::Object* parent, const std::string& name, const std::string& text,
                 jam::Vec2 pos, jam::Vec2 size, float fontSize, jam::Color color, bool bold = false,
                 jam::TextAlign align = jam::TextAlign::Center, jam::Vec2 anchor = {0.5f, 0.5f});
// Makes view a vertical scroll view and returns its content: a node as wide as the view,
// hanging from its top, `height` tall.
jam::RectTransform* VerticalScroll(jam::Object* view, float height);
// The least contrast of a caption with its button, a little above the 4.5:1 of small text.
inline constexpr float kCaptionContrast = 4.6f;
// The face and caption colours of a button asked for in `color`: a pale colour keeps its face
// with ink letters; any other is darkened until light letters read on it.
struct ButtonLook {
    jam::Color face, caption;
};
ButtonLook LookFor(jam::Color color);
// The colour darkened until it reads against a light `other` (a coloured text on a panel).
jam::Color DarkenedAgainst(jam::Color color, jam::Color other);
// A rounded button with a bold caption ("Label" child, shrunk to fit a long text) and a click
// sound.
jam::Button* TextButton(jam::Object* parent, const std::string& name, const std::string& caption,
                        jam::Vec2 pos, jam::Vec2 size, jam::Color color,
                        jam::Vec2 anchor = {0.5f, 0.5f}, float fontSize = 64);
// A switch: a track that shows green with its knob right while on, grey with it left while off.
jam::Toggle* Switch(jam::Object* parent, const std::string& name, jam::Vec2 pos);
jam::Slider* Bar(jam::Object* parent, const std::string& name, jam::Vec2 pos, jam::Vec2 size,
                 jam::Color fill, bool interactive);
jam::Dropdown* Picker(jam::Object* parent, const std::string& name, jam::Vec2 pos, jam::Vec2 size,
                      const std::vector<std::string>& options);
// A centred dialogue, hidden: a dimmed full-screen backdrop that takes every tap, a panel and a
// title band. Children go on the returned object, positions relative to the panel's centre.
// The backdrop carries a DialogueBackdrop, so a tool can find every dialogue of the game.
jam::Object* Dialogue(jam::Object* canvas, const std::string& name, const std::string& title,
                      jam::Color titleColour, float panelHeight = 1100);
// Binds a button to an operation of a component; the click does nothing once it is gone.
template <class T>
void Bind(jam::Button* b, T* target, void (T::*fn)()) {
    jam::Ref<T> ref(target);
    b->onClick.Add([ref, fn] {
        if (auto* t = ref.get()) (t->*fn)();
    });
}

// A dialogue's title: wrapped onto a second line and shrunk when it is long.
jam::Text* TitleText(jam::Text* t);
// An invisible area around a small control that takes its taps, at least kMinTouch each way.
jam::Image* TouchArea(jam::Object* control, jam::Vec2 size);
// A click sound on the control of the object.
void AddClickSound(jam::Object* control);

// A view that fades in when shown and out when hidden, on real time so a paused game does not
// slow it.
ui::UIViewAnimationEvents* FadingView(jam::Object* o, float showSeconds, float hideSeconds);
// The black cover over a whole screen, on its own canvas above everything else: it starts
// opaque and changes only when asked (Show lets it fall, Hide lifts it). While it falls it takes
// every tap, so a scene change cannot be asked twice; while it lifts, taps go through.
ui::UIViewAnimationEvents* CoverView(const std::string& canvasName);

// Marks the backdrop of a dialogue built by Dialogue.
class DialogueBackdrop : public jam::Component {};

// The look of a switch built by Switch: green with the knob right while on.
class SwitchLook : public jam::Component {
public:
    jam::Ref<jam::Toggle> toggle;
    jam::Ref<jam::Image> track;
    jam::Ref<jam::RectTransform> knob;
    void LateUpdate() override;
};

}  // namespace UiKit

}  // namespace jam::shell
