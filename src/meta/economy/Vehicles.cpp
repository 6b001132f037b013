/*
 * Runs the vehicle store: it browses vehicles, shows their figures, sells locked ones and stores
 * the player's choice. SelectedVehicle is the vehicle on screen, while the SelectedVehicleNum pref
 * is the stored choice; browsing changes only the first, and NextBtnPressed copies it to the
 * second. Ownership lives in prefs, so the controller calls Unlock on a vehicle's lock component
 * before it reads islocked. A purchase goes through Balances first and is stored only when the
 * coins were spent.
 */
#include "meta/economy/Vehicles.h"

#include <algorithm>
#include <cmath>

#include "meta/economy/Balances.h"
#include "meta/economy/EconomyConfig.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace jam::meta {

namespace {

void ShowCarPart(const Ref<Object>& o, bool on) {
    if (auto* p = o.get()) p->SetActive(on);
}

}  // namespace

Color ChosenVehicleBody() {
    const auto& vehicles = EconomyConfig::Current().Vehicles;
    if (vehicles.empty()) return VehicleInfo{}.Body;
    const int n = keys::SelectedVehicleNum.Get();
    // The range test comes first because n indexes the list. With three vehicles, a stored 5 or -1
    // falls back to vehicle 0, as does a priced vehicle whose key is not 1.
    const bool owned = n >= 0 && n < static_cast<int>(vehicles.size()) &&
                       (vehicles[static_cast<size_t>(n)].Price <= 0 || keys::Vehicle.Get(n) == 1);
    return vehicles[static_cast<size_t>(owned ? n : 0)].Body;
}

void VehicleSpecifications::Awake() {
    // The sum is cut once, after adding: five values of 20.5 give 102, not 100.
    totalPoints = static_cast<int>(Speed + Acceleration + Power + Brakes + Nos);
}

void VehicleLockController::Unlock() {
    // The stored key wins over the price. When the key is not 1 and the price is 0, the flag stays
    // as it was, false by default.
    if (Prefs::GetInt(Key(), 0) == 1)
        islocked = false;
    else if (price > 0)
        islocked = true;
}

bool VehicleLockController::Purchase() {
    Unlock();
    if (!islocked) {
        Log::Info("Vehicle Lock Controller: " + Key() + " is owned already");
        return false;
    }
    // The key is written only after the spend succeeds, so a refused payment leaves the vehicle
    // locked.
    if (price < 0 || !Balances::SpendCoins(price, "vehicle " + std::to_string(id))) return false;
    totalCoins = Balances::Coins();
    Prefs::SetInt(Key(), 1);
    Log::Info("Vehicle Lock Controller ... " + Key());
    islocked = false;
    return true;
}

void UnlockVehicle::UnlockVehicleWithVehicleID(int levelIndex) {
    if (levelIndex < 0) return;
    keys::Vehicle.Set(levelIndex, 1);
}

meta::VehicleSpecifications* VehiclesController::SpecsOf(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    Object* v = Vehicles[static_cast<size_t>(i)].get();
    return v ? v->GetComponent<meta::VehicleSpecifications>() : nullptr;
}

VehicleLockController* VehiclesController::LockOf(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    Object* v = Vehicles[static_cast<size_t>(i)].get();
    return v ? v->GetComponent<VehicleLockController>() : nullptr;
}

int VehiclesController::StoredVehicle() const {
    const int n = keys::SelectedVehicleNum.Get();
    VehicleLockController* lock = LockOf(n);
    // LockOf returns null for an index out of range as well as for a vehicle without a lock, and
    // null here means owned, so the range test must stand beside it.
    if (n >= 0 && n < Count() && (!lock || (lock->Unlock(), !lock->islocked))) return n;
    if (n != 0)
        Log::Warning("Vehicles: stored vehicle " + std::to_string(n) + " is not owned; vehicle 0");
    return 0;
}

void VehiclesController::Start() {
    SelectedVehicle = StoredVehicle();
    ShowVehicles();
}

void VehiclesController::ShowVehicles() {
    ShowCarPart(NextBtn, true);
    ShowCarPart(PrevBtn, true);
    for (int i = 0; i < Count(); ++i) {
        if (i == SelectedVehicle) {
            VehiclesLockController(i);
            VehicleSpecifications(i);
        }
        if (auto* v = Vehicles[static_cast<size_t>(i)].get()) v->SetActive(i == SelectedVehicle);
    }
}

