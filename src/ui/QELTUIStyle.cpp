/*
 * Turns style JSON into typed style records and serves the currently selected style. The database
 * is loaded into a slot tied to the running engine on first request. It parses its own file, then
 * loads and parses the listed style files, where a Reader copies fields over defaults already set
 * in the records. Bad data therefore costs a warning and the affected field, entry or list, while
 * the rest still loads. The selected style is then copied into the database as the current one, so
 * changing the selection shows through QELTUIStyle::Instance() only after it is applied or the
 * database is refreshed.
 */
#include "ui/QELTUIStyle.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace jam::ui {

namespace {

using nlohmann::json;

// The engine's loaded database: each engine reads the files once, on first use.
struct UIStyleService : EngineService {
    // Empty means not loaded yet, which differs from a loaded database without styles. The first
    // makes Instance() read the files, the second does not.
    std::optional<QELTUIStyleDatabase> db;
};

// Picks the storage that Instance() and Reset() work on. With a current engine it is that engine's
// service, so switching engines switches databases. Without one it is a single static slot, which
// outlives engines and keeps its content until Reset() is called while no engine is current.
std::optional<QELTUIStyleDatabase>& Slot() {
    if (Engine* e = Engine::CurrentOrNull()) return e->Service<UIStyleService>().db;
    static std::optional<QELTUIStyleDatabase> noEngine;
    return noEngine;
}

// Reads the fields of one record, warning about and skipping each that does not fit.
class Reader {
public:
    // Keeps a reference to the JSON object, not a copy, so the parsed document must outlive the
    // Reader. The path in where is owned and serves the warnings.
    Reader(const json& o, std::string where) : o_(o), where_(std::move(where)) {}

    // Shows the pattern the field readers share: an absent key returns silently and leaves out as
    // the caller set it, so defaults must be in the record before reading. A key that is present
    // with null is not absent; it has the wrong type and draws a warning.
    void Bool(const char* key, bool& out) const {
        const json* v = Find(key);
        if (!v) return;
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Bad(key, "a true or false");
    }
    // A number within [lo, hi]; lo excluded when openLow.
    void Float(const char* key, float& out, float lo = -1e9f, float hi = 1e9f,
               bool openLow = false) const {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number()) return Bad(key, "a number");
        double d = v->get<double>();
        // The range is tested on the double, before narrowing. With lo 0 and openLow set, as for
        // FontSize, 0 is refused and 0.5 accepted; without openLow, 0 passes.
        if (!std::isfinite(d) || d < lo || d > hi || (openLow && d <= lo))
            return Bad(key, "a number in range");
        out = static_cast<float>(d);
    }
    void Int(const char* key, int& out, int lo = -1000000, int hi = 1000000) const {
        const json* v = Find(key);
        if (!v) return;
        // A number written as 3.0 is refused too, because the parser stores it as floating point.
        if (!v->is_number_integer()) return Bad(key, "a whole number");
        // Read at 64 bits so that the range test comes before the narrowing: 3000000000 is
        // reported as out of range instead of wrapping when cast to int.
        auto i = v->get<int64_t>();
        if (i < lo || i > hi) return Bad(key, "a whole number in range");
        out = static_cast<int>(i);
    }
    void String(const char* key, std::string& out) const {
        const json* v = Find(key);
        if (!v) return;
        if (v->is_string())
            out = v->get<std::string>();
        else
            Bad(key, "a text");
    }
    // "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] with channels 0..1.
    void Colour(const char* key, Color& out) const {
        const json* v = Find(key);
        if (!v) return;
        if (auto c = ParseColour(*v))
            out = *c;
        else
            Bad(key, "a colour (\"#rrggbb\" or channels 0..1)");
    }
    void Vector2(const char* key, Vec2& out) const {
        // Sized for the larger vector and shared in shape with Vector3. Numbers may have filled
        // part of it when it fails, so out is assigned only on success and never ends up half
        // changed.
        float f[3];
        if (Numbers(key, f, 2)) out = {f[0], f[1]};
    }
    void Vector3(const char* key, Vec3& out) const {
        float f[3];
        if (Numbers(key, f, 3)) out = {f[0], f[1], f[2]};
    }
    // A name out of names (its index), or its index itself.
    template <class E, size_t N>
    void Enum(const char* key, E& out, const char* const (&names)[N]) const {
        // N is deduced from the name table, so the accepted indices follow the table's length.
        // Names must match exactly, including case. For Alignment, "MiddleCenter" and 4 give the
        // same value; 9 is refused because the table has nine entries, 0 to 8.
        const json* v = Find(key);
        if (!v) return;
        if (v->is_string()) {
            for (size_t i = 0; i < N; ++i)
                if (v->get_ref<const std::string&>() == names[i]) {
                    out = static_cast<E>(i);
                    return;
                }
        } else if (v->is_number_integer()) {
            auto i = v->get<int64_t>();
            if (i >= 0 && static_cast<size_t>(i) < N) {
                out = static_cast<E>(i);
                return;
            }
        }
        // Reached by an unknown name, an index outside the table and a value of any other type
        // alike, since the successful branches have returned.
        Bad(key, "one of its names");
    }
    // Null covers both an absent key and a value of the wrong type, but only the latter is
    // reported. Callers can simply skip the nested record in either case.
    const json* Object(const char* key) const {
        const json* v = Find(key);
        if (v && !v->is_object()) {
            Bad(key, "an object");
            return nullptr;
        }
        return v;
    }
    const std::string& where() const { return where_; }

