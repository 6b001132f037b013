#include "game/cars/CarBodies.h"

#include "game/cars/CarController.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Shape.h"

namespace jam::game::cars {

std::vector<CarBodyOverlap> OverlappingCarBodies() {
    struct Body {
        const CarController* car;
        Shape shape;
    };
    std::vector<Body> bodies;
    for (CarController* c : Object::FindComponents<CarController>()) {
        const Object& o = c->gameObject();
        if (o.IsDestroyQueued() || !o.activeInHierarchy()) continue;
        if (auto* box = o.GetComponent<BoxCollider>()) bodies.push_back({c, box->WorldShape()});
    }
    std::vector<CarBodyOverlap> out;
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t k = i + 1; k < bodies.size(); ++k)
            if (ShapesOverlap(bodies[i].shape, bodies[k].shape))
                out.push_back({bodies[i].car->gameObject().name, bodies[k].car->gameObject().name,
                               bodies[i].car->Doing(), bodies[k].car->Doing()});
    return out;
}

std::string CarBodyOverlap::Words() const {
    return first + " (" + firstDoing + ") and " + second + " (" + secondDoing + ") overlap";
}

}  // namespace jam::game::cars
