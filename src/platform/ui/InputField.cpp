/*
 * Edits a single line of text at its end and shows it through a text component, a placeholder and
 * a caret. Key presses read in Update pass through Type and Accepts to Set, which stores the text,
 * refreshes the display and then notifies. A click gives the field focus; a press elsewhere,
 * Enter, Escape or disabling ends the edit and invokes onEndEdit. LateUpdate refreshes each time
 * it runs, which keeps the caret blinking and in place.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace jam {

namespace {
// The share of the letter height one character of the UI font advances, on average; the
// caret is placed by it since the glyphs are measured only where text is drawn.
constexpr float kAdvance = 0.56f;

// Compares plain ASCII ranges, so the result does not depend on the locale.
bool Digit(char c) {
    return c >= '0' && c <= '9';
}
bool Letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

void InputField::Awake() {
    Object* o = Object::Create("Caret", &object());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0.5f};
    caret_ = o->AddComponent<Image>();
    // Keeps the caret from taking presses meant for the field.
    caret_->raycastTarget = false;
    caret_->SetShown(false);
}

// Judges one character as an addition to the end of the current text. The content types listed
// override characterValidation; the others leave it in force. The limit counts bytes.
bool InputField::Accepts(char c) const {
    if (characterLimit > 0 && static_cast<int>(text_.size()) >= characterLimit) return false;
    auto validation = characterValidation;
    switch (contentType) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            validation = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            validation = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            validation = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            validation = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            validation = CharacterValidation::EmailAddress;
            break;
        default:
            break;
    }
    switch (validation) {
        case CharacterValidation::None:
            // The cast keeps bytes from 0x80 up from comparing as negative where char is signed;
            // control characters are refused.
            return static_cast<unsigned char>(c) >= 0x20;
        case CharacterValidation::Integer:
            return Digit(c) || (c == '-' && text_.empty());
        case CharacterValidation::Decimal:
            // Accepts "-1.5" character by character, but refuses a second point or a minus after
            // the first character.
            return Digit(c) || (c == '-' && text_.empty()) ||
                   (c == '.' && text_.find('.') == std::string::npos);
        case CharacterValidation::Alphanumeric:
            return Digit(c) || Letter(c);
        case CharacterValidation::Name:
            // A space must follow a character other than a space, so neither leading nor double
            // spaces can be typed.
            return Letter(c) || (c == ' ' && !text_.empty() && text_.back() != ' ');
        case CharacterValidation::EmailAddress:
            return Digit(c) || Letter(c) || c == '@' || c == '.' || c == '-' || c == '_';
    }
    return false;
}

void InputField::SetText(const std::string& t) {
    Set(t, true);
}
void InputField::SetTextWithoutNotify(const std::string& t) {
    Set(t, false);
}

// Text set from code is cut to the limit but not checked by Accepts. Unchanged text returns early,
// with no refresh and no notification.
void InputField::Set(std::string t, bool notify) {
    if (characterLimit > 0 && static_cast<int>(t.size()) > characterLimit)
        t.resize(static_cast<size_t>(characterLimit));
    if (t == text_) return;
    text_ = std::move(t);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

bool InputField::Type(char c) {
    if (readOnly || !Accepts(c)) return false;
    Set(text_ + c, true);
    return true;
}

void InputField::Backspace() {
    if (readOnly || text_.empty()) return;
    Set(text_.substr(0, text_.size() - 1), true);
}

void InputField::ActivateInputField() {
    if (readOnly || focused_) return;
    focused_ = true;
    // Restarts the blink, so the caret is visible as soon as the field gains focus.
    focusTime_ = Time::unscaledTime();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the refresh so that the caret hides, and before the callback so that a
    // listener calling this again returns at once.
    focused_ = false;
    Refresh();
    onEndEdit.Invoke(text_);
}

bool InputField::CaretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate <= 0) return true;
    double period = 1.0 / caretBlinkRate;
    // Visible for the first half of each period: at a rate of 2 the period is 0.5 seconds and the
    // caret shows for 0.25 of it.
    return std::fmod(Time::unscaledTime() - focusTime_, period) < period / 2;
}

void InputField::Refresh() {
    if (Text* t = textComponent.get())
        t->text = contentType == ContentType::Password || inputType == InputType::Password
                      ? std::string(text_.size(), '*')
                      : text_;
    if (Graphic* p = placeholder.get()) p->SetShown(text_.empty());
    Image* c = caret_.get();
    // Text set before Awake has made the caret still reaches the text component and placeholder.
    if (!c) return;
    c->SetShown(CaretVisible());
    Text* t = textComponent.get();
    auto* rt = c->GetComponent<RectTransform>();
    if (!t || !rt) return;
    // Just after the text's last character, as the text sits in its own rect.
    float size = t->fontSize;
    // Uses the displayed string: 5 characters at size 40 give 0.56 * 40 * 5 = 112 units.
    float width = kAdvance * size * static_cast<float>(t->text.size());
    float x = 0;
    if (auto* trt = t->GetComponent<RectTransform>()) {
        Rect mine =
            GetComponent<RectTransform>() ? GetComponent<RectTransform>()->Node().rect : Rect{};
        Rect box = trt->Node().rect;
        // The caret is anchored to the field's left edge, so the text box's position is taken
        // relative to that.
        float left = box.x - mine.x;
        // Centred text grows both ways, so its end is half the width past the middle: 56 for a
        // width of 112. Right-aligned text ends at the box's right edge.
        x = t->alignment == TextAlign::Left     ? left + width
            : t->alignment == TextAlign::Center ? left + box.w / 2 + width / 2
                                                : left + box.w;
    }
    rt->anchoredPosition = {x + caretWidth / 2, 0};
    rt->sizeDelta = {std::max(caretWidth, 1.f), size * 1.1f};
    c->color = customCaretColor ? caretColor : t->color;
}

void InputField::Update() {
    if (!focused_) return;
    Input& in = GetInput();
    // A press that did not land on this field ends the edit.
    if (in.GetMouseButtonDown(0) && pressFrame_ != Time::frameCount()) {
        DeactivateInputField();
        return;
    }
    // Both keys keep the typed text; Escape does not restore the earlier one.
    if (in.GetKeyDown(Key::Enter) || in.GetKeyDown(Key::Escape)) {
        DeactivateInputField();
        return;
    }
    if (in.GetKeyDown(Key::Backspace)) Backspace();
    if (in.GetKeyDown(Key::Space)) Type(' ');
    // Relies on the key codes from A to Z being consecutive: Key::A + 2 types 'c'. Letters arrive
    // in lower case, and the digits below depend on the same ordering.
    for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Z); ++k)
        if (in.GetKeyDown(static_cast<Key>(k)))
            Type(static_cast<char>('a' + (k - static_cast<int>(Key::A))));
    for (int k = static_cast<int>(Key::Num0); k <= static_cast<int>(Key::Num9); ++k)
        if (in.GetKeyDown(static_cast<Key>(k)))
            Type(static_cast<char>('0' + (k - static_cast<int>(Key::Num0))));
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Invokes onEndEdit if the field was being edited, and does nothing otherwise.
    DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    // Update compares this with the current frame, so a press on the field keeps the focus only if
    // this has run before Update in that frame.
    pressFrame_ = Time::frameCount();
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (!TakeClick()) return;
    ActivateInputField();
}

}  // namespace jam