    // Gives no value for a malformed colour and logs nothing itself; Colour turns that into the
    // warning. It is static because it needs no record or path.
    static std::optional<Color> ParseColour(const json& v) {
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            // The length includes the '#', so 7 means six digits and 9 means eight. Short forms
            // such as "#fff" are refused.
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
            uint32_t hex = 0;
            for (size_t i = 1; i < s.size(); ++i) {
                char c = s[i];
                int d = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
                if (d < 0) return std::nullopt;
                // Each digit shifts the earlier ones up by four bits. Eight digits fill the 32
                // bits exactly, so the length check above is what prevents overflow.
                hex = hex * 16 + static_cast<uint32_t>(d);
            }
            if (s.size() == 7) return Color::Rgb(hex);
            // With eight digits the alpha is the lowest byte: "#ff800080" splits into the colour
            // ff8000 and alpha 0x80 / 255, about 0.5.
            return Color::Rgb(hex >> 8, (hex & 0xff) / 255.f);
        }
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return std::nullopt;
        // The fourth channel starts at 1, so a three-number list gives an opaque colour.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return std::nullopt;
            double d = v[i].get<double>();
            if (!(d >= 0 && d <= 1)) return std::nullopt;
            ch[i] = static_cast<float>(d);
        }
        return Color(ch[0], ch[1], ch[2], ch[3]);
    }

private:
    // Returns a pointer into the document, valid while the document lives. Lookups go from the
    // code's keys to the file, so a misspelt key in a file goes unnoticed: its field keeps the
    // default without any warning.
    const json* Find(const char* key) const {
        auto it = o_.find(key);
        return it == o_.end() ? nullptr : &*it;
    }
    // Requires exactly n numbers and stops at the first bad one. Elements before that one may
    // already be in out, so callers must use the buffer only when this returns true.
    bool Numbers(const char* key, float* out, size_t n) const {
        const json* v = Find(key);
        if (!v) return false;
        bool ok = v->is_array() && v->size() == n;
        for (size_t i = 0; ok && i < n; ++i) {
            ok = (*v)[i].is_number() && std::isfinite((*v)[i].get<double>());
            if (ok) out[i] = static_cast<float>((*v)[i].get<double>());
        }
        if (!ok) Bad(key, "a list of numbers");
        return ok;
    }
    void Bad(const char* key, const char* wanted) const {
        // The path leads a designer to the field. A spread of 2 in the third text style reads: UI
        // style ui/Default.TextStyles[2].TrueShadow: "spread" is not a number in range; the
        // default is kept.
        Log::Warning("UI style " + where_ + ": \"" + key + "\" is not " + wanted +
                     "; the default is kept");
    }
    const json& o_;
    std::string where_;
};

