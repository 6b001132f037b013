/*
 * Answers which object takes a press at a screen point. The constructor registers Pick with the
 * input as the UI route; Pick searches the canvases from the top down for a graphic, then climbs
 * from it to an object that handles pointers. Canvases are held as plain pointers, so each must be
 * removed before it is destroyed.
 */
#include "platform/ui/UiService.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPointerHandler.h"

namespace jam {

UiService::UiService() : input_(&GetInput()) {
    route_ = input_->PushRoute(InputLayer::Ui, [this](Vec2 s) { return Pick(s); });
}

// The input was created first, so it outlives this service.
UiService::~UiService() {
    input_->RemoveRoute(route_);
}

void UiService::Add(Canvas* c) {
    // Adding a canvas again gives it a fresh serial, which lifts it above others of equal sorting
    // order.
    Remove(c);
    canvases_.push_back({c, nextSerial_++});
}

void UiService::Remove(Canvas* c) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Entry& e) { return e.canvas == c; }),
                    canvases_.end());
}

Graphic* UiService::RaycastGraphic(Vec2 screen) {
    order_ = canvases_;
    std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder > b.canvas->sortingOrder;
        return a.serial > b.serial;
    });
    for (const Entry& e : order_)
        if (Graphic* g = e.canvas->RaycastGraphic(screen)) return g;
    return nullptr;
}

Object* UiService::ReceiverFor(const Graphic& hit) {
    for (Object* o = &hit.object(); o; o = o->parent()) {
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && Object::Cast<UiPointerHandler>(c.get())) return o;
        // The climb ends at the root canvas, after that object's own components have had their
        // chance.
        if (auto* cv = o->GetComponent<Canvas>(); cv && cv->isRootCanvas()) break;
    }
    return &hit.object();
}

Object* UiService::Pick(Vec2 screen) {
    Graphic* g = RaycastGraphic(screen);
    return g ? ReceiverFor(*g) : nullptr;
}

}  // namespace jam
