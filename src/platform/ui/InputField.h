#pragma once
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace jam {

// A one-line text entry. A click focuses it (unless readOnly); while focused the keyboard's
// letters, digits and space are typed at the end, Backspace takes the last character away, and
// Enter, Escape or a press anywhere else ends the edit (onEndEdit). The text shows on
// textComponent (a password as stars), the placeholder while it is empty, and a blinking caret
// after the text while focused.
class InputField : public Selectable {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom,
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    enum class InputType { Standard, AutoCorrect, Password };
    enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    InputType inputType = InputType::Standard;
    int keyboardType = 0;  // which on-screen keyboard a phone shows; kept for the platform
    CharacterValidation characterValidation = CharacterValidation::None;
    float caretBlinkRate = 0.85f;  // blinks a second; 0: always shown
    float caretWidth = 1;          // canvas units
    bool customCaretColor = false;
    Color caretColor{0.19607843f, 0.19607843f, 0.19607843f, 1};
    Color selectionColor{0.65882355f, 0.80784315f, 1, 1};
    bool shouldHideMobileInput = false;
    bool readOnly = false;
    CallbackList1<const std::string&> onValueChanged;
    CallbackList1<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; the validation applies to typed characters only.
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Types one character as a key press would: refused by the validation, the limit or
    // readOnly.
    bool Type(char c);
    void Backspace();
    // Whether the caret is drawn on this frame (focused, and in the shown half of a blink).
    bool CaretVisible() const;

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    void Set(std::string t, bool notify);
    bool Accepts(char c) const;
    void Refresh();
    std::string text_;
    bool focused_ = false;
    uint64_t pressFrame_ = 0;
    double focusTime_ = 0;
    Ref<Image> caret_;
};

}  // namespace jam