// In these tables the position is the enum value, because Reader::Enum casts the index. Reordering
// a table or its enum alone would silently give files a different meaning, and a new enumerator
// needs its name at the same position.
constexpr const char* kFontStyles[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
constexpr const char* kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr const char* kHorizontal[] = {"Wrap", "Overflow"};
constexpr const char* kVertical[] = {"Truncate", "Overflow"};
constexpr const char* kImageTypes[] = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr const char* kTransitions[] = {"None", "ColorTint", "SpriteSwap", "Animation"};
constexpr const char* kGradientDirections[] = {"Horizontal", "Vertical", "Angle", "Diagonal"};
constexpr const char* kShadowTypes[] = {"OuterShadow", "InnerShadow"};
constexpr const char* kToggleTransitions[] = {"None", "Fade"};
constexpr const char* kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
// This table and the next three belong to enums that InputField declares, so their order has to
// follow that control's and not a declaration in the style header.
constexpr const char* kContentTypes[] = {
    "Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric",
    "Name",     "EmailAddress",  "Password",      "Pin",           "Custom"};
constexpr const char* kLineTypes[] = {"SingleLine", "MultiLineSubmit", "MultiLineNewline"};
constexpr const char* kInputTypes[] = {"Standard", "AutoCorrect", "Password"};
constexpr const char* kValidations[] = {"None",         "Integer", "Decimal",
                                        "Alphanumeric", "Name",    "EmailAddress"};
constexpr const char* kMovementTypes[] = {"Unrestricted", "Elastic", "Clamped"};
constexpr const char* kVisibilities[] = {"Permanent", "AutoHide", "AutoHideAndExpandViewport"};

void ReadEffect(const Reader& r, QELTUIStyleEffect& e) {
    r.Bool("enabled", e.enabled);
    r.Bool("foldOut", e.foldOut);
}
// Also fills ShadowEffect, whose type derives from the outline's and adds no fields.
void ReadOutline(const Reader& r, QELTUIStyleEffectOutline& e) {
    ReadEffect(r, e);
    r.Colour("EffectColor", e.EffectColor);
    r.Vector2("EffectDistance", e.EffectDistance);
    r.Bool("UseGraphicAlpha", e.UseGraphicAlpha);
}
void ReadGradient(const Reader& r, QELTUIStyleEffectGradient& e) {
    ReadEffect(r, e);
    r.Enum("m_Direction", e.m_Direction, kGradientDirections);
    r.Colour("m_Color1", e.m_Color1);
    r.Colour("m_Color2", e.m_Color2);
    r.Colour("m_Color3", e.m_Color3);
    r.Colour("m_Color4", e.m_Color4);
    r.Float("m_Rotation", e.m_Rotation);
    r.Float("m_Offset", e.m_Offset);
    r.Vector2("m_Offset2", e.m_Offset2);
    r.Int("m_GradientStyle", e.m_GradientStyle);
    r.Int("m_ColorSpace", e.m_ColorSpace);
    r.Bool("m_IgnoreAspectRatio", e.m_IgnoreAspectRatio);
}
void ReadShiny(const Reader& r, QELTUIStyleEffectShiny& e) {
    ReadEffect(r, e);
    r.Float("m_EffectFactor", e.m_EffectFactor, 0, 1);
    r.Float("m_Width", e.m_Width, 0, 1);
    r.Float("m_Rotation", e.m_Rotation);
    r.Float("m_Softness", e.m_Softness, 0, 1);
    r.Float("m_Brightness", e.m_Brightness, 0, 1);
    r.Float("m_Gloss", e.m_Gloss, 0, 1);
    r.Int("m_EffectArea", e.m_EffectArea);
    r.Bool("m_Play", e.m_Play);
    r.Bool("m_Loop", e.m_Loop);
    // Zero is excluded for the duration, while the delay below may be 0.
    r.Float("m_Duration", e.m_Duration, 0, 1e6f, true);
    r.Float("m_LoopDelay", e.m_LoopDelay, 0);
    r.Int("m_UpdateMode", e.m_UpdateMode);
}
void ReadTrueShadow(const Reader& r, QELTUIStyleEffectTrueShadow& e) {
    ReadEffect(r, e);
    r.Enum("ShadowType", e.ShadowType, kShadowTypes);
    r.Float("Size", e.Size, 0);
    r.Float("spread", e.spread, 0, 1);
    r.Float("offsetAngle", e.offsetAngle);
    r.Float("offsetDistance", e.offsetDistance);
    r.Colour("color", e.color);
    r.Int("blendMode", e.blendMode);
    r.Bool("useCasterAlpha", e.useCasterAlpha);
    r.Bool("ignoreCasterColor", e.ignoreCasterColor);
    r.Int("bleedMode", e.bleedMode);
}
// Shared by the event sound of selectables, onEndEdit of input fields and onValueChange of scroll
// rects, so a change to a key or range here affects all three.
void ReadSound(const Reader& r, QELTUISoundEffectAudioSource& s) {
    r.Bool("enabled", s.enabled);
    r.String("Clip", s.Clip);
    r.String("Mixer", s.Mixer);
    r.Bool("Mute", s.Mute);
    r.Bool("BypassEffects", s.BypassEffects);
    // The key is matched letter for letter. Changing its spelling here would make files that use
    // this one keep the default silently.
    r.Bool("BypassLinstenerEffects", s.BypassLinstenerEffects);
    r.Bool("BypassReverbZones", s.BypassReverbZones);
    r.Bool("PlayOnAwake", s.PlayOnAwake);
    r.Bool("Loop", s.Loop);
    r.Int("Priority", s.Priority, 0, 256);
    r.Float("Volume", s.Volume, 0, 1);
    r.Float("Pitch", s.Pitch, 0.1f, 3);
    r.Float("StereoPan", s.StereoPan, -1, 1);
    r.Float("SpatialBlend", s.SpatialBlend, 0, 1);
    r.Float("ReverbZoneMix", s.ReverbZoneMix, 0, 1.1f);
}

// Descends into a nested object: fn gets a Reader for the child, with the key appended to the
// path. When the object is absent or of the wrong type fn is not called, and the nested record
// keeps its defaults. The child Reader is a temporary, so fn must not store it.
template <class Fn>
void Sub(const Reader& r, const char* key, Fn&& fn) {
    if (const json* o = r.Object(key)) fn(Reader(*o, r.where() + "." + key));
}

void ReadComponent(const Reader& r, QELTUIStyleComponent& c) {
    r.String("stylename", c.stylename);
    r.Bool("foldout", c.foldout);
}

// Common part of text and image styles. The effects are read in place through references into g,
// so an effect that sets only one key keeps its other defaults.
void ReadGraphic(const Reader& r, QELTUIStyleComponentGraphic& g) {
    ReadComponent(r, g);
    r.Colour("color", g.color);
    r.Bool("color_sync", g.color_sync);
    r.Bool("RayCastTarget", g.RayCastTarget);
    r.Bool("RayCastTarget_sync", g.RayCastTarget_sync);
    r.String("material", g.material);
    r.Bool("material_sync", g.material_sync);
    Sub(r, "OutlineEffect", [&](const Reader& s) { ReadOutline(s, g.OutlineEffect); });
    Sub(r, "ShadowEffect", [&](const Reader& s) { ReadOutline(s, g.ShadowEffect); });
    Sub(r, "GradientEffect", [&](const Reader& s) { ReadGradient(s, g.GradientEffect); });
    Sub(r, "ShinyEffect", [&](const Reader& s) { ReadShiny(s, g.ShinyEffect); });
    Sub(r, "TrueShadow", [&](const Reader& s) { ReadTrueShadow(s, g.TrueShadow); });
}

QELTUIStyleComponentText ReadText(const Reader& r) {
    // A style in a file has a name, so it starts as a named style does.
    QELTUIStyleComponentText t("New Style");
    ReadGraphic(r, t);
    r.String("font", t.font);
    r.Bool("font_sync", t.font_sync);
    r.Enum("fontStyle", t.fontStyle, kFontStyles);
    r.Bool("fontStyle_sync", t.fontStyle_sync);
    r.Float("FontSize", t.FontSize, 0, 10000, true);
    r.Bool("FontSize_sync", t.FontSize_sync);
    r.Float("lineSpacing", t.lineSpacing, 0, 100, true);
    r.Bool("lineSpacing_sync", t.lineSpacing_sync);
    r.Bool("RichText", t.RichText);
    r.Bool("RichText_sync", t.RichText_sync);
    r.Enum("Alignment", t.Alignment, kAnchors);
    r.Bool("Alignment_sync", t.Alignment_sync);
    r.Bool("alignByGeometry", t.alignByGeometry);
    r.Bool("alignByGeometry_sync", t.alignByGeometry_sync);
    r.Enum("HorizontalOverflow", t.HorizontalOverflow, kHorizontal);
    r.Bool("HorizontalOverflow_sync", t.HorizontalOverflow_sync);
    r.Enum("VerticalOverflow", t.VerticalOverflow, kVertical);
    r.Bool("VerticalOverflow_sync", t.VerticalOverflow_sync);
    r.Bool("BestFit", t.BestFit);
    r.Bool("BestFit_sync", t.BestFit_sync);
    // The two limits are checked as a pair, so they go through locals that start at the defaults,
    // both 1. A file with only MaxSize 40 gives 1 to 40. A file with only MinSize 10 compares 10
    // with 1, is warned about and keeps both defaults, so raising MinSize needs MaxSize as well.
    float lo = t.MinSize, hi = t.MaxSize;
    r.Float("MinSize", lo, 0, 10000, true);
    r.Float("MaxSize", hi, 0, 10000, true);
    if (lo > hi)
        Log::Warning("UI style " + r.where() +
                     ": \"MinSize\" is above \"MaxSize\"; the defaults are kept");
    else
        t.MinSize = lo, t.MaxSize = hi;
    return t;
}

QELTUIStyleComponentImage ReadImage(const Reader& r) {
    QELTUIStyleComponentImage i("New Style");
    ReadGraphic(r, i);
    r.String("sourceImage", i.sourceImage);
    r.Bool("sourceImage_sync", i.sourceImage_sync);
    r.Enum("type", i.type, kImageTypes);
    r.Bool("type_sync", i.type_sync);
    r.Bool("UseSpriteMesh", i.UseSpriteMesh);
    r.Bool("PreserveAspect", i.PreserveAspect);
    r.Bool("FillCenter", i.FillCenter);
    // Method and origin stay plain ints without a name table, so files must give them as numbers.
    r.Int("fillMethod", i.fillMethod, 0, 4);
    r.Int("fillOrigin", i.fillOrigin, 0, 3);
    r.Float("fillAmount", i.fillAmount, 0, 1);
    r.Bool("clockWise", i.clockWise);
    return i;
}

// Common part of the button, toggle, slider, scroll bar, drop-down and input field styles. It
// leaves Type alone, as the constructor of each concrete record has already set it.
void ReadSelectable(const Reader& r, QELTUIStyleComponentSelectable& s) {
    ReadComponent(r, s);
    r.Enum("transition", s.transition, kTransitions);
    r.Bool("transition_sync", s.transition_sync);
    Sub(r, "colorBlock", [&](const Reader& c) {
        auto& b = s.colorBlock;
        c.Colour("normalColor", b.normalColor);
        c.Colour("highlightedColor", b.highlightedColor);
        c.Colour("pressedColor", b.pressedColor);
        c.Colour("selectedColor", b.selectedColor);
        c.Colour("disabledColor", b.disabledColor);
        c.Float("colorMultiplier", b.colorMultiplier, 1, 5);
        c.Float("fadeDuration", b.fadeDuration, 0, 60);
    });
    r.String("HighlitedSprite", s.HighlitedSprite);
    r.String("PressedSprite", s.PressedSprite);
    r.String("DisabledSprite", s.DisabledSprite);
    r.String("normalTrigger", s.normalTrigger);
    r.String("highlightedTrigger", s.highlightedTrigger);
    r.String("pressedTrigger", s.pressedTrigger);
    r.String("disabledTrigger", s.disabledTrigger);
    // Unlike the other effects, this one is enabled by its constructor. A file that omits the
    // object, or omits "enabled" in it, leaves it on.
    Sub(r, "Animtor", [&](const Reader& a) {
        ReadEffect(a, s.Animtor);
        a.String("controller", s.Animtor.controller);
        a.String("avatar", s.Animtor.avatar);
        a.Bool("ApplyRootMotion", s.Animtor.ApplyRootMotion);
        a.Int("UpdateMode", s.Animtor.UpdateMode);
        a.Int("CullingMode", s.Animtor.CullingMode);
    });
    Sub(r, "Sound", [&](const Reader& a) {
        // The switch read here belongs to the sound effect as a whole; the nested eventSoundSource
        // has an "enabled" of its own.
        ReadEffect(a, s.Sound);
        Sub(a, "eventSoundSource",
            [&](const Reader& e) { ReadSound(e, s.Sound.eventSoundSource); });
    });
}

// A list of texts; anything else keeps the default with a warning.
void ReadTexts(const Reader& r, const json& o, const char* key, std::vector<std::string>& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    bool ok = it->is_array();
    // All or nothing: a single entry that is not a text rejects the whole list. The check runs to
    // the end before out is touched, so a rejected list leaves the default entries intact.
    for (size_t i = 0; ok && i < it->size(); ++i) ok = (*it)[i].is_string();
    if (!ok) {
        Log::Warning("UI style " + r.where() + ": \"" + key +
                     "\" is not a list of texts; the default is kept");
        return;
    }
    // The drop-down starts with three default options, which would otherwise stay in front of the
    // file's own. An empty list in the file is valid and leaves no options.
    out.clear();
    for (const auto& t : *it) out.push_back(t.get<std::string>());
}

QELTUIStyleComponentToggle ReadToggle(const Reader& r) {
    QELTUIStyleComponentToggle t;
    ReadSelectable(r, t);
    r.Enum("toggleTransition", t.toggleTransition, kToggleTransitions);
    r.Bool("toggleTransition_sync", t.toggleTransition_sync);
    return t;
}

QELTUIStyleComponentSlider ReadSlider(const Reader& r) {
    QELTUIStyleComponentSlider t;
    ReadSelectable(r, t);
    r.Enum("direction", t.direction, kDirections);
    r.Bool("direction_sync", t.direction_sync);
    // Checked as a pair, like the text sizes, against the defaults 0 and 1. MaxValue 10 alone
    // gives 0 to 10; MinValue 5 alone exceeds the default maximum of 1, so both defaults stay.
    float lo = t.MinValue, hi = t.MaxValue;
    r.Float("MinValue", lo);
    r.Float("MaxValue", hi);
    if (lo > hi)
        Log::Warning("UI style " + r.where() +
                     ": \"MinValue\" is above \"MaxValue\"; the defaults are kept");
    else
        t.MinValue = lo, t.MaxValue = hi;
    r.Bool("MinValue_sync", t.MinValue_sync);
    r.Bool("MaxValue_sync", t.MaxValue_sync);
    r.Bool("WholeNumbers", t.WholeNumbers);
    r.Bool("WholeNumbers_sync", t.WholeNumbers_sync);
    r.Float("value", t.value);
    r.Bool("value_sync", t.value_sync);
    return t;
}

QELTUIStyleComponentScrollBar ReadScrollBar(const Reader& r) {
    QELTUIStyleComponentScrollBar t;
    ReadSelectable(r, t);
    r.Enum("direction", t.direction, kDirections);
    r.Bool("direction_sync", t.direction_sync);
    r.Float("value", t.value, 0, 1);
    r.Bool("value_sync", t.value_sync);
    r.Float("Size", t.Size, 0, 1);
    r.Bool("Size_sync", t.Size_sync);
    r.Int("NoofSteps", t.NoofSteps, 0, 11);
    r.Bool("NoofSteps_sync", t.NoofSteps_sync);
    return t;
}

// Takes the raw object beside the Reader because ReadTexts looks up the option list itself.
// ReadList detects this second parameter and passes the object along.
QELTUIStyleComponentDropDown ReadDropDown(const Reader& r, const json& o) {
    QELTUIStyleComponentDropDown t;
    ReadSelectable(r, t);
    r.Int("value", t.value, 0);
    r.Bool("Value_sync", t.Value_sync);
    ReadTexts(r, o, "optionsList", t.optionsList);
    r.Bool("optionsList_sync", t.optionsList_sync);
    return t;
}

QELTUIStyleComponentInputField ReadInputField(const Reader& r) {
    QELTUIStyleComponentInputField t;
    ReadSelectable(r, t);
    r.String("Text", t.Text);
    r.Bool("Text_sync", t.Text_sync);
    r.Int("characterLimit", t.characterLimit, 0);
    r.Bool("characterLimit_sync", t.characterLimit_sync);
    r.Enum("contentType", t.contentType, kContentTypes);
    r.Bool("contentType_sync", t.contentType_sync);
    r.Enum("lineType", t.lineType, kLineTypes);
    r.Bool("lineType_sync", t.lineType_sync);
    r.Enum("inputType", t.inputType, kInputTypes);
    r.Bool("inputType_sync", t.inputType_sync);
    r.Int("keyBoardType", t.keyBoardType, 0, 20);
    r.Bool("keyBoardType_sync", t.keyBoardType_sync);
    r.Enum("CharacterValidation", t.CharacterValidation, kValidations);
    r.Bool("CharacterValidation_sync", t.CharacterValidation_sync);
    r.Float("CaretBlinkRate", t.CaretBlinkRate, 0, 4);
    r.Bool("CaretBlinkRate_sync", t.CaretBlinkRate_sync);
    r.Float("CaretWidth", t.CaretWidth, 1, 5);
    r.Bool("CaretWidth_sync", t.CaretWidth_sync);
    r.Bool("CustomCaretColor", t.CustomCaretColor);
    r.Bool("CustomCaretColor_sync", t.CustomCaretColor_sync);
    r.Colour("CaretColor", t.CaretColor);
    r.Bool("CaretColor_sync", t.CaretColor_sync);
    r.Colour("SelectionColor", t.SelectionColor);
    r.Bool("SelectionColor_sync", t.SelectionColor_sync);
    r.Bool("HideMobileInput", t.HideMobileInput);
    r.Bool("HideMobileInput_sync", t.HideMobileInput_sync);
    r.Bool("Readonly", t.Readonly);
    r.Bool("Readonly_sync", t.Readonly_sync);
    Sub(r, "onEndEdit", [&](const Reader& e) { ReadSound(e, t.onEndEdit); });
    return t;
}

// Starts from ReadComponent and not ReadSelectable, since the scroll rect record has no
// transition, colour block or selectable sound.
QELTUIStyleComponentScrollRect ReadScrollRect(const Reader& r) {
    QELTUIStyleComponentScrollRect t;
    ReadComponent(r, t);
    r.Bool("Horizontal", t.Horizontal);
    r.Bool("Horizontal_sync", t.Horizontal_sync);
    r.Bool("Vertical", t.Vertical);
    r.Bool("Vertical_sync", t.Vertical_sync);
    r.Enum("movementType", t.movementType, kMovementTypes);
    r.Float("elasticity", t.elasticity, 0, 10);
    r.Bool("movementType_sync", t.movementType_sync);
    r.Bool("Inertia", t.Inertia);
    r.Float("DecelerationRate", t.DecelerationRate, 0, 1);
    r.Bool("Inertia_sync", t.Inertia_sync);
    r.Float("ScrollSensativity", t.ScrollSensativity, 0, 100);
    r.Bool("ScrollSensativity_sync", t.ScrollSensativity_sync);
    r.Enum("HorizontalScrollbarVisibility", t.HorizontalScrollbarVisibility, kVisibilities);
    r.Float("HorizontalScrollbarSpacing", t.HorizontalScrollbarSpacing);
    r.Bool("HorizontalScrollbarVisibility_sync", t.HorizontalScrollbarVisibility_sync);
    r.Enum("VerticalScrollbarVisibility", t.VerticalScrollbarVisibility, kVisibilities);
    r.Float("VerticalScrollbarSpacing", t.VerticalScrollbarSpacing);
    r.Bool("VerticalScrollbarVisibility_sync", t.VerticalScrollbarVisibility_sync);
    Sub(r, "onValueChange", [&](const Reader& e) { ReadSound(e, t.onValueChange); });
    return t;
}

// Appends one record for each object in the list under key. An absent list is silent, a value of
// another type is reported, and out stays as it was in both cases.
template <class Rec, class Fn>
void ReadList(const json& doc, const char* key, const std::string& file, std::vector<Rec>& out,
              Fn&& read) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) {
        Log::Warning("UI style " + file + ": \"" + key + "\" is not a list; it is left empty");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        // The index is the position in the file, not in out. If entry 1 is skipped, the warnings
        // for the next entry say [2] although its record is stored at index 1.
        std::string where = file + "." + key + "[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            Log::Warning("UI style " + where + " is not an object; it is skipped");
            continue;
        }
        // Decided at compile time, so the branch that does not fit is not instantiated. A plain if
        // would fail to compile, because ReadDropDown cannot be called with one argument and the
        // other readers cannot be called with two.
        if constexpr (std::is_invocable_v<Fn, const Reader&, const json&>)
            out.push_back(read(Reader(e, where), e));
        else
            out.push_back(read(Reader(e, where)));
    }
}

