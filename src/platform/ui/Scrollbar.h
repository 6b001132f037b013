#pragma once
#include "platform/core/CallbackList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace jam {

// A bar whose handle covers `size` of the track (0..1) and sits at `value` (0..1) along its
// direction; pressing or dragging on the track moves the handle's centre to the pointer. With
// numberOfSteps above 1 the value snaps to that many evenly spaced stops. The track is the
// handle's parent, else the bar itself.
class Scrollbar : public Selectable {
public:
    using Direction = Slider::Direction;

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> handleRect;
    int numberOfSteps = 0;
    CallbackList1<float> onValueChanged;

    float value() const { return Snap(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

    void OnEnable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;

protected:
    bool HandsDragToScrollView() const override { return false; }

private:
    float Snap(float v) const;
    void Set(float v, bool notify);
    void SetFromScreen(Vec2 screen);
    void UpdateVisuals();
    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace jam
