#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace jam::game::flow {

// The in-level progress bar: how many of the level's objects are done, and the level numbers
// around it. The bar glides to a new value at 1.0 per second with the default ease.
class LevelProgressBar : public jam::Component {
public:
    // The first one created wins.
    static inline jam::Ref<LevelProgressBar> Instance;
    static constexpr float kSpeed = 1.0f;

    jam::Ref<jam::Slider> LevelProgress;
    jam::Ref<jam::Text> objectsFinishedDisplay;
    jam::Ref<jam::Text> objectsTotalDisplay;
    jam::Ref<jam::Text> previousLevelText;
    jam::Ref<jam::Text> currentLevelText;
    jam::Ref<jam::Text> nextLevelText;

    void UpdateLevelProgress(int objectsFinished, int totalObjects);
    void UpdateLevelProgress(float progress);
    float targetProgress() const { return to_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
    bool moving_ = false;
};

}  // namespace jam::game::flow