// Stands in for a style file that could not be loaded or parsed: it has no records but keeps its
// name and thereby its place in the database's list.
QELTUIStyle Named(const std::string& name) {
    QELTUIStyle s;
    s.name = name;
    return s;
}

// The first match wins, so a later style with the same name can be reached only by index. Shares
// its order with NamesIn, whose entry k names the style at index k, duplicates included.
template <class List>
int IndexIn(const List& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].stylename == name) return static_cast<int>(i);
    return -1;
}
template <class List>
std::vector<std::string> NamesIn(const List& list) {
    std::vector<std::string> names;
    for (const auto& s : list) names.push_back(s.stylename);
    return names;
}

}  // namespace

// Delegates first so that Type and the defaults are set, then replaces the white ink with 50/255
// on each colour channel. ReadText starts from this, so a text style without "color" is dark grey.
QELTUIStyleComponentText::QELTUIStyleComponentText(std::string name) : QELTUIStyleComponentText() {
    stylename = std::move(name);
    color = Color(0.19607843f, 0.19607843f, 0.19607843f, 1);
}

QELTUIStyle QELTUIStyle::FromJson(const json& doc, const std::string& name) {
    QELTUIStyle s;
    s.name = name;
    if (!doc.is_object()) {
        Log::Warning("UI style " + name + " is not a JSON object; it styles nothing");
        return s;
    }
    // The "_sync" switches of this record default to false, whereas those of the other records
    // default to true. A file that gives only "size" stores the value but leaves size_sync off.
    ReadList(doc, "RectTransformStyles", name, s.RectTransformStyles, [](const Reader& r) {
        QELTUIStyleComponentRectTransform t;
        ReadComponent(r, t);
        r.Vector3("localPosition", t.localPosition);
        r.Bool("localPosition_sync", t.localPosition_sync);
        r.Vector2("size", t.size);
        r.Bool("size_sync", t.size_sync);
        r.Vector2("pivot", t.pivot);
        r.Bool("pivot_sync", t.pivot_sync);
        r.Vector3("localRotation", t.localRotation);
        r.Bool("localRotation_sync", t.localRotation_sync);
        r.Vector3("localScale", t.localScale);
        r.Bool("localScale_sync", t.localScale_sync);
        return t;
    });
    ReadList(doc, "TextStyles", name, s.TextStyles, ReadText);
    ReadList(doc, "ImageStyles", name, s.ImageStyles, ReadImage);
    ReadList(doc, "ButtonStyles", name, s.ButtonStyles, [](const Reader& r) {
        QELTUIStyleComponentButton b;
        ReadSelectable(r, b);
        return b;
    });
    ReadList(doc, "ToggleStyles", name, s.ToggleStyles, ReadToggle);
    ReadList(doc, "SliderStyles", name, s.SliderStyles, ReadSlider);
    ReadList(doc, "ScrollBarStyles", name, s.ScrollBarStyles, ReadScrollBar);
    ReadList(doc, "DropDownStyles", name, s.DropDownStyles, ReadDropDown);
    ReadList(doc, "InputFieldStyles", name, s.InputFieldStyles, ReadInputField);
    ReadList(doc, "ScrollRectFieldStyles", name, s.ScrollRectFieldStyles, ReadScrollRect);
    return s;
}

