/*
 * Builds the shell's controls from code, as objects already attached to the parent they are given.
 * Node places a rectangle, Box, Circle and Label put one graphic on it, and the larger builders
 * combine these into buttons, switches, bars, pickers, dialogues and scrolling views. Decorative
 * parts have raycasts turned off so that presses reach the control, and siblings are made from
 * back to front. Faces with captions take their colours from LookFor, which pairs a face with
 * letters that suit it.
 */
#include "shell/UiKit.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEffects.h"
#include "shell/ButtonClickSound.h"
#include "shell/GameAudio.h"
#include "shell/GameSounds.h"
#include "shell/GraphicsQuality.h"
#include "ui/QELTUIStyleApply.h"
#include "ui/ScrollThumb.h"
#include "ui/UIViewAnimationEvents.h"

using jam::ui::AnimationMethod;
using jam::ui::UIViewAnimationEvents;
using jam::ui::UIViewStartBehavior;

using namespace jam;

namespace jam::shell {

namespace UiKit {

Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    Object* o = Object::Create(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    o->AddComponent<RectTransform>();
    return c;
}

// The same band is reserved at the top and the bottom, so the reserve itself does not shift a
// layout made from the middle.
RectTransform* SafeRoot(Object* canvas, const std::string& name) {
    RectTransform* rt = FullScreen(canvas, name);
    rt->fitSafeArea = true;
    rt->reservedTopDp = rt->reservedBottomDp = kBannerBandDp;
    return rt;
}

// One anchor serves as both anchors and the pivot, so size is the real size and pos runs from that
// point of the parent to the same point of the node. With anchor {0.5, 1} and pos {0, -20} the
// node's top edge lies 20 below the parent's top.
RectTransform* Node(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor) {
    Object* o = Object::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* FullScreen(Object* parent, const std::string& name) {
    Object* o = Object::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->Stretch();
    return rt;
}

Image* Box(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
           float cornerRadius, Vec2 anchor) {
    auto* img = Node(parent, name, pos, size, anchor)->object().AddComponent<Image>();
    img->color = color;
    img->shape = cornerRadius > 0 ? Image::Shape::RoundedRect : Image::Shape::Rect;
    img->cornerRadius = cornerRadius;
    return img;
}

Image* Circle(Object* parent, const std::string& name, Vec2 pos, float diameter, Color color,
              Vec2 anchor) {
    auto* img =
        Node(parent, name, pos, {diameter, diameter}, anchor)->object().AddComponent<Image>();
    img->color = color;
    img->shape = Image::Shape::Ellipse;
    return img;
}

Text* Label(Object* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float fontSize, Color color, bool bold, TextAlign align, Vec2 anchor) {
    auto* t = Node(parent, name, pos, size, anchor)->object().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = align;
    // Text takes no presses, so a tap on a caption reaches the control under it.
    t->raycastTarget = false;
    return t;
}

// Scales the three channels alike, in steps of 2% of the original colour, until the contrast
// suffices; a colour that already passes comes back unchanged. The search ends near a fifth of the
// brightness even if the contrast is still too low. It only helps against a light other colour,
// since darkening moves the face away from that.
Color DarkenedAgainst(Color color, Color other) {
    Color out = color;
    for (float k = 1; k > 0.2f && Color::ContrastRatio(out, other) < kCaptionContrast; k -= 0.02f)
        out = Color(color.r * k, color.g * k, color.b * k, color.a);
    return out;
}

// Face and caption belong together: use both from the result, because the face may differ from the
// colour passed in.
ButtonLook LookFor(Color color) {
    // A pale face (gold) keeps its colour under dark letters; any other is darkened until light
    // letters read on it.
    if (Color::ContrastRatio(color, Palette::Ink) >= 7) return {color, Palette::Ink};
    return {DarkenedAgainst(color, Palette::Light), Palette::Light};
}

Button* TextButton(Object* parent, const std::string& name, const std::string& caption, Vec2 pos,
                   Vec2 size, Color color, Vec2 anchor, float fontSize) {
    const ButtonLook look = LookFor(color);
    // Made before the face so that it lies behind it. It is a sibling of the button, not a child,
    // so moving or hiding the returned button's object does not by itself take the shadow along.
    Image* shadow =
        Box(parent, name + " Shadow", pos + Vec2{0, -10}, size,
            Color::Lerp(look.face, Color::Black(), kShadowDarken), size.y * 0.3f, anchor);
    shadow->raycastTarget = false;
    Image* face = Box(parent, name, pos, size, look.face, size.y * 0.3f, anchor);
    auto* b = face->object().AddComponent<Button>();
    // The caption keeps clear of the rounded ends.
    Text* label = Label(&face->object(), "Label", caption, {0, 0}, size - Vec2{size.y * 0.5f, 0},
                        fontSize, look.caption, true);
    label->bestFit = true;
    // A caption asked for below 28 keeps its own size as the minimum, so the minimum never exceeds
    // the wanted size.
    label->minFontSize = std::min(fontSize, 28.f);
    // A style with a sound of its own clicks instead of the kit's sound, never both.
    auto* style =
        jam::ui::ApplyNamedStyle(&face->object(), jam::ui::UIComponentType::Button, "Button");
    // A null result means no style to ask, and the kit's sound is used.
    if (!style || !style->HasStyleSound()) AddClickSound(&face->object());
    return b;
}

Toggle* Switch(Object* parent, const std::string& name, Vec2 pos) {
    Image* track = Box(parent, name, pos, {180, 90}, Palette::Grey, 45);
    TouchArea(&track->object(), {200, kMinTouch});
    auto* toggle = track->object().AddComponent<Toggle>();
    // Starts in the off position. At 45 either way the knob reaches 45 + 37 = 82 of the track's
    // half width of 90, leaving a rim of 8, the same as above and below it.
    Image* knob = Circle(&track->object(), "Knob", {-45, 0}, 74, Palette::Light);
    knob->raycastTarget = false;
    auto* look = track->object().AddComponent<SwitchLook>();
    look->toggle = toggle;
    look->track = track;
    look->knob = knob->rectTransform();
    // As with buttons: a style sound clicks instead of the kit's, never both.
    auto* style =
        jam::ui::ApplyNamedStyle(&track->object(), jam::ui::UIComponentType::Toggle, "Switch");
    if (!style || !style->HasStyleSound()) AddClickSound(&track->object());
    return toggle;
}

// Reads the toggle every frame instead of listening for changes, so a state set without
// notification shows too. It also rewrites the track's colour and the knob's x each time, so
// values set elsewhere do not last.
void SwitchLook::LateUpdate() {
    auto* t = toggle.get();
    if (!t) return;
    if (auto* img = track.get()) img->color = t->isOn() ? Palette::Green : Palette::Grey;
    if (auto* k = knob.get()) k->anchoredPosition.x = t->isOn() ? 45.f : -45.f;
}

Slider* Bar(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color fill,
            bool interactive) {
    Image* track = Box(parent, name, pos, size, Palette::Ink, size.y / 2);
    auto* slider = track->object().AddComponent<Slider>();
    slider->interactable = interactive;
    Object* area = Object::Create("Fill Area", &track->object());
    area->AddComponent<RectTransform>()->Stretch();
    // The fill has no size of its own; the slider gets it as fillRect to spread it inside the
    // stretched area.
    Image* f = Box(area, "Fill", {0, 0}, {0, 0}, fill, size.y / 2);
    f->raycastTarget = false;
    slider->fillRect = f->rectTransform();
    // White leaves the graphic's colour as it is, so a bar that is not interactive does not look
    // greyed out.
    slider->colors.disabledColor = Color::White();
    return slider;
}

Dropdown* Picker(Object* parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::vector<std::string>& options) {
    Image* face = Box(parent, name, pos, size, Palette::Light, 24);
    TouchArea(&face->object(), size);
    auto* d = face->object().AddComponent<Dropdown>();
    // Shifted left and narrowed to make room for the arrow: at a width of 400 the label runs from
    // -190 to 150 and the arrow is centred at 160.
    d->captionText =
        Label(&face->object(), "Label", "", {-20, 0}, size - Vec2{60, 0}, 44, Palette::Ink, true);
    Label(&face->object(), "Arrow", "\u25BC", {size.x / 2 - 40, 0}, {40, size.y}, 32, Palette::Ink,
          true);
    d->fontSize = 44;
    d->itemHeight = 90;
    d->AddOptions(options);
    AddClickSound(&face->object());
    return d;
}

Object* Dialogue(Object* canvas, const std::string& name, const std::string& title,
                 Color titleColour, float panelHeight) {
    // The dimming image fills the canvas and stays a raycast target, so presses beside the panel
    // do not fall through to what lies behind.
    auto* dim = Box(canvas, name, {0, 0}, {0, 0}, Color(0, 0, 0, 0.6f));
    dim->rectTransform()->Stretch();
    Object* screen = &dim->object();
    screen->AddComponent<DialogueBackdrop>();
    Image* panel = Box(screen, "Panel", {0, 0}, {900, panelHeight}, Palette::Panel, 48);
    // From Very High up the panel casts a soft shadow.
    auto* soft = panel->object().AddComponent<UiSoftShadow>();
    soft->size = 48;
    soft->offsetDistance = 14;
    soft->color = Color(0, 0, 0, 0.45f);
    auto* gate = panel->object().AddComponent<GraphicsGate>();
    gate->from = 4;
    gate->target = soft;
    const ButtonLook look = LookFor(titleColour);
    // The band's top is flush with the panel's: for a height of 1200 it is centred at 510 and
    // covers 420 to 600. Band and title are children of the screen and follow the panel, so they
    // draw over it.
    Box(screen, "TitleBand", {0, panelHeight / 2 - 90}, {900, 180}, look.face, 48);
    TitleText(Label(screen, "Title", title, {0, panelHeight / 2 - 90}, {840, 150}, 76, look.caption,
                    true));
    // Returned inactive, so nothing shows until the caller activates it.
    screen->SetActive(false);
    return screen;
}

// Long titles wrap and shrink, but not below 36, so a caller should not pass a smaller font size.
Text* TitleText(Text* t) {
    t->wrap = true;
    t->bestFit = true;
    t->minFontSize = 36;
    return t;
}

// Widens the area that takes presses to at least kMinTouch each way without changing the look. The
// pad is invisible and goes first among the children, so it lies beneath the control's other
// parts.
Image* TouchArea(Object* control, Vec2 size) {
    Vec2 s{std::max(size.x, kMinTouch), std::max(size.y, kMinTouch)};
    Image* pad = Box(control, "TouchArea", {0, 0}, s, Color::Clear());
    pad->object().SetAsFirstSibling();
    return pad;
}

RectTransform* VerticalScroll(Object* view, float height) {
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Only the height comes from here; the anchors set below stretch the width to the view's. The
    // pivot is at the top, so a later change of sizeDelta.y grows the content downwards.
    RectTransform* content = Node(view, "Content", {0, 0}, {0, height}, {0.5f, 1});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    scroll->content = content;
    // The thumb along the right edge, over the content: a sign that there is more to read.
    RectTransform* track = Node(view, "ScrollThumb", {-10, 0}, {14, -32}, {1, 0.5f});
    // With the anchors spread from bottom to top, the size of -32 means 32 less than the view: 968
    // in a view of 1000, 16 short at each end. Being a child of the view, the track stays put
    // while the content moves.
    track->anchorMin = {1, 0};
    track->anchorMax = {1, 1};
    auto* thumb = track->object().AddComponent<ui::ScrollThumb>();
    thumb->Scroll = scroll;
    thumb->color = Palette::Ink.WithAlpha(0.6f);
    return content;
}

// Adds a new component on every call, so call it once per control.
void AddClickSound(Object* control) {
    auto* s = control->AddComponent<ButtonClickSound>();
    s->Clip = GameSounds::Click();
    s->Mixer = GameAudio::ClickGroup;
}

// Showing uses From, so alpha 0 is where that fade starts, while hiding is given 0 without a
// Method of its own. Both ignore the time scale and so still run when the game is paused by it.
UIViewAnimationEvents* FadingView(Object* o, float showSeconds, float hideSeconds) {
    if (!o->GetComponent<CanvasGroup>()) o->AddComponent<CanvasGroup>();
    auto* view = o->AddComponent<UIViewAnimationEvents>();
    view->OnShow.Time = showSeconds;
    view->OnShow.easeType = Ease::OutQuad;
    view->OnShow.IgnoreTimeScale = true;
    view->OnShow.Fade.enabled = true;
    view->OnShow.Fade.Method = AnimationMethod::From;
    view->OnShow.Fade.Alpha = 0;
    view->OnHide.Time = hideSeconds;
    view->OnHide.easeType = Ease::OutQuad;
    view->OnHide.IgnoreTimeScale = true;
    view->OnHide.Fade.enabled = true;
    view->OnHide.Fade.Alpha = 0;
    return view;
}

UIViewAnimationEvents* CoverView(const std::string& canvasName) {
    Canvas* canvas = MakeCanvas(canvasName, 100);
    auto* black = Box(&canvas->object(), "BlackOut", {0, 0}, {0, 0}, Color::Black());
    black->rectTransform()->Stretch();
    auto* cover = FadingView(&black->object(), 0.4f, 0.4f);
    cover->StartBehavior = UIViewStartBehavior::DoNothing;
    // Fetched after FadingView, which makes sure that the group exists. The handlers hold it as a
    // Ref and test it before use.
    Ref<CanvasGroup> group(black->object().GetComponent<CanvasGroup>());
    cover->OnShow.OnStartEvent.Event += [group] {
        if (group) group->blocksRaycasts = true;
    };
    // Presses are let through as soon as hiding starts, so the screen below can be used while the
    // black is still fading.
    cover->OnHide.OnStartEvent.Event += [group] {
        if (group) group->blocksRaycasts = false;
    };
    return cover;
}

}  // namespace UiKit

}  // namespace jam::shell
