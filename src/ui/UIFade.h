#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace jam::ui {

// A full-screen fade: moves its canvas group's alpha towards opaque or transparent at a fixed
// speed, once per frame.
class UIFade : public jam::Component {
public:
    jam::Ref<jam::CanvasGroup> Canvas_Group;
    bool TextIn = false;     // fading towards opaque
    bool TextOut = false;    // fading towards transparent
    float FadeSpeed = 1.5f;  // alpha per second; a full fade takes 1 / FadeSpeed seconds

    void FadeIn() {
        TextIn = true;
        TextOut = false;
    }
    void FadeOut() {
        TextIn = false;
        TextOut = true;
    }
    float GetAlpha() const;
    void SetAlpha(float alpha);
    // Whether the alpha can still move: a canvas group, a positive speed, and the component
    // running. Empty when it can; otherwise what stops it.
    std::string WhyItCannotFade() const;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace jam::ui