QELTUIStyle QELTUIStyle::FromJsonText(const std::string& text, const std::string& name) {
    // The third argument turns parse exceptions off; invalid text comes back as a discarded value,
    // tested next. Valid JSON of another kind, such as a list, passes that test and is turned away
    // by FromJson.
    auto doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Warning("UI style " + name + " is not valid JSON; it styles nothing");
        return Named(name);
    }
    return FromJson(doc, name);
}

QELTUIStyle& QELTUIStyle::Instance() {
    auto& db = QELTUIStyleDatabase::Instance();
    // Applies the selection on the first call after a load or refresh. The result refers to the
    // database's own copy, so edits made through it do not reach the entries in styles and are
    // lost at the next apply or refresh. Reset() destroys the object behind the reference.
    if (!db.hasCurrent_) db.ApplySelectedQELTUIStyle();
    return db.current_;
}

std::string QELTUIStyle::GetStylesDirectoryFullPath() {
    // The assets directory comes from the engine's resources, so without an engine the result is
    // just the relative folder, "ui".
    if (Engine::CurrentOrNull())
        return GetResources().assetsDir() + "/" + styleResourcesRelativePath;
    return styleResourcesRelativePath;
}

// Each kind maps to its own list, so the same name may exist in several kinds. A new
// UIComponentType needs a case here and in NamesOf, or it falls to the default and looks as if it
// had no styles.
int QELTUIStyle::IndexOf(UIComponentType kind, const std::string& n) const {
    switch (kind) {
        case UIComponentType::RectTransform:
            return IndexIn(RectTransformStyles, n);
        case UIComponentType::Text:
            return IndexIn(TextStyles, n);
        case UIComponentType::Image:
            return IndexIn(ImageStyles, n);
        case UIComponentType::Button:
            return IndexIn(ButtonStyles, n);
        case UIComponentType::Toggle:
            return IndexIn(ToggleStyles, n);
        case UIComponentType::Slider:
            return IndexIn(SliderStyles, n);
        case UIComponentType::ScrollBar:
            return IndexIn(ScrollBarStyles, n);
        case UIComponentType::DropDown:
            return IndexIn(DropDownStyles, n);
        case UIComponentType::InputField:
            return IndexIn(InputFieldStyles, n);
        case UIComponentType::ScrollRect:
            return IndexIn(ScrollRectFieldStyles, n);
        default:
            return -1;
    }
}

