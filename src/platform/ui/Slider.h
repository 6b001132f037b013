#pragma once
#include "platform/core/CallbackList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace jam {

// A value between minValue and maxValue, set by pressing or dragging along its direction. The
// fill rect's anchors cover the share up to the value; the handle's anchors sit at it. The
// track is the handle's parent (else the fill's parent, else the slider itself).
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    CallbackList1<float> onValueChanged;

    // Always within the range (and whole, when asked), even after the range changed.
    float value() const { return Clamp(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;

protected:
    bool HandsDragToScrollView() const override { return false; }

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void SetFromScreen(Vec2 screen);
    void UpdateVisuals();
    float value_ = 0;
};

// Whether a direction runs against its axis (right to left, top to bottom), and along y.
bool RunsReversed(Slider::Direction d);
bool RunsVertically(Slider::Direction d);
// How far along a track (0..1, clamped) a screen point lies in that direction: 0 at the
// direction's start. False when the track has no area.
bool TrackShareAt(const RectTransform& track, Slider::Direction direction, Vec2 screen,
                  float& share);

}  // namespace jam
