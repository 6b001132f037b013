/*
 * Keeps a value and a handle size, and shows both through the handle's anchors on its track. A
 * press or drag becomes a share of the track, then a value that goes through SetValue; both value
 * setters end in Set, which snaps, updates the handle and only then notifies.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace jam {

float Scrollbar::Snap(float v) const {
    v = Mathf::Clamp01(v);
    if (numberOfSteps > 1) {
        float stops = static_cast<float>(numberOfSteps - 1);
        // Five steps make four intervals: 0.6 * 4 = 2.4 rounds to 2, giving 0.5. A single step
        // would divide by zero, hence the test above.
        v = std::round(v * stops) / stops;
    }
    return v;
}

void Scrollbar::SetValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::Set(float v, bool notify) {
    if (!std::isfinite(v)) {
        Log::Warning("Scrollbar: ignoring a value that is not a number");
        return;
    }
    float before = value();
    value_ = Snap(v);
    UpdateVisuals();
    // Compares snapped values, so dragging within one step stays silent.
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    if (!std::isfinite(s)) return;
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    // The handle's low edge moves over the track less its own size. Size 0.2 and value 0.25 give
    // 0.2; reversed, that becomes 0.6, covering 0.6 to 0.8.
    float lo = (1 - size_) * value();
    if (RunsReversed(direction)) lo = 1 - size_ - lo;
    float hi = lo + size_;
    bool vertical = RunsVertically(direction);
    h->anchorMin = vertical ? Vec2{0, lo} : Vec2{lo, 0};
    h->anchorMax = vertical ? Vec2{1, hi} : Vec2{hi, 1};
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();  // the direction or steps may have been changed by hand
}

void Scrollbar::SetFromScreen(Vec2 screen) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.get(); h && h->object().parent())
        track = h->object().parent()->GetComponent<RectTransform>();
    if (!track) track = GetComponent<RectTransform>();
    float t = 0;
    if (!track || !TrackShareAt(*track, direction, screen, t)) return;
    // The handle's centre goes under the pointer; a full-size handle has nowhere to go.
    float travel = 1 - size_;
    // Undoes the mapping in UpdateVisuals. With size 0.2, a share of 0.05 gives -0.0625, which
    // Snap raises to 0.
    SetValue(travel > 0 ? (t - size_ / 2) / travel : 0);
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (isPressed()) SetFromScreen(e.position);
}

void Scrollbar::OnPointerDrag(const PointerEvent& e) {
    // Checked again on each move, so a bar disabled in mid-drag stops following the pointer.
    if (isPressed() && IsInteractable()) SetFromScreen(e.position);
}

}  // namespace jam
