#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace jam {
class Animator;
class Image;
class Object;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace jam

// Small reusable behaviours that switch objects on or off in reaction to activation, time or a
// toggle, and a slider's label. Object lists hold weak references: an entry whose object is gone
// (a scene change destroyed it) is skipped.
namespace jam::ui {

using ObjectList = std::vector<Ref<Object>>;

// Sets every live entry of the list active or inactive.
void SetAllActive(const ObjectList& objects, bool active);

// When it becomes inactive, deactivates every object of ToDisable.
class EnableOnDisable : public Component {
public:
    ObjectList ToDisable;
    void OnDisable() override { SetAllActive(ToDisable, false); }
};

// When it becomes active, deactivates every object of ToDisable.
class DisableOnEnable : public Component {
public:
    ObjectList ToDisable;
    void OnEnable() override { SetAllActive(ToDisable, false); }
};

// When it becomes active, activates every object of ToEnable.
class EnableOnEnable : public Component {
public:
    ObjectList ToEnable;
    void OnEnable() override { SetAllActive(ToEnable, true); }
};

// Delay seconds after it starts, activates Objects, and deactivates its own object when
// disableSelf.
class EnableAfterDelay : public Component {
public:
    ObjectList Objects;
    bool disableSelf = false;
    float Delay = 0;
    void Start() override;
};

// Once a frame after the updates: when every live entry of ToCheck is itself active (an empty
// list counts as all), activates ToEnable and, with SelfDestructAfter, destroys its own object.
class EnableWhenAllEnable : public Component {
public:
    ObjectList ToCheck, ToEnable;
    bool SelfDestructAfter = false;
    void LateUpdate() override;
};

// Shows onObject while on and offObject while off (each only when set); the toggle handlers of
// menus and of the queue board share it.
void ShowForToggle(bool on, Object* onObject, Object* offObject);

// OnOn is active exactly while the toggle on its object is on, OnOff exactly while it is off.
class TogleHandler : public Component {
public:
    Ref<Object> OnOn, OnOff;
    void Update() override;
};

// Each time it becomes active, the text on its object shows Prefix + the slider's value +
// Postfix. The number is written the same in every locale: a point for decimals, no grouping,
// whole values without decimals ("0.5", "3", "-2.25").
class SliderValueText : public Component {
public:
    std::string Prefix, Postfix;
    Ref<Slider> SliderValue;
    void OnEnable() override;
    static std::string NumberText(float v);
};

// Delay seconds after it starts, sets the controller's bool boolStateName to value; when Duration
// is 0 or more, sets it back to the opposite Duration seconds later (-1: never).
class SetState : public Component {
public:
    Ref<Animator> Anim;
    float Duration = 3.0f;
    std::string boolStateName = "LookLeft";
    bool value = true;
    float Delay = 0;
    void Start() override;
};

// A colour palette: each child with a button and an image is a swatch; clicking it paints Wall in
// the swatch's colour and shows the swatch's object name in Name. Children without both are
// skipped, and each swatch keeps its own child index.
class ColorPick : public Component {
public:
    Ref<Image> Wall;
    Ref<Text> Name;
    void Start() override;
    void Select(int index);
};

// When it starts, the image on its object takes presses only where its alpha is at least 0.5;
// a press on a transparent pixel goes through to what is below.
class ImageAlphaHitThreshold : public Component {
public:
    static constexpr float kThreshold = 0.5f;
    void Start() override;
};

// Turns the sky: reads its "_Rotation" when it starts, then each frame adds RotationSpeed x the
// frame's time (degrees) and writes it back, kept within 0..360.
class SkyboxRotation : public Component {
public:
    float RotationSpeed = 1.0f;
    void Start() override;
    void Update() override;

private:
    float rotation_ = 0;
};

// The menus' sky: the listed parts of a backdrop (its glows) circle the canvas centre by the
// sky's "_Rotation", from where they were placed; the rest of the backdrop stays.
class SkyBackdrop : public Component {
public:
    void Add(RectTransform* part);
    void LateUpdate() override;

private:
    struct Part {
        Ref<RectTransform> rt;
        Vec2 rest;
    };
    std::vector<Part> parts_;
};

}  // namespace jam::ui
