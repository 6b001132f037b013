#include "game/cars/CarsLevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "game/board/ObjectSlotGroupManager.h"
#include "game/board/ObjectSlotGroupsManager.h"
#include "game/board/VehicleParts.h"
#include "game/board/WaitingSlotsManager.h"
#include "game/cars/CJLevelHolder.h"
#include "game/cars/CarController.h"
#include "game/cars/CarManager.h"
#include "game/cars/CarSounds.h"
#include "game/cars/CarSplineFollow.h"
#include "game/cars/CarsBoard.h"
#include "game/cars/CarsPictures.h"
#include "game/cars/CheckPointCharacterController.h"
#include "game/cars/CheckPointController.h"
#include "game/cars/CheckPointTrigger.h"
#include "game/cars/CollisionDetection.h"
#include "game/cars/DestroyCarTrigger.h"
#include "game/cars/JamLevelCreator.h"
#include "game/cars/LevelHolder.h"
#include "game/cars/LockedSlotsBadge.h"
#include "game/cars/Obstacle.h"
#include "game/cars/PlayerSlotMovement.h"
#include "game/cars/SmokeTrail.h"
#include "game/cars/SplineTrigger.h"
#include "game/flow/BoardFrame.h"
#include "game/look/ColorBlindMode.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavArea.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

using jam::game::board::ObjectSlot;
using jam::game::board::ObjectSlotContainType;
using jam::game::board::ObjectSlotGroupManager;
using jam::game::board::ObjectSlotGroupsManager;
using jam::game::board::WaitingSlot;
using jam::game::board::WaitingSlotGroupManager;
using jam::game::board::WaitingSlotsManager;

