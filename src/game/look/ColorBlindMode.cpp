#include "game/look/ColorBlindMode.h"

#include "meta/progress/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace jam::game::look {

namespace ColorBlindMode {

bool On() {
    return meta::keys::ColorBlindMode.Get() != 0;
}

void Set(bool on) {
    // A choice equal to the current value is still written when nothing is stored yet, so it
    // becomes explicit.
    if (On() == on && meta::keys::ColorBlindMode.Has()) return;
    meta::keys::ColorBlindMode.Set(on ? 1 : 0);
    Log::Info(on ? "Colour-blind mode on" : "Colour-blind mode off");
}

}  // namespace ColorBlindMode

void ColorSymbol::Apply() {
    bool on = ColorBlindMode::On() && !(covered && covered());
    if (on != shown_) {
        shown_ = on;
        if (auto* s = sprite.get()) s->SetEnabled(on);
    }
}

ColorSymbol* AddSymbol(Object* parent, PlayColor c, Vec3 at, float size, int order) {
    Object* o = Object::Create("Symbol", parent);
    o->transform.localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->picture = SymbolPicture(SymbolOf(c));
    s->size = {size, size};
    s->sortingOrder = order;
    // Upright however the piece turns, also when it turns after this frame's updates.
    s->upright = true;
    auto* mark = o->AddComponent<ColorSymbol>();
    mark->color = c;
    mark->sprite = s;
    // Right from the first frame, before any update has run.
    mark->LateUpdate();
    return mark;
}

}  // namespace jam::game::look