std::vector<std::string> QELTUIStyle::NamesOf(UIComponentType kind) const {
    switch (kind) {
        case UIComponentType::RectTransform:
            return NamesIn(RectTransformStyles);
        case UIComponentType::Text:
            return NamesIn(TextStyles);
        case UIComponentType::Image:
            return NamesIn(ImageStyles);
        case UIComponentType::Button:
            return NamesIn(ButtonStyles);
        case UIComponentType::Toggle:
            return NamesIn(ToggleStyles);
        case UIComponentType::Slider:
            return NamesIn(SliderStyles);
        case UIComponentType::ScrollBar:
            return NamesIn(ScrollBarStyles);
        case UIComponentType::DropDown:
            return NamesIn(DropDownStyles);
        case UIComponentType::InputField:
            return NamesIn(InputFieldStyles);
        case UIComponentType::ScrollRect:
            return NamesIn(ScrollRectFieldStyles);
        default:
            return {};
    }
}

QELTUIStyleDatabase& QELTUIStyleDatabase::Instance() {
    auto& slot = Slot();
    // The slot is filled before the files are read, because RefreshDatabase works on an existing
    // object. A missing or invalid database file still leaves it filled, so the load is not
    // repeated until Reset().
    if (!slot) {
        slot.emplace();
        Log::Info(std::string("Loading Style Asset ") + styleAssetName);
        slot->RefreshDatabase();
    }
    return *slot;
}

