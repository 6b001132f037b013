#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/ui/InputField.h"
#include "ui/UIViewAnimationEvents.h"

// Style data for the interface: a style file holds, per kind of control, a list of named styles;
// each property of a style has a "_sync" switch saying whether the style sets it. The database
// file lists the style files in order and picks the current one. Designers edit the JSON under
// assets/ui/ (docs/ui.md); a control takes its style when it is built.
namespace jam::ui {

enum class UIComponentType {
    RectTransform = 0,
    Text = 1,
    Image = 2,
    Button = 3,
    Toggle = 4,
    Slider = 5,
    ScrollBar = 6,
    DropDown = 7,
    InputField = 8,
    ScrollRect = 9,
};

// ---- effects ----

struct QELTUIStyleEffect {
    bool enabled = false;
    bool foldOut = false;
};
struct QELTUIStyleEffectOutline : QELTUIStyleEffect {
    Color EffectColor{0, 0, 0, 0.5f};
    Vec2 EffectDistance{1, -1};
    bool UseGraphicAlpha = true;
};
struct QELTUIStyleEffectShadow : QELTUIStyleEffectOutline {};
enum class GradientDirection { Horizontal, Vertical, Angle, Diagonal };
struct QELTUIStyleEffectGradient : QELTUIStyleEffect {
    GradientDirection m_Direction = GradientDirection::Horizontal;
    Color m_Color1 = Color::White(), m_Color2 = Color::White(), m_Color3 = Color::White(),
          m_Color4 = Color::White();
    float m_Rotation = 0;
    float m_Offset = 0;
    Vec2 m_Offset2{0, 0};
    int m_GradientStyle = 0;
    int m_ColorSpace = -1;  // unspecified
    bool m_IgnoreAspectRatio = true;
};
struct QELTUIStyleEffectShiny : QELTUIStyleEffect {
    float m_EffectFactor = 0.5f;
    float m_Width = 0.192f;
    float m_Rotation = 135;
    float m_Softness = 1;
    float m_Brightness = 0.85f;
    float m_Gloss = 0.25f;
    int m_EffectArea = 0;
    bool m_Play = true;
    bool m_Loop = true;
    float m_Duration = 2;
    float m_LoopDelay = 1;
    int m_UpdateMode = 0;
};
enum class TrueShadowType { OuterShadow = 0, InnerShadow = 1 };
struct QELTUIStyleEffectTrueShadow : QELTUIStyleEffect {
    TrueShadowType ShadowType = TrueShadowType::OuterShadow;
    float Size = 32;
    float spread = 0;
    float offsetAngle = 90;
    float offsetDistance = 8;
    Color color{0, 0, 0, 0.3f};
    int blendMode = 0;
    bool useCasterAlpha = true;
    bool ignoreCasterColor = false;
    int bleedMode = 0;  // black
    bool AdvancedFoldOut = false;
};
// The animation controller of a selectable whose transition is Animation.
struct QELTUIStyleEffectAnimator : QELTUIStyleEffect {
    std::string controller, avatar;
    bool ApplyRootMotion = false;
    int UpdateMode = 0, CullingMode = 0;
    QELTUIStyleEffectAnimator() { enabled = true; }
};
struct QELTUISoundEffectSelectable : QELTUIStyleEffect {
    QELTUISoundEffectAudioSource eventSoundSource;
};

// ---- style records ----

struct QELTUIStyleComponent {
    UIComponentType Type = UIComponentType::Text;
    std::string stylename = "New Style";
    bool foldout = true;
};

struct QELTUIStyleComponentRectTransform : QELTUIStyleComponent {
    Vec3 localPosition{0, 0, 0};
    bool localPosition_sync = false;
    Vec2 size{160, 40};
    bool size_sync = false;
    Vec2 pivot{0.5f, 0.5f};
    bool pivot_sync = false;
    Vec3 localRotation{0, 0, 0};
    bool localRotation_sync = false;
    Vec3 localScale{1, 1, 1};
    bool localScale_sync = false;
    QELTUIStyleComponentRectTransform() { Type = UIComponentType::RectTransform; }
};

struct QELTUIStyleComponentGraphic : QELTUIStyleComponent {
    Color color = Color::White();
    bool color_sync = true;
    bool RayCastTarget = true;
    bool RayCastTarget_sync = true;
    std::string material;  // read and kept, not applied
    bool material_sync = true;
    QELTUIStyleEffectOutline OutlineEffect;
    QELTUIStyleEffectShadow ShadowEffect;
    QELTUIStyleEffectGradient GradientEffect;
    QELTUIStyleEffectShiny ShinyEffect;
    QELTUIStyleEffectTrueShadow TrueShadow;
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct QELTUIStyleComponentText : QELTUIStyleComponentGraphic {
    std::string font;
    bool font_sync = true;
    FontStyle fontStyle = FontStyle::Normal;
    bool fontStyle_sync = true;
    float FontSize = 14;
    bool FontSize_sync = true;
    float lineSpacing = 1;
    bool lineSpacing_sync = true;
    bool RichText = true;
    bool RichText_sync = true;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Alignment_sync = true;
    bool alignByGeometry = false;
    bool alignByGeometry_sync = true;
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    bool HorizontalOverflow_sync = true;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Truncate;
    bool VerticalOverflow_sync = true;
    bool BestFit = false;
    bool BestFit_sync = true;
    float MinSize = 1, MaxSize = 1;
    QELTUIStyleComponentText() { Type = UIComponentType::Text; }
    // A named style starts in dark grey ink; an unnamed one in white.
    explicit QELTUIStyleComponentText(std::string name);
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
struct QELTUIStyleComponentImage : QELTUIStyleComponentGraphic {
    std::string sourceImage;
    bool sourceImage_sync = true;
    ImageType type = ImageType::Simple;
    bool type_sync = true;
    bool UseSpriteMesh = false;
    bool PreserveAspect = false;
    bool FillCenter = true;
    int fillMethod = 4;  // radial 360
    int fillOrigin = 0;
    float fillAmount = 1;
    bool clockWise = true;  // carried, not applied
    QELTUIStyleComponentImage() { Type = UIComponentType::Image; }
    explicit QELTUIStyleComponentImage(std::string name) : QELTUIStyleComponentImage() {
        stylename = std::move(name);
    }
};

enum class SelectableTransition { None, ColorTint, SpriteSwap, Animation };
struct UIStyleColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::White();
    Color pressedColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 1};
    Color selectedColor{0, 0, 0, 0};
    Color disabledColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 128 / 255.f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

struct QELTUIStyleComponentSelectable : QELTUIStyleComponent {
    SelectableTransition transition = SelectableTransition::ColorTint;
    bool transition_sync = true;
    UIStyleColorBlock colorBlock;
    std::string HighlitedSprite, PressedSprite, DisabledSprite;
    std::string normalTrigger = "Normal", highlightedTrigger = "Highlited",
                pressedTrigger = "Pressed", disabledTrigger = "Disabled";
    QELTUIStyleEffectAnimator Animtor;
    QELTUISoundEffectSelectable Sound;
};

struct QELTUIStyleComponentButton : QELTUIStyleComponentSelectable {
    QELTUIStyleComponentButton() { Type = UIComponentType::Button; }
};

enum class ToggleTransition { None, Fade };
struct QELTUIStyleComponentToggle : QELTUIStyleComponentSelectable {
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    bool toggleTransition_sync = true;
    QELTUIStyleComponentToggle() { Type = UIComponentType::Toggle; }
};

// Sliders and scroll bars share the four directions.
enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
struct QELTUIStyleComponentSlider : QELTUIStyleComponentSelectable {
    BarDirection direction = BarDirection::LeftToRight;
    bool direction_sync = true;
    float MinValue = 0;
    bool MinValue_sync = true;
    float MaxValue = 1;
    bool MaxValue_sync = true;
    bool WholeNumbers = false;
    bool WholeNumbers_sync = true;
    float value = 0;
    bool value_sync = true;
    QELTUIStyleComponentSlider() { Type = UIComponentType::Slider; }
};

struct QELTUIStyleComponentScrollBar : QELTUIStyleComponentSelectable {
    BarDirection direction = BarDirection::LeftToRight;
    bool direction_sync = true;
    float value = 0;
    bool value_sync = true;
    float Size = 0.2f;
    bool Size_sync = true;
    int NoofSteps = 0;
    bool NoofSteps_sync = true;
    QELTUIStyleComponentScrollBar() { Type = UIComponentType::ScrollBar; }
};

struct QELTUIStyleComponentDropDown : QELTUIStyleComponentSelectable {
    int value = 0;
    bool Value_sync = true;
    std::vector<std::string> optionsList{"Option A", "Option B", "Option C"};
    bool optionsList_sync = true;  // the control's options are replaced whatever it says
    QELTUIStyleComponentDropDown() { Type = UIComponentType::DropDown; }
};

// The input field's choices are the engine control's own.
using InputContentType = InputField::ContentType;
using InputLineType = InputField::LineType;
using InputType = InputField::InputType;
using InputCharacterValidation = InputField::CharacterValidation;
struct QELTUIStyleComponentInputField : QELTUIStyleComponentSelectable {
    std::string Text;
    bool Text_sync = true;
    int characterLimit = 0;
    bool characterLimit_sync = true;
    InputContentType contentType = InputContentType::Standard;
    bool contentType_sync = true;
    InputLineType lineType = InputLineType::SingleLine;
    bool lineType_sync = true;
    InputType inputType = InputType::AutoCorrect;
    bool inputType_sync = true;
    int keyBoardType = 0;
    bool keyBoardType_sync = true;
    InputCharacterValidation CharacterValidation = InputCharacterValidation::None;
    bool CharacterValidation_sync = true;
    float CaretBlinkRate = 0.85f;
    bool CaretBlinkRate_sync = true;
    float CaretWidth = 1;
    bool CaretWidth_sync = true;
    bool CustomCaretColor = false;
    bool CustomCaretColor_sync = true;
    Color CaretColor{0.19607843f, 0.19607843f, 0.19607843f, 1};
    bool CaretColor_sync = true;
    Color SelectionColor{0.65882355f, 0.80784315f, 1, 1};
    bool SelectionColor_sync = true;
    bool HideMobileInput = false;
    bool HideMobileInput_sync = true;
    bool Readonly = false;
    bool Readonly_sync = true;
    QELTUISoundEffectAudioSource onEndEdit;  // on the apply component's Source2
    QELTUIStyleComponentInputField() { Type = UIComponentType::InputField; }
};

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };
enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };
struct QELTUIStyleComponentScrollRect : QELTUIStyleComponent {
    bool Horizontal = true;
    bool Horizontal_sync = true;
    bool Vertical = true;
    bool Vertical_sync = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;
    bool movementType_sync = true;  // with elasticity
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    bool Inertia_sync = true;  // with the deceleration rate
    float ScrollSensativity = 1;
    bool ScrollSensativity_sync = true;
    ScrollbarVisibility HorizontalScrollbarVisibility =
        ScrollbarVisibility::AutoHideAndExpandViewport;
    float HorizontalScrollbarSpacing = -3;
    bool HorizontalScrollbarVisibility_sync = true;  // with the spacing
    ScrollbarVisibility VerticalScrollbarVisibility =
        ScrollbarVisibility::AutoHideAndExpandViewport;
    float VerticalScrollbarSpacing = -3;
    bool VerticalScrollbarVisibility_sync = true;  // with the spacing
    QELTUISoundEffectAudioSource onValueChange;    // on the apply component's Source1
    QELTUIStyleComponentScrollRect() { Type = UIComponentType::ScrollRect; }
};

