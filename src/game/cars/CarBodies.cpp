/*
 * Checks the running board for bodies that stand in each other, and reports the finds as text.
 * Both searches first gather the box shapes of live, active objects, then test them pairwise: cars
 * against cars, or road cars against obstacles. Results hold copies of the names and states, so
 * they stay valid after the cars are gone.
 */
#include "game/cars/CarBodies.h"

#include "game/cars/CarController.h"
#include "game/cars/Obstacle.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Shape.h"

namespace jam::game::cars {

std::vector<CarBodyOverlap> OverlappingCarBodies(float tolerance) {
    struct Body {
        const CarController* car;
        Shape shape;
    };
    std::vector<Body> bodies;
    for (CarController* c : Object::FindComponents<CarController>()) {
        const Object& o = c->gameObject();
        if (o.IsDestroyQueued() || !o.activeInHierarchy()) continue;
        if (auto* box = o.GetComponent<BoxCollider>()) {
            Shape s = box->WorldShape();
            // Each box shrinks about its own centre. With 0.1, a half length of 2 becomes 1.8, so
            // two such cars nose to tail count only when they overlap by more than 0.4. The
            // tolerance must stay below 1 for the box to keep a size.
            if (tolerance > 0)
                s = Shape::Box(s.center, s.half * (1 - tolerance), s.cosYaw, s.sinYaw);
            bodies.push_back({c, s});
        }
    }
    std::vector<CarBodyOverlap> out;
    // Starting k after i tests each pair once and no car against itself.
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t k = i + 1; k < bodies.size(); ++k)
            if (ShapesOverlap(bodies[i].shape, bodies[k].shape))
                out.push_back({bodies[i].car->gameObject().name, bodies[k].car->gameObject().name,
                               bodies[i].car->Doing(), bodies[k].car->Doing()});
    return out;
}

std::vector<CarOverObstacle> RoadCarsOverObstacles() {
    std::vector<Shape> obstacles;
    // Runs parallel to obstacles: both are pushed together, so index k names the owner of shape k.
    std::vector<const Obstacle*> owners;
    for (Obstacle* ob : Object::FindComponents<Obstacle>()) {
        const Object& o = ob->gameObject();
        if (o.IsDestroyQueued() || !o.activeInHierarchy()) continue;
        if (auto* box = o.GetComponent<BoxCollider>()) {
            obstacles.push_back(box->WorldShape());
            owners.push_back(ob);
        }
    }
    std::vector<CarOverObstacle> out;
    for (CarController* c : Object::FindComponents<CarController>()) {
        const Object& o = c->gameObject();
        // Cars still turning onto their road count too, as _isSplineFollow is set when the turn
        // begins.
        if (!c->_isSplineFollow || c->_isSplineCompleted || o.IsDestroyQueued() ||
            !o.activeInHierarchy())
            continue;
        auto* box = o.GetComponent<BoxCollider>();
        if (!box) continue;
        const Shape body = box->WorldShape();
        // No early exit: a car lying over two obstacles gives two entries.
        for (size_t k = 0; k < obstacles.size(); ++k)
            if (ShapesOverlap(body, obstacles[k]))
                out.push_back({o.name, c->Doing(), owners[k]->gameObject().name});
    }
    return out;
}

std::string CarOverObstacle::Words() const {
    return car + " (" + doing + ") runs over " + obstacle;
}

std::string CarBodyOverlap::Words() const {
    return first + " (" + firstDoing + ") and " + second + " (" + secondDoing + ") overlap";
}

}  // namespace jam::game::cars
