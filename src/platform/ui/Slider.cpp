/*
 * Holds a value in a range and maps it to and from a position along a track. Pointer input runs
 * from TrackShareAt through SetNormalizedValue to Set, which stores the clamped value, moves the
 * fill and handle anchors, then notifies. Reads clamp again, because the range fields are public
 * and can change after a value was stored. The direction helpers and TrackShareAt are free
 * functions that Scrollbar shares.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace jam {

bool RunsReversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
bool RunsVertically(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
    // minValue may be the larger end, while std::clamp needs its bounds in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, so the result is held to the whole numbers inside it: in 0 to
    // 2.6, 2.6 rounds to 3 and comes back to 2.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) {
        Log::Warning("Slider: ignoring a value that is not a number");
        return;
    }
    float before = value();
    value_ = Clamp(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) {
    // Uses the ends as given, so a swapped range runs backwards: from 10 to 0, a share of 0.25
    // gives 7.5.
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t)));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = RunsVertically(direction);
    // The fill grows from the direction's start: at 0.3 it covers 0 to 0.3, or 0.7 to 1 when
    // reversed.
    float lo = RunsReversed(direction) ? 1 - n : 0;
    float hi = RunsReversed(direction) ? 1 : n;
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin = vertical ? Vec2{0, lo} : Vec2{lo, 0};
        f->anchorMax = vertical ? Vec2{1, hi} : Vec2{hi, 1};
    }
    if (RectTransform* h = handleRect.get()) {
        float at = RunsReversed(direction) ? 1 - n : n;
        // Both anchors meet along the axis, so the handle's length there comes from its own
        // sizeDelta, while across it stretches with the track.
        h->anchorMin = vertical ? Vec2{0, at} : Vec2{at, 0};
        h->anchorMax = vertical ? Vec2{1, at} : Vec2{at, 1};
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();  // the range or direction may have been changed by hand
}

bool TrackShareAt(const RectTransform& track, Slider::Direction direction, Vec2 screen,
                  float& share) {
    UiNode node = track.Node();
    Vec2 p;
    if (!node.ScreenToLayout(screen, p)) return false;
    const Rect& r = node.rect;
    // Measured from the left or bottom, as y points up, then flipped for reversed directions: 150
    // along a 200 wide track is 0.75, or 0.25 from right to left.
    float t = RunsVertically(direction) ? (r.h > 0 ? (p.y - r.y) / r.h : 0)
                                        : (r.w > 0 ? (p.x - r.x) / r.w : 0);
    t = Mathf::Clamp01(t);
    share = RunsReversed(direction) ? 1 - t : t;
    return true;
}

void Slider::SetFromScreen(Vec2 screen) {
    RectTransform* track = nullptr;
    // A part whose parent has no RectTransform is passed over, so the fill can still supply the
    // track.
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part && part->object().parent())
            if ((track = part->object().parent()->GetComponent<RectTransform>())) break;
    if (!track) track = GetComponent<RectTransform>();
    float t = 0;
    if (track && TrackShareAt(*track, direction, screen, t)) SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (isPressed()) SetFromScreen(e.position);
}

void Slider::OnPointerDrag(const PointerEvent& e) {
    if (isPressed() && IsInteractable()) SetFromScreen(e.position);
}

}  // namespace jam