// ---- a style file and the database ----

class QELTUIStyle {
public:
    static constexpr const char* styleAssetName = "QELT UI Styling";
    static constexpr const char* styleResourcesRelativePath = "ui";
    static constexpr const char* styleExtension = ".json";

    std::string name;  // the file's name, as the database lists it
    std::vector<QELTUIStyleComponentRectTransform> RectTransformStyles;
    std::vector<QELTUIStyleComponentImage> ImageStyles;
    std::vector<QELTUIStyleComponentText> TextStyles;
    std::vector<QELTUIStyleComponentButton> ButtonStyles;
    std::vector<QELTUIStyleComponentToggle> ToggleStyles;
    std::vector<QELTUIStyleComponentSlider> SliderStyles;
    std::vector<QELTUIStyleComponentScrollBar> ScrollBarStyles;
    std::vector<QELTUIStyleComponentDropDown> DropDownStyles;
    std::vector<QELTUIStyleComponentInputField> InputFieldStyles;
    std::vector<QELTUIStyleComponentScrollRect> ScrollRectFieldStyles;
    UIComponentType selectedUIControls = UIComponentType::Text;

    // The current style file of the current database; an empty style when there is none.
    static QELTUIStyle& Instance();

    const std::vector<QELTUIStyleComponentRectTransform>& GetRectTransformStyles() const {
        return RectTransformStyles;
    }
    const std::vector<QELTUIStyleComponentImage>& GetImageStyles() const { return ImageStyles; }
    const std::vector<QELTUIStyleComponentText>& GetTextStyles() const { return TextStyles; }
    const std::vector<QELTUIStyleComponentButton>& GetButtonStyles() const { return ButtonStyles; }
    const std::vector<QELTUIStyleComponentToggle>& GetToggleStyles() const { return ToggleStyles; }
    const std::vector<QELTUIStyleComponentSlider>& GetSliderStyles() const { return SliderStyles; }
    const std::vector<QELTUIStyleComponentScrollBar>& GetScrollBarStyles() const {
        return ScrollBarStyles;
    }
    const std::vector<QELTUIStyleComponentDropDown>& GetDropDownStyles() const {
        return DropDownStyles;
    }
    const std::vector<QELTUIStyleComponentInputField>& GetInputFieldStyles() const {
        return InputFieldStyles;
    }
    const std::vector<QELTUIStyleComponentScrollRect>& GetScrollRectFieldStyles() const {
        return ScrollRectFieldStyles;
    }
    void AddToggleStyle(QELTUIStyleComponentToggle s) { ToggleStyles.push_back(std::move(s)); }
    void AddSliderStyle(QELTUIStyleComponentSlider s) { SliderStyles.push_back(std::move(s)); }
    void AddScrollBarStyle(QELTUIStyleComponentScrollBar s) {
        ScrollBarStyles.push_back(std::move(s));
    }
    void AddDropDownStyle(QELTUIStyleComponentDropDown s) {
        DropDownStyles.push_back(std::move(s));
    }
    void AddInputFieldStyle(QELTUIStyleComponentInputField s) {
        InputFieldStyles.push_back(std::move(s));
    }
    void AddScrollRectStyle(QELTUIStyleComponentScrollRect s) {
        ScrollRectFieldStyles.push_back(std::move(s));
    }
    void AddRectTransformStyle(QELTUIStyleComponentRectTransform s) {
        RectTransformStyles.push_back(std::move(s));
    }
    void AddImageStyle(QELTUIStyleComponentImage s) { ImageStyles.push_back(std::move(s)); }
    void AddTextStyle(QELTUIStyleComponentText s) { TextStyles.push_back(std::move(s)); }
    void AddButtonStyle(QELTUIStyleComponentButton s) { ButtonStyles.push_back(std::move(s)); }
    UIComponentType GetSelectedUIControls() const { return selectedUIControls; }
    void SetSelectedUIControls(UIComponentType t) { selectedUIControls = t; }
    static std::string GetStylesDirectoryFullPath();
    void DirtyEditor() {}

