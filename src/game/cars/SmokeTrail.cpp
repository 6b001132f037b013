/*
 * Lets out a puff of smoke at a steady interval, each growing and fading on its own until it is
 * destroyed.
 */
#include "game/cars/SmokeTrail.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace jam::game::cars {

void SmokeTrail::Update() {
    wait_ -= Time::deltaTime();
    if (wait_ > 0) return;
    // Restarts from the full interval, so a long frame gives one puff, not several.
    wait_ = every;
    // The puff stays where it was let out: it belongs to the level, not to the car.
    Object* car = gameObject().parent();
    Object* level = car ? car->parent() : nullptr;
    if (!level) return;
    Object* puff = Object::Create("Smoke", level);
    puff->transform.SetPosition(transform().position());
    auto* s = puff->AddComponent<SpriteRenderer>();
    s->shape = SpriteRenderer::Shape::Ellipse;
    s->size = {4, 4};
    s->color = Color{0.85f, 0.87f, 0.9f, 0.75f};
    s->sortingOrder = 2;
    Tweens::Scale(puff, 2.2f, puffSeconds);
    Ref<SpriteRenderer> ref(s);
    // The fade reads and writes through a Ref, as the sprite may go before the tween ends.
    Tweens::Fade([ref] { return ref ? ref->color : Color::Clear(); },
                 [ref](Color c) {
                     if (ref) ref->color = c;
                 },
                 0, puffSeconds)
        .SetTarget(puff);
    // Lives exactly as long as its two tweens.
    Object::Destroy(puff, puffSeconds);
}

}  // namespace jam::game::cars
