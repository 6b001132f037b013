#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "ui/QELTUIStyle.h"

namespace {

bool InUnit(const jam::Color& c) {
    for (float v : {c.r, c.g, c.b, c.a})
        if (!(v >= 0 && v <= 1)) return false;
    return true;
}

}  // namespace

// Style files and the style database are files a designer edits by hand: any bytes must give a
// style (empty when the file is broken) without a crash, with sizes above zero, minimum sizes
// not above maximum ones, slider ranges the right way round, shares within 0..1 and colour
// channels within 0..1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (jam::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto style = jam::ui::QELTUIStyle::FromJsonText(text, "fuzz");
    for (const auto& t : style.TextStyles) {
        if (!(t.FontSize > 0) || !(t.MinSize > 0) || t.MinSize > t.MaxSize) __builtin_trap();
        if (!InUnit(t.color) || !InUnit(t.OutlineEffect.EffectColor)) __builtin_trap();
    }
    for (const auto& i : style.ImageStyles)
        if (!InUnit(i.color) || !(i.fillAmount >= 0 && i.fillAmount <= 1)) __builtin_trap();
    for (const auto& b : style.ButtonStyles)
        if (!InUnit(b.colorBlock.pressedColor) || !InUnit(b.colorBlock.normalColor))
            __builtin_trap();
    for (const auto& sl : style.SliderStyles)
        if (!(sl.MinValue <= sl.MaxValue)) __builtin_trap();
    for (const auto& b : style.ScrollBarStyles)
        if (!(b.Size >= 0 && b.Size <= 1) || !(b.value >= 0 && b.value <= 1) || b.NoofSteps < 0)
            __builtin_trap();
    for (const auto& f : style.InputFieldStyles)
        if (f.characterLimit < 0 || !InUnit(f.CaretColor) || !InUnit(f.SelectionColor))
            __builtin_trap();
    for (const auto& t : style.TextStyles)
        if (!InUnit(t.GradientEffect.m_Color1) || !InUnit(t.TrueShadow.color) ||
            !(t.ShinyEffect.m_Duration > 0) || !(t.TrueShadow.Size >= 0))
            __builtin_trap();
    // The database names files; without an engine none is read, so only its own fields count.
    auto db = jam::ui::QELTUIStyleDatabase::FromJsonText(text);
    if (db.styles.size() != db.styleNames.size()) __builtin_trap();
    (void)db.GetSelectedStyle();
    return 0;
}
