#pragma once
#include <vector>

#include "game/boosters/Booster.h"

namespace jam::game::cars {
class CarController;
}

namespace jam::game::boosters {

// The hint: a ring on a car that can drive out now and whose colour the vehicle at the pick
// point takes (on a lot without vehicles, any car that can drive out). The buttons rest for
// three seconds after every hint; the ring goes when the car moves or the next hint comes.
class HintManager : public Booster {
public:
    static inline jam::Ref<HintManager> Instance;

    jam::Ref<jam::Button>& FreeHintButton = freeButton;
    jam::Ref<jam::Button>& WatchVideoHintButton = videoButton;
    jam::Ref<jam::Text>& FreeHintCount = freeCount;
    int& FreeHintsAllowed = freeAllowance;
    float buttonsPause = 3;
    // How often the buttons ask whether a car could be hinted, seconds.
    float checkInterval = 0.25f;

    HintManager();
    void Awake() override;
    void Update() override;

    // A spline-car level.
    bool Applies() const override;
    // A car to hint (checked every checkInterval).
    bool CanApply() const override { return canHint_; }

    int GetFreeHintsAllowed() const { return GetFreesAllowed(); }
    void ConsumeFreeHint() { ConsumeFree(); }
    const jam::PrefKey<int>& GetFreeHintSaveKey() const { return GetFreeSaveKey(); }
    void FreeHintDidPressed() { FreeButtonPressed(); }
    void WatchVideoHintDidPressed();

    void ShowHintForCurrentObjectSlotGroup();
    cars::CarController* GetCarForHintForCurrentObjectSlotGroup() const;
    std::vector<cars::CarController*> GetCarsWithClearPath() const;
    std::vector<cars::CarController*> GetAvailableCars() const;
    // Hints the first car that can drive out, whatever its colour.
    void ShowHint();
    cars::CarController* GetCarForHint() const;
    // The car hinted last, while its ring shows.
    cars::CarController* HintedCar() const;

protected:
    std::string Unavailable() const override;
    void OnFreePress() override;
    void OnVideoReward() override { WatchVideoHintDidPressed(); }

private:
    // The vehicle's colour on a queue level, else any car that can leave.
    cars::CarController* CarToHint() const;
    void Hint(cars::CarController* car);
    void PauseButtons();
    bool canHint_ = false;
    float sinceCheck_ = 1e9f;
    jam::Ref<cars::CarController> hinted_;
};

}  // namespace jam::game::boosters