namespace jam::game::cars::CarsLevelBuilder {

namespace {

using Heading = CarsLevel::Heading;

constexpr float kCarWidth = 8;
constexpr float kSeatPitch = 10;
constexpr float kWaitingPitch = 10;
// Height of the rays of the path test and of the volumes they must meet.
constexpr float kVolumeHeight = 12;

SpriteRenderer* Sprite(Object* parent, const std::string& name, Vec3 at, Vec2 size, Color color,
                       int order, SpriteRenderer::Shape shape = SpriteRenderer::Shape::RoundedRect,
                       float radius = 2) {
    return jam::AddSprite(parent, name, at, size, color, order, shape, radius);
}

// Makes a collider with no picture of its own. Walls and cones are solid and share the tag
// Obstacle; entries, checkpoints and the exit are triggers with their own tags.
Object* Box(Object* parent, const std::string& name, Vec3 at, Vec3 size, bool trigger,
            const std::string& tag) {
    Object* o = Object::Create(name, parent);
    o->transform.localPosition = at;
    o->tag = tag;
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return o;
}

// Relies on the enum order: North 0, East 90, South 180, West 270 degrees.
float Yaw(Heading h) {
    return 90.f * static_cast<float>(static_cast<int>(h));
}

// World counterpart of CarsLevel::StepOf. The two must match, since BuildCar places a car with
// this one while the rules count its cells with the other.
Vec3 Dir(Heading h) {
    switch (h) {
        case Heading::North:
            return {0, 0, 1};
        case Heading::East:
            return {1, 0, 0};
        case Heading::South:
            return {0, 0, -1};
        case Heading::West:
            return {-1, 0, 0};
    }
    return {0, 0, 1};
}

const CarSo& Settings() {
    return CarSo::Shipped();
}

// lane: the yard's lane on a queue level.
Object* BuildCar(const CarsLevel& level, const CarsLevel::Car& c, int index, Object* parent,
                 std::optional<float> lane) {
    const float length = static_cast<float>(c.length) * kCell - 2;
    Object* o = Object::Create("Car_" + std::to_string(index), parent);
    o->tag = "Car";
    Vec3 back = CellCentre(level, static_cast<float>(c.at.x), static_cast<float>(c.at.z));
    o->transform.localPosition = back + Dir(c.heading) * ((c.length - 1) * kCell * 0.5f);
    o->transform.SetLocalEulerAngles({0, Yaw(c.heading), 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {kCarWidth - 1, kVolumeHeight, length - 1};
    // Taller than the body, so the pointer's ray meets it first; it stops short of the next
    // cell, so two cars side by side never share a tap.
    auto* tap = o->AddComponent<BoxCollider>();
    tap->isTrigger = true;
    tap->pointerOnly = true;
    tap->size = {kCell - 0.4f, kVolumeHeight + 2, c.length * kCell - 0.4f};
    o->AddComponent<Body>()->isKinematic = true;
    auto* cart = o->AddComponent<SplineFollower>();
    cart->SetEnabled(false);
    auto* cd = o->AddComponent<CollisionDetection>();
    cd->width = kCarWidth - 3;
    cd->height = 2;

    auto* body = Sprite(o, "Body", {}, {kCarWidth, length}, Color::White(), 3);
    body->pictureName = CarsPictures::CarPicture(c.color);
    // The colour-blind symbol sits at the back, clear of the middle where the face floats, and
    // is drawn above the face (order 8 over 7), so a face that swings over it never hides it.
    const float mark = kCarWidth * 0.75f;
    look::AddSymbol(o, look::Of(c.color), {0, 1, -length * 0.5f + mark * 0.5f + 0.5f}, mark, 8);
    // The face floats above the car, so a shake (a tilt) swings it visibly.
    auto* emote = Sprite(o, "Emote", {0, 9, 0}, {7.5f, 7.5f}, Color::White(), 7);
    emote->gameObject().SetActive(false);
    auto* ring = Sprite(o, "Highlight", {}, {kCarWidth + 8, length + 8}, Color::Rgb(0xfff176), 2);
    ring->pictureName = CarsPictures::kHintRing;
    ring->gameObject().SetActive(false);
    Object* smoke = Object::Create("SmokeTrail", o);
    smoke->transform.localPosition = {0, 0, -length * 0.5f};
    smoke->AddComponent<SmokeTrail>();
    smoke->SetActive(false);

    auto* car = o->AddComponent<CarController>();
    car->carSo = std::make_shared<CarSo>(Settings());
    car->Emote = emote;
    car->HappyEmotes = CarsPictures::HappyEmotes();
    car->AngryEmotes = CarsPictures::AngryEmotes();
    car->Highlight = &ring->gameObject();
    car->tapArea = tap;
    car->SmokeTrail = smoke;
    auto* engine = Object::Create("DriveSound", o)->AddComponent<AudioSource>();
    engine->playOnAwake = false;
    engine->SetClip(CarSounds::Drive());
    engine->SetOutputGroup("Effects");
    car->carDriveSound = engine;
    if (lane) {
        auto* agent = o->AddComponent<NavAgent>();
        agent->speed = 110;
        agent->acceleration = 600;
        agent->angularSpeed = 900;
        agent->stoppingDistance = 0.5f;
        agent->SetEnabled(false);
        auto* mover = o->AddComponent<PlayerSlotMovement>();
        mover->objectColor = c.color;
        mover->navmeshAgent = agent;
        mover->laneZ = lane;
        mover->SetEnabled(false);
        car->playerSlotMovement = mover;
    }
    return o;
}

// Every bend of a road is a circular arc. Where the lot lies inside the bend the ring of cells
// is one lane wide, so the arc keeps half a cell from the lot's corner; where the lot lies
// outside it (a road turning away from the lot) the arc is as wide as the straight pieces
// allow, up to two cells, so a long car's tail keeps clear of the lot and the walls as it
// turns. Arcs have no overshoot that would tip a car's nose into the lot.
constexpr float kInsideRadius = kCell * 0.5f, kOutsideRadius = kCell * 2;

std::vector<Vec3> RoundCorners(std::vector<Vec3> pts, Vec3 lotCentre) {
    // Straight runs of waypoints become one piece.
    std::vector<Vec3> line;
    for (Vec3 p : pts) {
        if (!line.empty() && Vec3::Distance(line.back(), p) < 1e-4f) continue;
        if (line.size() >= 2) {
            Vec3 d1 = (line.back() - line[line.size() - 2]).Normalized();
            Vec3 d2 = (p - line.back()).Normalized();
            if (Vec3::Dot(d1, d2) > 0.9999f)
                line.back() = p;
            else
                line.push_back(p);
        } else {
            line.push_back(p);
        }
    }
    if (line.size() < 3) return line;
    std::vector<Vec3> out{line.front()};
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        const Vec3 a = line[i - 1], b = line[i], c = line[i + 1];
        const Vec3 in = b - a, next = c - b;
        const float lin = in.Length(), lout = next.Length();
        const Vec3 d1 = in * (1 / lin), d2 = next * (1 / lout);
        const float cosTurn = std::clamp(Vec3::Dot(d1, d2), -1.f, 1.f);
        const float turn = std::acos(cosTurn);
        if (turn < 0.05f || turn > 3.f) {
            out.push_back(b);
            continue;
        }
        Vec3 inward = d2 - d1 * cosTurn;
        inward.y = 0;
        inward = inward.Normalized();
        const bool lotInside = Vec3::Dot(inward, lotCentre - b) > 0;
        // A straight piece between two bends is shared by both.
        const float tIn = lin * (i > 1 ? 0.5f : 1.f),
                    tOut = lout * (i + 2 < line.size() ? 0.5f : 1.f);
        const float half = std::tan(turn * 0.5f);
        const float t = std::min({(lotInside ? kInsideRadius : kOutsideRadius) * half, tIn, tOut});
        const float r = t / half;
        const Vec3 from = b - d1 * t;
        const Vec3 centre = from + inward * r;
        const int steps = std::max(2, static_cast<int>(std::ceil(turn / 0.15f)));
        const Vec3 r0 = from - centre;
        const Vec3 axis = Vec3::Cross(d1, d2).y >= 0 ? Vec3::Up() : Vec3::Up() * -1.f;
        for (int k = 0; k <= steps; ++k) {
            const float angle = turn * static_cast<float>(k) / static_cast<float>(steps);
            out.push_back(centre + Quat::AngleAxis(angle * 57.29578f, axis) * r0);
        }
    }
    out.push_back(line.back());
    return out;
}

Spline* BuildRoad(const CarsLevel& level, const CarsLevel::Road& road, int index, Object* parent) {
    Object* o = Object::Create("Road_" + std::to_string(index), parent);
    auto* spline = o->AddComponent<Spline>();
    std::vector<Vec3> pts;
    for (auto& w : road.waypoints) pts.push_back(CellCentre(level, w.x, w.y));
    spline->SetWaypoints(
        RoundCorners(pts, CellCentre(level, (level.columns - 1) * 0.5f, (level.rows - 1) * 0.5f)));
    // Straight stretches are one segment each; bends get a point every few degrees, and each
    // joint a round cap so the asphalt has no seams.
    std::vector<Vec3> line;
    const float len = spline->Length();
    const int steps = std::max(2, static_cast<int>(len));
    Vec3 lastDir{};
    for (int i = 0; i <= steps; ++i) {
        const float d = len * static_cast<float>(i) / steps;
        Vec3 p = spline->PointAtDistance(d);
        p.y = -1;
        Vec3 dir = spline->TangentAtDistance(d);
        if (line.empty() || i == steps || Vec3::Dot(dir, lastDir) < 0.998f ||
            Vec3::Distance(p, line.back()) > 60) {
            line.push_back(p);
            lastDir = dir;
        }
    }
    for (size_t i = 0; i < line.size(); ++i)
        Sprite(o, "Joint", line[i], {kCell - 0.5f, kCell - 0.5f}, Color::Rgb(0x37474f), -3,
               SpriteRenderer::Shape::Ellipse);
    auto* asphalt = o->AddComponent<LineRenderer>();
    asphalt->points = line;
    asphalt->width = kCell - 0.5f;
    asphalt->color = Color::Rgb(0x37474f);
    asphalt->sortingOrder = -3;
    Object* mark = Object::Create("CentreLine", o);
    auto* centre = mark->AddComponent<LineRenderer>();
    centre->points = line;
    centre->width = 0.6f;
    centre->color = Color::Rgb(0xfff9c4, 0.8f);
    centre->sortingOrder = -2;
    // Chevrons along the centre line say which way the road runs.
    for (float d = kCell * 1.5f; d < len - kCell; d += kCell * 3) {
        Vec3 p = spline->PointAtDistance(d);
        auto* arrow =
            Sprite(o, "Arrow", {p.x, -1.9f, p.z}, {4.5f, 4.5f}, Color::Rgb(0xfff9c4, 0.7f), -2);
        arrow->pictureName = CarsPictures::kArrow;
        arrow->transform().SetLocalEulerAngles({0, YawOf(spline->TangentAtDistance(d)), 0});
    }
    for (size_t e = 0; e < road.entries.size(); ++e) {
        const auto& r = road.entries[e];
        Vec3 a = CellCentre(level, static_cast<float>(r.from.x), static_cast<float>(r.from.z));
        Vec3 b = CellCentre(level, static_cast<float>(r.to.x), static_cast<float>(r.to.z));
        Vec3 size{std::fabs(b.x - a.x) + kCell, kVolumeHeight - 4, std::fabs(b.z - a.z) + kCell};
        // Its top stays below a car's, so a tap on a car at the lot's edge picks the car.
        Object* entry = Box(o, "Entry_" + std::to_string(e), (a + b) * 0.5f + Vec3{0, -2, 0}, size,
                            true, "PathTrigger");
        auto* t = entry->AddComponent<SplineTrigger>();
        t->_path = spline;
        t->speed = road.speed;
    }
    return spline;
}

// The approach that opens a barrier: volumes along the road from as far ahead of the bar as
// the road's cars drive while the barrier swings up, to the bar itself.
void BuildCheckPointApproach(Object* o, Spline& road, float bar, float speed) {
    const float from = std::max(0.f, bar - speed * CheckPointController::kSwingSeconds - 3);
    const int pieces = std::max(1, static_cast<int>(std::ceil((bar - from) / kCell)));
    const float piece = (bar - from) / static_cast<float>(pieces);
    Ref<CheckPointTrigger> first;
    for (int k = 0; k < pieces; ++k) {
        const float d = from + piece * (static_cast<float>(k) + 0.5f);
        // Each piece lies along the road where it stands.
        Object* t = Box(o, "Trigger_" + std::to_string(k),
                        o->transform.InverseTransformPoint(road.PointAtDistance(d)),
                        {kCell + 2, kVolumeHeight - 4, piece + 1}, true, "CheckPoint");
        t->transform.SetLocalEulerAngles(
            {0, YawOf(road.TangentAtDistance(d)) - o->transform.eulerAngles().y, 0});
        auto* trigger = t->AddComponent<CheckPointTrigger>();
        if (first)
            trigger->owner = first;
        else
            first = trigger;
    }
}

// Returns where its figure stands, beside the road on the side away from the lot.
Vec3 BuildCheckPoint(const CarsLevel::CheckPoint& cp, int index, Spline& road, float speed,
                     Object* parent, Vec3 lotCentre) {
    const float d = road.Length() * cp.at;
    Vec3 p = road.PointAtDistance(d), t = road.TangentAtDistance(d);
    const float yaw = YawOf(t);
    Object* o = Object::Create("CheckPoint_" + std::to_string(index), parent);
    o->transform.localPosition = p;
    o->transform.SetLocalEulerAngles({0, yaw, 0});
    BuildCheckPointApproach(o, road, d, speed);
    Sprite(o, "Line", {0, -0.5f, 0}, {kCell, 1.2f}, Color::Rgb(0xffffff, 0.85f), -1,
           SpriteRenderer::Shape::Rect);
    // The barrier hangs from a post on the road's outer edge and lifts about the road's axis.
    const Vec3 right = Quat::Euler({0, yaw, 0}) * Vec3::Right();
    const float side = Vec3::Dot(right, p - lotCentre) >= 0 ? 1.f : -1.f;
    Object* post = Object::Create("Barrier", o);
    post->transform.localPosition = {side * (kCell * 0.5f + 1.5f), 0, 0};
    Sprite(post, "Post", {0, 1, 0}, {3, 3}, Color::Rgb(0x455a64), 4,
           SpriteRenderer::Shape::Ellipse);
    Object* pivot = Object::Create("Pivot", post);
    pivot->transform.localPosition = {0, 2, 0};
    for (int s = 0; s < 6; ++s)
        Sprite(pivot, "Bar_" + std::to_string(s), {-side * (1.5f + 2.f * s), 0, 0}, {2.1f, 1.4f},
               s % 2 ? Color::White() : Color::Rgb(0xe53935), 5, SpriteRenderer::Shape::Rect);
    auto* barrier = o->AddComponent<CheckPointController>();
    barrier->pivotTransform = pivot;
    const Vec3 stand{side * (kCell * 0.5f + 6), 1, 2};
    auto* figure = Sprite(o, "Figure", stand, {5, 5}, Color::White(), 4);
    figure->pictureName = CarsPictures::kFigure;
    figure->gameObject().AddComponent<FigureAnimator>();
    figure->gameObject().AddComponent<CheckPointCharacterController>();
    return p + Quat::Euler({0, yaw, 0}) * stand;
}

void Wall(const CarsLevel& level, CarsLevel::Cell c, Object* parent) {
    Object* o =
        Box(parent, "Wall", CellCentre(level, static_cast<float>(c.x), static_cast<float>(c.z)),
            {kCell, kVolumeHeight, kCell}, false, "Obstacle");
    auto* ob = o->AddComponent<Obstacle>();
    ob->shakeRotateForce = 6;
    ob->shakeRotateDuration = 0.3f;
    ob->shakeRotateVibrato = 8;
    ob->shakeRotateElasticity = 1;
    auto* s = Sprite(o, "Block", {}, {kCell - 1, kCell - 1}, Color::White(), 1);
    s->pictureName = CarsPictures::kWall;
}

// The box is 3 units smaller than the cell, leaving 1.5 free on each side, and the shake force is
// twice a wall's.
void Cone(const CarsLevel& level, CarsLevel::Cell c, Object* parent) {
    Object* o =
        Box(parent, "Cone", CellCentre(level, static_cast<float>(c.x), static_cast<float>(c.z)),
            {kCell - 3, kVolumeHeight, kCell - 3}, false, "Obstacle");
    auto* ob = o->AddComponent<Obstacle>();
    ob->shakeRotateForce = 12;
    ob->shakeRotateDuration = 0.35f;
    ob->shakeRotateVibrato = 8;
    ob->shakeRotateElasticity = 1;
    auto* s = Sprite(o, "Cone", {0, 3, 0}, {kCell - 2, kCell - 2}, Color::White(), 1);
    s->pictureName = CarsPictures::kCone;
}

void BuildLot(const CarsLevel& level, Object* root) {
    Object* lot = Object::Create("Lot", root);
    // Centres of two opposite ring corners, so b.x - a.x is columns + 1 cells. Taking off one cell
    // and adding 2 makes the asphalt reach one unit past the lot on each side.
    Vec3 a = CellCentre(level, -1, -1),
         b = CellCentre(level, static_cast<float>(level.columns), static_cast<float>(level.rows));
    Vec3 mid = (a + b) * 0.5f;
    Sprite(lot, "Asphalt", {mid.x, -2.5f, mid.z}, {b.x - a.x - kCell + 2, b.z - a.z - kCell + 2},
           Color::Rgb(0x78909c), -5, SpriteRenderer::Shape::RoundedRect, 2);
    // Parking marks between the cells.
    for (int x = 1; x < level.columns; ++x) {
        // Half a cell back from column x is the line between two columns, so 4 columns get 3
        // marks.
        Vec3 p = CellCentre(level, x - 0.5f, (level.rows - 1) * 0.5f);
        Sprite(lot, "Mark", {p.x, -2.4f, p.z}, {0.5f, level.rows * kCell - 2},
               Color::Rgb(0xeceff1, 0.35f), -4, SpriteRenderer::Shape::Rect);
    }
    // Walks the lot and its ring; OnRing drops the lot's cells and EntryRoadAt leaves the road
    // entries open.
    for (int z = -1; z <= level.rows; ++z)
        for (int x = -1; x <= level.columns; ++x) {
            CarsLevel::Cell c{x, z};
            if (level.OnRing(c) && level.EntryRoadAt(c) < 0) Wall(level, c, lot);
        }
    for (auto& o : level.obstacles) Cone(level, o, lot);
}

// Bounds in x and z; height is ignored. They start inside out, so the first Add sets all four
// sides, and at least one Add must come before they are read.
struct Frame {
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    void Add(Vec3 p, float pad = 0) {
        minX = std::min(minX, p.x - pad);
        maxX = std::max(maxX, p.x + pad);
        minZ = std::min(minZ, p.z - pad);
        maxZ = std::max(maxZ, p.z + pad);
    }
};

// approach: world z offset from the vehicle to the lane, where cars stop to jump in.
Object* BuildVehicle(const CarsLevel::Vehicle& v, int index, Object* parent, float approach) {
    board::VehicleParts parts = board::NewVehicle(index, parent);
    Object* o = parts.object;
    ObjectSlotGroupManager* group = parts.group;
    group->objectSlotContainType = ObjectSlotContainType::Color;
    group->canContainColorOfType = v.color;
    const float w = static_cast<float>(v.seats) * kSeatPitch + 8;
    Color body = CarsPictures::BodyColor(v.color);
    Sprite(o, "Bed", {0, -2, 0}, {w, 26}, Color::Lerp(body, Color::Black(), 0.25f), 0,
           SpriteRenderer::Shape::RoundedRect, 3);
    Sprite(o, "Cab", {w * 0.5f + 6, -2, 0}, {12, 22}, Color::Lerp(body, Color::Black(), 0.4f), 0,
           SpriteRenderer::Shape::RoundedRect, 3);
    Sprite(o, "CabWindow", {w * 0.5f + 9, -1.5f, 0}, {4, 16}, Color::Rgb(0x90caf9), 1,
           SpriteRenderer::Shape::RoundedRect, 1);
    board::AddVehicleLooks(parts);
    Object* open = parts.open;
    Object* closed = parts.closed;
    Sprite(closed, "Rails", {0, 12, 0}, {w - 2, 3}, Color::Lerp(body, Color::White(), 0.3f), 8,
           SpriteRenderer::Shape::Rect);
    // A closed vehicle shows its symbol on the cab, clear of the cars riding on its bed.
    look::AddSymbol(closed, look::Of(v.color), {w * 0.5f + 6, 13, 0}, 10, 9);
    const float x0 = -(static_cast<float>(v.seats) - 1) * 0.5f * kSeatPitch;
    for (int s = 0; s < v.seats; ++s) {
        const float x = x0 + s * kSeatPitch;
        // Each seat has its own stop on the lane, right below it.
        ObjectSlot* seat = board::AddSeat(parts, s, {x, 0, 0}, {0, 0, approach});
        Sprite(open, "SeatMark_" + std::to_string(s), {x, -1.5f, 0}, {kSeatPitch - 3, 22},
               Color::Lerp(body, Color::White(), 0.45f), 1, SpriteRenderer::Shape::RoundedRect, 2);
        look::AddSymbol(open, look::Of(v.color), {x, -1, 0}, 8, 2)->covered =
            board::SeatTaken(seat);
    }
    board::FinishVehicle(parts, {0, 0, approach});
    return o;
}

WaitingSlot* BuildWaitingSlot(Object* parent, const std::string& name, Vec3 at, bool extra) {
    WaitingSlot* slot = board::NewWaitingSlot(parent, name, at);
    Sprite(&slot->gameObject(), "Mark", {0, -2, 0}, {kWaitingPitch - 2, 22},
           extra ? Color::Rgb(0x81c784) : Color::Rgb(0xb0bec5), -1,
           SpriteRenderer::Shape::RoundedRect, 2);
    return slot;
}

// Extra waiting slots not granted yet: dimmed places, a padlock and a "+" over them.
void BuildLockedSlots(Object* area, Object* group, size_t index, float centreX, float z,
                      int slots) {
    Object* badge = Object::Create("LockedSlots_" + std::to_string(index), area);
    Object* look = Object::Create("Look", badge);
    auto* b = badge->AddComponent<LockedSlotsBadge>();
    b->group = group;
    b->look = look;
    for (int i = 0; i < slots; ++i)
        Sprite(look, "Place_" + std::to_string(i),
               {centreX + (i - (slots - 1) * 0.5f) * kWaitingPitch, -2, z}, {kWaitingPitch - 2, 22},
               Color::Rgb(0x546e7a), -1, SpriteRenderer::Shape::RoundedRect, 2);
    // A padlock: its shackle, then its body with the "+" that says more slots can be had.
    Sprite(look, "Shackle", {centreX, -1, z + 3.5f}, {6, 6}, Color::Rgb(0xcfd8dc), 0,
           SpriteRenderer::Shape::Ellipse);
    Sprite(look, "ShackleHole", {centreX, -0.9f, z + 3.5f}, {3.4f, 3.4f}, Color::Rgb(0x546e7a), 1,
           SpriteRenderer::Shape::Ellipse);
    Sprite(look, "Body", {centreX, -0.8f, z}, {9, 7}, Color::Rgb(0xffca28), 2,
           SpriteRenderer::Shape::RoundedRect, 1.5f);
    auto* plus = Object::Create("Plus", look)->AddComponent<TextMesh>();
    plus->transform().localPosition = {centreX, -0.5f, z - 0.3f};
    plus->text = "+";
    plus->fontSize = 7;
    plus->bold = true;
    plus->color = Color::Rgb(0x37474f);
    plus->sortingOrder = 3;
}

// The yard above the lot, in cells above the road along its top: the waiting area clear of the
// longest car leaving the lot's top row across the road, the yard's one-way lane above it, and the
// vehicles' road above that. Cars from the road's end drive up the left to the lane and along
// it; they hop into a waiting slot or jump into a seat from the lane, and jump from a waiting
// slot straight into a seat, so none crosses the waiting area. The vehicles ride high enough
// that a long car turning from the left onto the lane clears the cars seated in them.
constexpr float kWaitingRow = 3.9f, kLaneRow = 6.0f, kVehicleRow = 8.8f;

// Returns the lane's world z.
float BuildYard(const CarsLevel& level, Object* root, Frame& frame) {
    auto* creator = root->AddComponent<JamLevelCreator>();
    auto* queue = root->AddComponent<ObjectSlotGroupsManager>();
    auto* waiting = root->AddComponent<WaitingSlotsManager>();
    const float rows = static_cast<float>(level.rows);
    const float mid = (level.columns - 1) * 0.5f;
    const Vec3 waitingRow = CellCentre(level, mid, rows + kWaitingRow);
    const Vec3 lane = CellCentre(level, mid, rows + kLaneRow);
    int widest = 1;
    for (auto& v : level.vehicles) widest = std::max(widest, v.seats);
    // A vehicle is its bed and its cab; the next one waits right beside the one at the pick
    // point, in full view.
    const float bed = widest * kSeatPitch + 8, span = bed + 12;
    const float next = span + 8;
    Vec3 vehicleRow = CellCentre(level, mid, rows + kVehicleRow);
    vehicleRow.x -= next * 0.5f;
    const float reach = next + span + 40;

    Object* yard = Object::Create("Yard", root);
    Sprite(yard, "Road", {vehicleRow.x, -2.8f, vehicleRow.z}, {reach * 2 + 400, 34},
           Color::Rgb(0x455a64), -5, SpriteRenderer::Shape::Rect);
    Sprite(yard, "Lane", {vehicleRow.x, -2.9f, lane.z}, {reach * 2 + 400, kCarWidth + 4},
           Color::Rgb(0x607d8b), -6, SpriteRenderer::Shape::Rect);
    // From the road's end up to the lane.
    const Vec3 end = CellCentre(level, level.exit.x, level.exit.y);
    Sprite(yard, "Ramp", {end.x, -2.9f, (end.z + lane.z) * 0.5f},
           {kCarWidth + 4, lane.z - end.z + kCarWidth + 4}, Color::Rgb(0x607d8b), -6,
           SpriteRenderer::Shape::Rect);

    Object* vehicles = Object::Create("Vehicles", root);
    vehicles->transform.localPosition = vehicleRow;
    creator->objectSlotGroupsParent = vehicles;
    creator->ObjectSlotGroupEntryPoint = {reach + 120, 0, 0};
    creator->ObjectSlotGroupWaitingSlotPoint = {next, 0, 0};
    creator->ObjectSlotGroupPickPoint = {0, 0, 0};
    creator->ObjectSlotGroupExitPoint = {-reach - 120, 0, 0};
    creator->TotalObjectSlotGroups = static_cast<int>(level.vehicles.size());
    creator->TotalObjects = static_cast<int>(level.cars.size());
    for (size_t i = 0; i < level.vehicles.size(); ++i) {
        Object* v =
            BuildVehicle(level.vehicles[i], static_cast<int>(i), vehicles, lane.z - vehicleRow.z);
        v->transform.localPosition = creator->ObjectSlotGroupEntryPoint;
        queue->ObjectSlotGroups.emplace_back(v->GetComponent<ObjectSlotGroupManager>());
    }

    Object* area = Object::Create("WaitingArea", root);
    int extra = 0;
    for (int n : level.extraSlotGroups) extra += n;
    const int all = level.waitingSlots + extra;
    // The tray starts right of the road that comes up into the yard at the lot's left.
    const float x0 = CellCentre(level, 0.6f, 0).x + kWaitingPitch * 0.5f;
    const float trayX = x0 + (static_cast<float>(all) - 1) * 0.5f * kWaitingPitch;
    Sprite(area, "Tray", {trayX, -2.6f, waitingRow.z}, {all * kWaitingPitch + 6, 32},
           Color::Rgb(0x37474f), -2, SpriteRenderer::Shape::RoundedRect, 3);
    int k = 0;
    for (int i = 0; i < level.waitingSlots; ++i, ++k)
        waiting->waitingSlots.emplace_back(
            BuildWaitingSlot(area, "WaitingSlot_" + std::to_string(i),
                             {x0 + k * kWaitingPitch, 0, waitingRow.z}, false));
    for (size_t g = 0; g < level.extraSlotGroups.size(); ++g) {
        const int first = k;
        Object* go = Object::Create("ExtraSlots_" + std::to_string(g), area);
        auto* group = go->AddComponent<WaitingSlotGroupManager>();
        for (int i = 0; i < level.extraSlotGroups[g]; ++i, ++k)
            group->waitingSlots.emplace_back(
                BuildWaitingSlot(go, "ExtraSlot_" + std::to_string(i),
                                 {x0 + k * kWaitingPitch, 0, waitingRow.z}, true));
        go->SetActive(false);
        waiting->waitingSlotGroups.emplace_back(group);
        BuildLockedSlots(area, go, g, x0 + (first + (k - first - 1) * 0.5f) * kWaitingPitch,
                         waitingRow.z, k - first);
    }
    // The tray's edges, and the two vehicles with the longest cars riding on them.
    const float tray = all * kWaitingPitch + 6, ride = kCell * 1.5f;
    frame.Add({trayX - tray * 0.5f, 0, waitingRow.z - 16}, 2);
    frame.Add({trayX + tray * 0.5f, 0, waitingRow.z + 16}, 2);
    frame.Add(vehicleRow + Vec3{-bed * 0.5f, 0, ride}, 2);
    frame.Add(vehicleRow + Vec3{next + span - bed * 0.5f, 0, ride}, 2);
    return lane.z;
}

}  // namespace

// Puts the middle of the lot at the origin: with 4 columns, x = 0 gives -1.5 cells and x = 3 gives
// 1.5. Fractions and cells outside the lot work too, which the roads, parking marks and yard
// depend on.
Vec3 CellCentre(const CarsLevel& level, float x, float z) {
    return {(x - (level.columns - 1) * 0.5f) * kCell, 0, (z - (level.rows - 1) * 0.5f) * kCell};
}

Object* Build(const CarsLevel& level, const std::string& name, Object* parent) {
    CarsPictures::RegisterAll();
    const bool queue = level.kind == CarsLevel::Kind::Queue;
    Object* root = Object::Create(name, parent);
    // The ring's walls and the roads on it are a cell wide: the frame keeps a unit of air round
    // them (and round the checkpoints' figures beside the roads, added below).
    constexpr float kRingPad = kCell * 0.5f + 1;
    Frame frame;
    frame.Add(CellCentre(level, -1, -1), kRingPad);
    frame.Add(CellCentre(level, static_cast<float>(level.columns), static_cast<float>(level.rows)),
              kRingPad);
    for (auto& r : level.roads)
        for (auto& w : r.waypoints) frame.Add(CellCentre(level, w.x, w.y), kRingPad);

    // The holder goes first: it places the camera and, on car-only levels, counts the cars.
    LevelHolder* carsHolder = nullptr;
    CJLevelHolder* queueHolder = nullptr;
    if (queue) {
        queueHolder = root->AddComponent<CJLevelHolder>();
        queueHolder->levelType = level.levelType;
        queueHolder->TimeToCompleteInMinutes = level.timeMinutes;
        queueHolder->helpScreenIndex = level.helpIndex;
    } else {
        carsHolder = root->AddComponent<LevelHolder>();
        carsHolder->levelType = level.levelType;
        carsHolder->TimeToCompleteInMinutes = level.timeMinutes;
        carsHolder->helpScreenIndex = level.helpIndex;
    }
    root->AddComponent<CarManager>();
    auto* board = root->AddComponent<CarsBoard>();
    board->level = level;
    std::optional<float> lane;
    if (queue) lane = BuildYard(level, root, frame);

    BuildLot(level, root);
    std::vector<Spline*> roads;
    Object* roadsParent = Object::Create("Roads", root);
    for (size_t i = 0; i < level.roads.size(); ++i)
        roads.push_back(BuildRoad(level, level.roads[i], static_cast<int>(i), roadsParent));
    for (size_t i = 0; i < level.checkpoints.size(); ++i)
        frame.Add(BuildCheckPoint(
                      level.checkpoints[i], static_cast<int>(i), *roads[level.checkpoints[i].road],
                      level.roads[level.checkpoints[i].road].speed, roadsParent,
                      CellCentre(level, (level.columns - 1) * 0.5f, (level.rows - 1) * 0.5f)),
                  3.5f);
    if (!queue) {
        Vec3 at = CellCentre(level, level.exit.x, level.exit.y);
        const float pad = 2 * CarsLevelLimits::kExitReach * kCell;
        Object* exit = Box(root, "Exit", at, {pad, kVolumeHeight - 4, pad}, true, "Exit");
        exit->AddComponent<DestroyCarTrigger>();
        Sprite(exit, "Pad", {0, -1.5f, 0}, {pad, pad}, Color::Rgb(0x263238), -2,
               SpriteRenderer::Shape::RoundedRect, 3);
        auto* label = Object::Create("Label", exit)->AddComponent<TextMesh>();
        label->text = "EXIT";
        label->fontSize = 4;
        label->bold = true;
        label->color = Color::Rgb(0xffeb3b);
        label->sortingOrder = 1;
        frame.Add(at, kCell);
    }
    Object* cars = Object::Create("Cars", root);
    for (size_t i = 0; i < level.cars.size(); ++i)
        board->cars.emplace_back(BuildCar(level, level.cars[i], static_cast<int>(i), cars, lane)
                                     ->GetComponent<CarController>());

    Sprite(root, "Ground",
           {(frame.minX + frame.maxX) * 0.5f, -3.5f, (frame.minZ + frame.maxZ) * 0.5f},
           {frame.maxX - frame.minX + 400, frame.maxZ - frame.minZ + 400}, Color::Rgb(0x558b2f), -7,
           SpriteRenderer::Shape::Rect);
    Vec3 camPos;
    float size;
    bool scale;
    if (level.camera) {
        camPos = level.camera->position;
        size = level.camera->size;
        scale = level.camera->scaleWithScreenWidth;
    } else {
        // The board frames itself on the screen as it is (BoardFrame); the holder starts the
        // camera on the band of the 1080 x 1920 reference until then: under the level's bar
        // (570 px down) and above the banner at the bottom (1750 px).
        auto* fit = root->AddComponent<flow::BoardFrame>();
        fit->left = frame.minX;
        fit->right = frame.maxX;
        fit->bottom = frame.minZ;
        fit->top = frame.maxZ;
        const float w = frame.maxX - frame.minX, h = frame.maxZ - frame.minZ;
        size = std::max(h * 1920.f / (2 * 1180.f), w / (2 * 0.5625f));
        const float cz = (frame.minZ + frame.maxZ) * 0.5f + size * (2 * 200.f / 1920.f);
        camPos = {(frame.minX + frame.maxX) * 0.5f, 600, cz};
        scale = true;
    }
    if (carsHolder) {
        carsHolder->CameraLocalPosition = camPos;
        carsHolder->OrthograghicCameraSize = size;
        carsHolder->scaleOrthographicCameraSizeWithScreenWidth = scale;
    } else {
        queueHolder->CameraLocalPosition = camPos;
        queueHolder->OrthograghicCameraSize = size;
        queueHolder->scaleOrthographicCameraSizeWithScreenWidth = scale;
    }
    return root;
}

}  // namespace jam::game::cars::CarsLevelBuilder
