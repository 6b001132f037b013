#pragma once
#include <cstdint>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPointerHandler.h"

namespace jam {

// Drags its content inside the viewport (its own rect unless set) and keeps it there: along a
// scrolling axis the content never leaves a gap at an edge, and content smaller than the
// viewport rests at the top (vertical) or left (horizontal). The viewport clips what it shows.
// normalizedPosition is 0..1 per axis: x 0 = left edge shown, y 1 = top edge shown.
// Clamped (the default) holds the content within bounds while dragged; Elastic lets it be pulled
// past an edge with growing resistance and springs it back within `elasticity` seconds or so on
// release; Unrestricted never holds it. With inertia a released drag keeps going, its speed
// multiplied by decelerationRate each second.
class ScrollRect : public Component, public UiPointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;
    bool inertia = false;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;  // for wheels and trackpads; the engine reads neither yet
    CallbackList1<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) {
        SetNormalizedPosition({x, normalizedPosition().y});
    }
    void SetVerticalNormalizedPosition(float y) {
        SetNormalizedPosition({normalizedPosition().x, y});
    }

    // A drag in screen pixels; also fed by controls inside the content that hand their drag on.
    void BeginDrag(Vec2 screen);
    void DragTo(Vec2 screen);
    void EndDrag() { dragging_ = false; }
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // Moves the content back within bounds (after its size changed).
    void ClampContent();

    RectTransform* viewRect() const;

    void OnEnable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    Vec2 ClampOffset() const;  // how far the content must move to be within bounds
    void MoveContent(Vec2 delta);
    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;
    Vec2 velocity_;           // layout units a second
    uint64_t dragFrame_ = 0;  // the frame of the last drag move
};

}  // namespace jam
