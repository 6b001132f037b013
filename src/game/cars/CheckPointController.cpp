/*
 * Swings a barrier open on the checkpoint event, and the end of that swing starts the closing one.
 * A full pass takes 0.5 s to open, 0.2 s of waiting and 0.5 s to shut, 1.2 s in all.
 */
#include "game/cars/CheckPointController.h"

#include <string>

#include "game/cars/CheckPointEvent.h"
#include "game/queue/GameSound.h"
#include "platform/tween/Tweens.h"

using jam::game::flow::SoundName;
using jam::game::queue::PlayGameSound;

namespace jam::game::cars {

void CheckPointController::OnEnable() {
    if (!handler_) handler_ = SubscribeToCheckPoints(this, &CheckPointController::OpenCheckPoint);
}

void CheckPointController::OnDisable() {
    UnsubscribeFromCheckPoints(handler_);
}

void CheckPointController::OpenCheckPoint() {
    ++openings;
    PlayGameSound(SoundName::CheckPoint);
    Object* pivot = pivotTransform.get();
    if (!pivot) return;
    // The callback runs half a second later, when this component may be gone, so it holds a Ref
    // and checks it.
    Ref<CheckPointController> self(this);
    // A pass while the barrier moves starts another opening alongside the one running.
    Tweens::LocalRotate(pivot, {0, 0, -90}, kSwingSeconds).OnComplete([self] {
        if (auto* c = self.get()) c->CloseCheckPoint();
    });
}

void CheckPointController::CloseCheckPoint() {
    if (Object* pivot = pivotTransform.get())
        Tweens::LocalRotate(pivot, {0, 0, 0}, kSwingSeconds).SetDelay(kOpenSeconds);
}

}  // namespace jam::game::cars
