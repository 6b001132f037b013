/*
 * Chooses a car that can drive out now and shows a ring on it. CarToHint makes the choice: Update
 * runs it at intervals and keeps only a yes or no in canHint_ for the buttons, while a press runs
 * it again for the car itself. The ringed car is remembered in hinted_, through which Hint and
 * Update take the ring away, so a ring shown by another route would not be cleared here.
 */
#include "game/boosters/HintManager.h"

#include "game/board/ObjectSlotGroupManager.h"
#include "game/board/ObjectSlotGroupsManager.h"
#include "game/cars/CarController.h"
#include "game/cars/CarsBoard.h"
#include "game/cars/PlayerSlotMovement.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Engine.h"

using jam::game::board::ObjectSlotGroupsManager;

namespace jam::game::boosters {

using cars::CarController;

HintManager::HintManager() : Booster(jam::meta::keys::FreeHint, 3) {
    RequiredLevelToUnlock = 6;
}

void HintManager::Awake() {
    Booster::Awake();
    jam::RegisterFirstInstance(Instance, this);
}

void HintManager::Update() {
    sinceCheck_ += jam::Time::unscaledDeltaTime();
    // The counter starts very high and is reset only when a check runs, so the first frame with a
    // board checks at once. Unscaled time keeps the interval steady when the game is slowed.
    if (sinceCheck_ >= checkInterval && Applies()) {
        sinceCheck_ = 0;
        canHint_ = CarToHint() != nullptr;
    }
    // The ring goes once its car is on its way.
    if (auto* car = hinted_.get(); car && (car->isBusy() || car->isFollowingPath())) {
        car->HideHint();
        hinted_ = {};
    }
    // Runs last so that anything it asks of CanApply gets this frame's answer.
    Booster::Update();
}

bool HintManager::Applies() const {
    return static_cast<bool>(cars::CarsBoard::Instance);
}

std::vector<CarController*> HintManager::GetAvailableCars() const {
    std::vector<CarController*> out;
    // Empty entries are dropped here, which lets the callers use each pointer without a test.
    if (auto* board = cars::CarsBoard::Instance.get())
        for (auto& c : board->cars)
            if (c) out.push_back(c.get());
    return out;
}

std::vector<CarController*> HintManager::GetCarsWithClearPath() const {
    std::vector<CarController*> out;
    for (auto* c : GetAvailableCars())
        if (!c->isBusy() && c->isPathClear()) out.push_back(c);
    return out;
}

CarController* HintManager::GetCarForHintForCurrentObjectSlotGroup() const {
    auto* queue = ObjectSlotGroupsManager::Instance.get();
    auto* vehicle = queue ? queue->GetCurrentObjectSlotGroup() : nullptr;
    if (!vehicle) return nullptr;
    // The first match in board order is taken; a clear car of another colour is passed over.
    for (auto* c : GetCarsWithClearPath())
        if (auto* m = c->playerSlotMovement.get();
            m && m->objectColor == vehicle->canContainColorOfType)
            return c;
    return nullptr;
}

CarController* HintManager::GetCarForHint() const {
    auto clear = GetCarsWithClearPath();
    return clear.empty() ? nullptr : clear.front();
}

CarController* HintManager::CarToHint() const {
    // A level with a queue does not fall back to other colours: if the vehicle takes red and only
    // blue cars are clear, the result is null.
    if (ObjectSlotGroupsManager::Instance) return GetCarForHintForCurrentObjectSlotGroup();
    return GetCarForHint();
}

CarController* HintManager::HintedCar() const {
    return hinted_.get();
}

void HintManager::Hint(CarController* car) {
    // Hinting the same car again leaves its ring on, and a null car just removes the old ring.
    if (auto* old = hinted_.get(); old && old != car) old->HideHint();
    hinted_ = car;
    if (car) car->DisplayHint();
}

void HintManager::ShowHintForCurrentObjectSlotGroup() {
    Hint(GetCarForHintForCurrentObjectSlotGroup());
}

void HintManager::ShowHint() {
    Hint(GetCarForHint());
}

void HintManager::PauseButtons() {
    DisableButtons();
    jam::Ref<HintManager> self(this);
    Invoke(buttonsPause, [self] {
        if (auto* h = self.get()) h->EnableButtons();
    });
}

void HintManager::OnFreePress() {
    // Asked again because canHint_ can be up to checkInterval old and the car may have been
    // blocked since.
    CarController* car = CarToHint();
    if (!car) return;  // nothing to show: the free use stays
    ConsumeFreeHint();
    UpdateUI();
    PauseButtons();
    Hint(car);
}

void HintManager::WatchVideoHintDidPressed() {
    PauseButtons();
    UpdateUI();
    // No free use is spent on this path, and a null choice only clears the previous ring.
    Hint(CarToHint());
}

// No car can drive out to the vehicle at the pick point now.
std::string HintManager::Unavailable() const {
    return "NO CAR";
}

}  // namespace jam::game::boosters
