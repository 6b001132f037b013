#pragma once
#include "game/flow/IAnimatedView.h"

// Fades its object's canvas group in and out on real time, so it also runs while the game's
// time is slowed (pause). Show activates the object first; Hide deactivates it at the end.
class FadeView : public IAnimatedView {
public:
    float showDuration = 0.3f;
    float hideDuration = 0.3f;

    void Show() override;
    void Hide() override;
    bool isShowing() const { return target_ > 0.5f; }

    void Awake() override;
    void Update() override;

private:
    void SetAlpha(float a);
    float alpha_ = 1;
    float target_ = 1;
    bool animating_ = false;
};
