/*
 * Moves the vehicle in and out with one shared tween routine, Drive, whose flag selects the easing
 * and the completion handler. Start leads through GetIn to OnGetInCompleted, which makes the grid
 * walkable at its final place and opens the door. GetOut leads to OnGetOutCompleted. Both journeys
 * are measured from home_, the local position stored in Awake, and the smoke and engine sound last
 * from the start of a drive to its completion.
 */
#include "game/grid/SAVehicleController.h"

#include "game/flow/VibrationManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/VehicleHolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

using jam::game::flow::VibrationManager;

namespace jam::game::grid {

void SAVehicleController::Awake() {
    jam::RegisterFirstInstance(Instance, this);
    RegisterVehicle();
    // Must be read before GetIn shifts the vehicle, since this is the place it drives back to.
    home_ = transform().localPosition;
}

void SAVehicleController::Drive(jam::Vec3 to, bool in) {
    auto* look = VehicleHolder.get();
    if (look && look->smoke) look->smoke->SetActive(true);
    if (look && look->VehicleDriveSound) look->VehicleDriveSound->Play();
    // Ends a drive still in progress, so that two tweens do not move the vehicle at once.
    drive_.Kill();
    jam::Ref<SAVehicleController> self(this);
    drive_ = jam::Tweens::LocalMove(&gameObject(), to, driveSeconds)
                 .SetEase(in ? jam::Ease::OutQuad : jam::Ease::InQuad)
                 .OnComplete([self, in] {
                     if (!self) return;
                     if (in)
                         self->OnGetInCompleted();
                     else
                         self->OnGetOutCompleted();
                 });
}

void SAVehicleController::GetIn() {
    // With home_ at x = 10 and driveInFrom at x = −50, the vehicle is put at −40 and drives to 10.
    transform().localPosition = home_ + driveInFrom;
    Drive(home_, true);
}

void SAVehicleController::OnGetInCompleted() {
    arrived_ = true;
    if (auto* v = VibrationManager::Instance.get()) v->VibrateLong();
    auto* look = VehicleHolder.get();
    if (look && look->VehicleDriveSound) look->VehicleDriveSound->Stop();
    if (look && look->smoke) look->smoke->SetActive(false);
    // The floor rode in with the vehicle: the walkable area follows it.
    if (auto* g = GridManager::Instance.get()) g->RebuildNavArea();
    // The door opens last, once the walkable area matches the parked vehicle.
    OpenDoor();
}

void SAVehicleController::OpenDoor() {
    auto* look = VehicleHolder.get();
    if (!look) return;
    if (auto* d = look->doorAnimationEvents.get()) d->Show();
    if (auto* s = look->VehicleDoorSound.get()) s->Play();
}

void SAVehicleController::CloseDoor() {
    auto* look = VehicleHolder.get();
    if (!look) return;
    if (auto* d = look->doorAnimationEvents.get()) d->Hide();
    if (auto* s = look->VehicleDoorSound.get()) s->Play();
}

void SAVehicleController::GetOut() {
    if (leaving_) return;
    // Never cleared again, so the vehicle leaves one time however often GetOut is called.
    leaving_ = true;
    Drive(home_ + driveOutTo, false);
}

void SAVehicleController::OnGetOutCompleted() {
    jam::Log::Info("OnGetOutCompleted");
    // Differs from leaving_, which is already true while the vehicle is still driving off.
    gone_ = true;
    auto* look = VehicleHolder.get();
    if (look && look->smoke) look->smoke->SetActive(false);
    if (look && look->VehicleDriveSound) look->VehicleDriveSound->Stop();
}

}  // namespace jam::game::grid