void VehiclesController::VehiclesLockController(int i) {
    VehicleLockController* lock = LockOf(i);
    const bool locked = lock && (lock->Unlock(), lock->islocked);
    ShowCarPart(LockIcon, locked);
    ShowCarPart(PurchaseButton, locked);
    ShowCarPart(CarMenu, !locked);
    if (auto* t = VehiclePrice.get()) t->text = locked ? std::to_string(lock->price) : "";
}

void VehiclesController::VehicleSpecifications(int i) {
    meta::VehicleSpecifications* s = SpecsOf(i);
    // Without specifications the texts of the vehicle shown before stay.
    if (!s) return;
    if (auto* t = DriveTrain.get()) t->text = s->DriveTerrain;
    if (auto* t = Name.get()) t->text = s->Name;
    SelectedVehicle = i;
}

meta::VehicleSpecifications* VehiclesController::GetSeletedVehicleSpecifications() const {
    return SpecsOf(SelectedVehicle);
}

void VehiclesController::Update() {
    const meta::VehicleSpecifications* s = SpecsOf(SelectedVehicle);
    if (!s) return;
    // Each frame closes a share of the gap, so the bars slow down near the target. At 0.05 s the
    // share is 0.2: a bar at 0 with target 50 moves to 10, then to 18. From 0.25 s on the clamp
    // holds it at 1, so a long frame cannot overshoot.
    const float k = std::clamp(Time::unscaledDeltaTime() * 4.f, 0.f, 1.f);
    auto ease = [k](const Ref<Slider>& bar, float target) {
        if (auto* b = bar.get()) b->SetValueWithoutNotify(b->value() + (target - b->value()) * k);
    };
    ease(Speed, s->Speed);
    ease(Brakes, s->Brakes);
    ease(Acceleration, s->Acceleration);
    ease(Power, s->Power);
    ease(Nos, s->Nos);
    if (auto* t = TotalPointsText.get()) t->text = std::to_string(s->totalPoints);
    // The global texts follow the stored choice, not the vehicle being browsed.
    if (const meta::VehicleSpecifications* chosen = SpecsOf(StoredVehicle())) {
        if (auto* t = NameGlobal.get()) t->text = chosen->Name;
        if (auto* t = TotalPointsTextGlobal.get()) t->text = std::to_string(chosen->totalPoints);
    }
}

void VehiclesController::NextVehicle() {
    if (Count() == 0) return;
    SelectedVehicle = SelectedVehicle + 1 >= Count() ? 0 : SelectedVehicle + 1;
    ShowVehicles();
}

void VehiclesController::PreviousVehicle() {
    if (Count() == 0) return;
    // With an empty list this wrap would give -1, hence the early return.
    SelectedVehicle = SelectedVehicle - 1 < 0 ? Count() - 1 : SelectedVehicle - 1;
    ShowVehicles();
}

void VehiclesController::SelectVehicle(int value) {
    if (value < 0 || value >= Count()) return;
    SelectedVehicle = value;
    ShowVehicles();
}

void VehiclesController::SelectOrBuy() {
    VehicleLockController* lock = LockOf(SelectedVehicle);
    if (lock && (lock->Unlock(), lock->islocked)) PurchaseVehicle();
}

void VehiclesController::PurchaseVehicle() {
    VehicleLockController* lock = LockOf(SelectedVehicle);
    if (!lock) return;
    // Purchase returns the same false for a short balance as for an owned vehicle, so this test
    // decides when the dialog opens.
    if (Balances::Coins() < lock->price) {
        ShowCarPart(NotEnoughCoinsDialog, true);
        return;
    }
    lock->Purchase();
    VehiclesLockController(SelectedVehicle);
}

void VehiclesController::Ok_NotEnoughCoins() {
    ShowCarPart(NotEnoughCoinsDialog, false);
}

void VehiclesController::NextBtnPressed() {
    VehicleLockController* lock = LockOf(SelectedVehicle);
    if (SelectedVehicle < 0 || SelectedVehicle >= Count()) return;
    if (lock && (lock->Unlock(), lock->islocked)) return;
    keys::SelectedVehicleNum.Set(SelectedVehicle);
}

void VehiclesController::CancelBtnPressed() {
    VehicleLockController* lock = LockOf(SelectedVehicle);
    // An owned vehicle stays on screen; only a locked one is swapped for the stored choice.
    if (lock && (lock->Unlock(), lock->islocked)) {
        SelectedVehicle = StoredVehicle();
        ShowVehicles();
    }
}

}  // namespace jam::meta
