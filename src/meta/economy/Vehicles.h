#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace jam {
class Object;
class Text;
class Slider;
}  // namespace jam

namespace jam::meta {

// A vehicle of the vehicle store as the gameplay settings list it.
struct VehicleInfo {
    std::string Name;
    std::string DriveTerrain;
    float Speed = 0, Brakes = 0, Power = 0, Acceleration = 0, Nos = 0;
    int Price = 0;
    Color Body = Color::Rgb(0xf9a825);  // what the boards paint the player's vehicle with
};

// The chosen vehicle's body colour ("SelectedVehicleNum" when it is owned, else vehicle 0).
Color ChosenVehicleBody();

class VehicleSpecifications : public Component {
public:
    float Speed = 0, Brakes = 0, Power = 0, Acceleration = 0, Nos = 0;
    std::string DriveTerrain, Name;
    int totalPoints = 0;
    void Awake() override;
};

// Whether a vehicle is owned: prefix + id is 1 once bought (or given); a vehicle priced 0 is
// owned from the start.
class VehicleLockController : public Component {
public:
    int price = 0;
    bool islocked = false;
    int totalCoins = 0;
    int id = 0;
    std::string prefix = "Vehicle";

    std::string Key() const { return prefix + std::to_string(id); }
    void Unlock();
    // Spends the price and unlocks; refused (nothing changes) when owned, short or mispriced.
    bool Purchase();

    void Awake() override { Unlock(); }
    void OnEnable() override { Unlock(); }
};

// Stores "Vehicle" + n = 1 (a reward that gives a vehicle).
class UnlockVehicle : public Component {
public:
    void UnlockVehicleWithVehicleID(int levelIndex);
};

// The vehicle store: one vehicle shown at a time with its speed, brakes and the rest as bars,
// buy when locked, choose when owned.
class VehiclesController : public Component {
public:
    std::vector<Ref<Object>> Vehicles;
    int SelectedVehicle = 0;
    Ref<Object> LockIcon, CarMenu, PurchaseButton, NotEnoughCoinsDialog, NextBtn, PrevBtn;
    Ref<Text> VehiclePrice, DriveTrain, Name, TotalPointsText, NameGlobal, TotalPointsTextGlobal;
    Ref<Slider> Speed, Brakes, Acceleration, Power, Nos;

    void SelectVehicle(int value);
    void NextVehicle();
    void PreviousVehicle();
    void SelectOrBuy();
    void PurchaseVehicle();
    void Ok_NotEnoughCoins();
    void CancelBtnPressed();
    void NextBtnPressed();
    void ShowVehicles();
    void VehicleSpecifications(int i);
    void VehiclesLockController(int i);
    meta::VehicleSpecifications* GetSeletedVehicleSpecifications() const;
    // The stored choice when it names an owned vehicle, else 0.
    int StoredVehicle() const;

    void Start() override;
    void Update() override;

private:
    meta::VehicleSpecifications* SpecsOf(int i) const;
    VehicleLockController* LockOf(int i) const;
    int Count() const { return static_cast<int>(Vehicles.size()); }
};

}  // namespace jam::meta
