#include "game/cars/CheckPointController.h"

#include <string>

#include "game/queue/GameSound.h"
#include "platform/tween/Tweens.h"

namespace jam::game::cars {

namespace {
// Subscribes a component's handler to the checkpoint event for as long as it lives.
template <class T>
EventManager::HandlerId Subscribe(T* self, void (T::*fn)()) {
    Ref<T> ref(self);
    return EventManager::AddOnCollideCheckPointTrigger([ref, fn] {
        if (auto* t = ref.get()) (t->*fn)();
    });
}
void Unsubscribe(EventManager::HandlerId& id) {
    if (id) EventManager::RemoveOnCollideCheckPointTrigger(id);
    id = 0;
}
}  // namespace

void CheckPointController::OnEnable() {
    if (!handler_) handler_ = Subscribe(this, &CheckPointController::OpenCheckPoint);
}

void CheckPointController::OnDisable() {
    Unsubscribe(handler_);
}

void CheckPointController::OpenCheckPoint() {
    ++openings;
    PlayGameSound(SoundName::CheckPoint);
    Object* pivot = pivotTransform.get();
    if (!pivot) return;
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

void CheckPointCharacterController::OnEnable() {
    if (!handler_) handler_ = Subscribe(this, &CheckPointCharacterController::CheckPointDidOpen);
}

void CheckPointCharacterController::OnDisable() {
    Unsubscribe(handler_);
}

void CheckPointCharacterController::CheckPointDidOpen() {
    if (auto* a = GetComponent<FigureAnimator>()) a->SetTrigger("CarPass");
}

void FigureAnimator::SetTrigger(const char* name) {
    if (std::string(name) != "CarPass") return;
    ++cheers;
    Tweens::Kill(&gameObject(), true);
    Tweens::PunchScale(&gameObject(), {0.45f, 0.45f, 0.45f}, 0.4f, 6, 1);
}

}  // namespace jam::game::cars
