/*
 * Components that change other objects when they are activated, after a delay, on a toggle or on a
 * click, plus two driven by the sky's "_Rotation". Delayed and click callbacks capture a Ref to
 * the component and resolve it when they run, so a component destroyed in the meantime turns them
 * into no-ops. SkyboxRotation advances the sky value in Update and SkyBackdrop reads it in
 * LateUpdate, so the backdrop follows the angle of the same frame.
 */
#include "ui/UiBehaviours.h"

#include <charconv>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/SkyMaterial.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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
    // Without SelfDestructAfter this repeats on every frame the condition holds, so a ToEnable
    // object switched off elsewhere comes back on.
    SetAllActive(ToEnable, true);
    if (SelfDestructAfter) Object::Destroy(&object());
}

void TogleHandler::Update() {
    auto* t = GetComponent<Toggle>();
    if (!t) return;
    ShowForToggle(t->isOn(), OnOn.get(), OnOff.get());
}

void ShowForToggle(bool on, Object* onObject, Object* offObject) {
    if (onObject) onObject->SetActive(on);
    if (offObject) offObject->SetActive(!on);
}

std::string SliderValueText::NumberText(float v) {
    // The shortest form of a float fits easily in 32 characters. No terminating zero is written,
    // so the string must end at r.ptr.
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

void SetState::Start() {
    Ref<SetState> self(this);
    Invoke(Delay, [self] {
        auto* s = self.get();
        if (!s) return;
        if (auto* a = s->Anim.get()) a->SetBool(s->boolStateName, s->value);
        if (s->Duration < 0) return;
        // The second timer is started from inside the first, so the reset comes Delay + Duration
        // seconds after Start. It writes the opposite of value, not the state the animator had
        // before.
        s->Invoke(s->Duration, [self] {
            auto* t = self.get();
            if (!t) return;
            if (auto* a = t->Anim.get()) a->SetBool(t->boolStateName, !t->value);
        });
    });
}

void ColorPick::Start() {
    Ref<ColorPick> self(this);
    for (int i = 0; i < object().childCount(); ++i) {
        Object* child = object().GetChild(i);
        auto* button = child->GetComponent<Button>();
        if (!button || !child->GetComponent<Image>()) continue;
        Log::Info("Index i " + std::to_string(i));
        button->onClick.Add([self, i] {
            if (auto* p = self.get()) p->Select(i);
        });
    }
}

void ColorPick::Select(int index) {
    Log::Info("Color Selected Index " + std::to_string(index));
    // The index was captured in Start and the children may have changed since, so range and image
    // are checked again.
    if (index < 0 || index >= object().childCount()) return;
    Object* child = object().GetChild(index);
    auto* img = child->GetComponent<Image>();
    if (!img) return;
    if (auto* w = Wall.get()) w->color = img->color;
    if (auto* n = Name.get()) n->text = child->name;
}

void ImageAlphaHitThreshold::Start() {
    if (auto* img = GetComponent<Image>()) img->alphaHitTestMinimumThreshold = kThreshold;
}

void SkyboxRotation::Start() {
    rotation_ = GetSky().GetFloat("_Rotation");
}

void SkyboxRotation::Update() {
    // Read again, so two of them (or a scene's own setting) add up instead of overwriting.
    rotation_ = GetSky().GetFloat("_Rotation") + RotationSpeed * Time::deltaTime();
    rotation_ = std::fmod(rotation_, 360.f);
    // fmod keeps the sign of its first argument: turning backwards from 5 by 15 gives -10, which
    // becomes 350.
    if (rotation_ < 0) rotation_ += 360;
    GetSky().SetFloat("_Rotation", rotation_);
}

void SkyBackdrop::Add(RectTransform* part) {
    // The position at this moment becomes the rest position. LateUpdate turns that instead of the
    // current position, so rounding errors do not build up.
    if (part) parts_.push_back({Ref<RectTransform>(part), part->anchoredPosition});
}

void SkyBackdrop::LateUpdate() {
    constexpr float kPi = 3.14159265358979f;
    float rad = GetSky().GetFloat("_Rotation") * kPi / 180.f;
    // At 90 degrees cs is 0 and sn is 1, so a part resting at (0, 100) moves to (100, 0), from top
    // to right.
    float cs = std::cos(rad), sn = std::sin(rad);
    // Clockwise on screen, as a sky turning overhead.
    for (const auto& p : parts_)
        if (RectTransform* rt = p.rt.get())
            rt->anchoredPosition = {p.rest.x * cs + p.rest.y * sn, -p.rest.x * sn + p.rest.y * cs};
}

}  // namespace jam::ui