    // Index of the first style of that kind with that name, or -1.
    int IndexOf(UIComponentType kind, const std::string& stylename) const;
    // Names of the styles of that kind, in order.
    std::vector<std::string> NamesOf(UIComponentType kind) const;

    // A style file from its JSON text. Anything that is not a JSON object gives an empty style
    // with a warning; a field of the wrong type or out of range keeps its default with a
    // warning naming it. Never throws.
    static QELTUIStyle FromJsonText(const std::string& text, const std::string& name = "");
    static QELTUIStyle FromJson(const nlohmann::json& doc, const std::string& name = "");
};

class QELTUIStyleDatabase {
public:
    static constexpr const char* styleAssetName = "QELT UI Styling Database";
    // Where the resources keep it: the asset's name in the style folder.
    static constexpr const char* kResourceName = "ui/QELT UI Styling Database";

    int selectedStyleIndex = 0;
    std::vector<std::string> styleNames;  // as listed in the database file, in order
    std::vector<QELTUIStyle> styles;      // loaded in the same order

    // The database of the running engine, read from the resources on first use; a missing
    // database file gives an empty database (nothing is styled).
    static QELTUIStyleDatabase& Instance();
    // Forgets the loaded database so the next Instance() reads the files again (a style file
    // changed on disk, or another engine started).
    static void Reset();

    // Reads the database file and every style file it lists again.
    void RefreshDatabase();
    // The selected style file, or null when the index is negative or past the end.
    const QELTUIStyle* GetSelectedStyle() const;
    // Makes the selected style file the current one (QELTUIStyle::Instance).
    void ApplySelectedQELTUIStyle();
    void SetSelectedStyleIndex(int index) { selectedStyleIndex = index; }
    // The first style file of that name; unchanged when none has it.
    void SetSelectedStyleIndexWithStyleName(const std::string& name);
    int GetSelectedStyleIndex() const { return selectedStyleIndex; }
    const std::vector<QELTUIStyle>& GetAllStyles() const { return styles; }
    const std::vector<std::string>& GetAllFileNamesOnlyInDirectory() const { return styleNames; }
    static std::string GetStylesDirectoryFullPath() {
        return QELTUIStyle::GetStylesDirectoryFullPath();
    }

    // The database from its JSON text: {"selectedStyleIndex": 0, "styles": ["ui/Default"]}.
    // Each listed style file is read from the resources.
    static QELTUIStyleDatabase FromJsonText(const std::string& text);

private:
    QELTUIStyle current_;
    bool hasCurrent_ = false;
    friend class QELTUIStyle;
};

}  // namespace jam::ui
