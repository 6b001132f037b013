#include "ui/UiBehaviours.h"

#include <charconv>

#include "platform/core/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace jam::ui {

void SetAllActive(const ObjectList& objects, bool active) {
    for (const auto& ref : objects)
        if (Object* o = ref.get()) o->SetActive(active);
}

void EnableAfterDelay::Start() {
    Ref<EnableAfterDelay> self(this);
    Invoke(Delay, [self] {
        auto* s = self.get();
        if (!s) return;
        SetAllActive(s->Objects, true);
        if (s->disableSelf) s->object().SetActive(false);
    });
}

void EnableWhenAllEnable::LateUpdate() {
    // An entry that is unset or gone is not waited for.
    for (const auto& ref : ToCheck)
        if (Object* o = ref.get(); o && !o->activeSelf()) return;
    SetAllActive(ToEnable, true);
    if (SelfDestructAfter) Object::Destroy(&object());
}

void TogleHandler::Update() {
    auto* t = GetComponent<Toggle>();
    if (!t) return;
    if (Object* o = OnOn.get()) o->SetActive(t->isOn());
    if (Object* o = OnOff.get()) o->SetActive(!t->isOn());
}

std::string SliderValueText::NumberText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back the same
    return std::string(buf, r.ptr);
}

void SliderValueText::OnEnable() {
    auto* t = GetComponent<Text>();
    auto* s = SliderValue.get();
    if (!t || !s) return;
    t->text = Prefix + NumberText(s->value()) + Postfix;
}

}  // namespace jam::ui