// Affects only the slot chosen by the current engine, or the static one without an engine.
// References and pointers obtained from the old database must not be used afterwards.
void QELTUIStyleDatabase::Reset() {
    Slot().reset();
}

// Replaces the whole object, including the current style and its flag. QELTUIStyle::Instance()
// therefore applies the newly read selection on its next call, and a selection made in code is
// overwritten by the file's index.
void QELTUIStyleDatabase::RefreshDatabase() {
    std::optional<std::string> text;
    if (Engine::CurrentOrNull()) text = GetResources().LoadText(kResourceName);
    if (!text) {
        Log::Info("Creating Arrays 2");
        *this = QELTUIStyleDatabase{};
        return;
    }
    Log::Info("Not Null QELT UI Styling Database");
    *this = FromJsonText(*text);
}

QELTUIStyleDatabase QELTUIStyleDatabase::FromJsonText(const std::string& text) {
    QELTUIStyleDatabase db;
    auto doc = json::parse(text, nullptr, false);
    // A failed parse gives a discarded value, which is not an object either, so one test covers
    // both cases.
    if (!doc.is_object()) {
        Log::Warning("UI style database is not a JSON object; nothing is styled");
        return db;
    }
    Reader r(doc, "database");
    // Not compared with the number of styles here, as they are not loaded yet; GetSelectedStyle
    // does the bounds check on use.
    r.Int("selectedStyleIndex", db.selectedStyleIndex);
    auto it = doc.find("styles");
    if (it != doc.end() && it->is_array()) {
        for (const auto& n : *it) {
            if (!n.is_string()) {
                Log::Warning("UI style database: a style file name is not a text; it is skipped");
                // A skipped entry takes no place: in ["ui/A", 5, "ui/B"] the last one gets index
                // 1, and selectedStyleIndex counts that way.
                continue;
            }
            const auto& name = n.get_ref<const std::string&>();
            std::optional<std::string> body;
            if (Engine::CurrentOrNull()) body = GetResources().LoadText(name);
            if (!body) Log::Warning("UI style " + name + " is missing; it styles nothing");
            // Names and styles are pushed together to keep both vectors parallel, which selecting
            // by name relies on. A file that cannot be loaded still adds an empty style, so the
            // indices of those after it do not move.
            db.styleNames.push_back(name);
            db.styles.push_back(body ? QELTUIStyle::FromJsonText(*body, name) : Named(name));
        }
    } else if (it != doc.end()) {
        Log::Warning("UI style database: \"styles\" is not a list; nothing is styled");
    }
    return db;
}

