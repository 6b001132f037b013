#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPointerHandler.h"

namespace jam {

class ScrollRect;

// Base of the pointer controls: the interactable switch and the colour state shown on the
// target graphic (the Graphic on the same object unless set). Inside a scroll view, a press
// that moves further than kDragThreshold becomes a drag of the scroll view and no click.
// With the Animation transition the state is not tinted but fired as a trigger on the object's
// Animator (normal, pressed or disabled) each time it changes.
class Selectable : public Component, public UiPointerHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    struct AnimationTriggers {
        std::string normalTrigger = "Normal";
        std::string highlightedTrigger = "Highlighted";
        std::string pressedTrigger = "Pressed";
        std::string disabledTrigger = "Disabled";
    };
    struct ColorBlock {
        Color normalColor = Color::White();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };
    static constexpr float kDragThreshold = 10;  // screen pixels

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    Transition transition = Transition::ColorTint;
    AnimationTriggers animationTriggers;

    // interactable, and every canvas group above lets it interact.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    // Whether the click that ends the current press counts; asks once per press.
    bool TakeClick();
    virtual bool HandsDragToScrollView() const { return true; }
    void ApplyTint();

private:
    bool pressed_ = false;
    bool armed_ = false;
    Ref<ScrollRect> scrolling_;
    int firedState_ = -1;  // the state last fired on the animator
};

}  // namespace jam
