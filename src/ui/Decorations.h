#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace jam {
class CanvasGroup;
}

namespace jam::ui {

class UIFade;

// Pulses the alpha of its canvas group between 0 and 1.
class FadeInOut : public jam::Component {
public:
    float TimeScale = 0.5f;
    void FadeIn() { fadingIn = true; }
    void FadeOut() { fadingIn = false; }
    void Update() override;

private:
    bool fadingIn = false;
};

// Shows its object through its UIFade for a while, a set number of times, and can remove it.
class FadeInOutAdvanced : public jam::Component {
public:
    float StartDelay = 1.f;
    float VisibleDuration = 2.f;
    float FadeDuration = 1.f;
    int Count = 0;
    bool SelfDestructAfter = false;
    void Start() override;

private:
    void Show();
    void Hide();
    int cycles = 0;
};

// Turns its object about the chosen local axes at Speed degrees a second.
class RotateLoop : public jam::Component {
public:
    float Speed = 1.f;
    bool RotateX = false, RotateY = false, RotateZ = false;
    void Update() override;
};

// Rocks its object to a local rotation and back, forever.
class RotationToandFro : public jam::Component {
public:
    jam::Vec3 Rotation;
    float AnimationTime = 1.f;
    void Start() override;
};

// Swings its object's uniform scale between targetScale and targetScale + length.
class ScaleUpDown : public jam::Component {
public:
    float length = 0.1f;
    float scalingSpeed = 0.1f;
    float targetScale = 1.f;
    void Update() override;
    static float PingPong(float t, float length);
};

}  // namespace jam::ui