const QELTUIStyle* QELTUIStyleDatabase::GetSelectedStyle() const {
    // The negative test comes first, and the size is cast to int to keep the comparison signed.
    // With two styles, 0 and 1 are valid while -1 and 2 give null. The pointer leads into styles
    // and is invalid once that vector is changed or replaced.
    if (selectedStyleIndex < 0 || selectedStyleIndex >= static_cast<int>(styles.size()))
        return nullptr;
    return &styles[static_cast<size_t>(selectedStyleIndex)];
}

void QELTUIStyleDatabase::ApplySelectedQELTUIStyle() {
    const QELTUIStyle* s = GetSelectedStyle();
    if (!s) Log::Info("Creating Arrays 2");
    current_ = s ? *s : QELTUIStyle{};
    // Set even when nothing is selected, so the empty style counts as applied and Instance() does
    // not try again on each call. A selection that becomes valid later needs another call to this
    // method.
    hasCurrent_ = true;
}

// Compares with the names as the database file lists them, such as "ui/Default". Only the index
// changes; call ApplySelectedQELTUIStyle afterwards to replace a style that is already current.
void QELTUIStyleDatabase::SetSelectedStyleIndexWithStyleName(const std::string& name) {
    for (size_t i = 0; i < styleNames.size(); ++i)
        if (styleNames[i] == name) {
            selectedStyleIndex = static_cast<int>(i);
            return;
        }
}

}  // namespace jam::ui
