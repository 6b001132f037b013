/*
 * Builds the object tree of a playable level from a GridLevel. Measure turns the grid into extents
 * that the vehicle's look, its drive and the camera share. Floor, seats and vehicle look hang
 * under the vehicle, while the line of passengers hangs under the root. The order in Build
 * matters: the grid's settings come before its floor, the floor before the seats that take their
 * indexes from it, the path before the passengers placed along it, and the navigation area is
 * rebuilt last. The level needs at least one row, as CheckGridLevel demands.
 */
#include "game/grid/GridLevelBuilder.h"

#include <algorithm>
#include <cmath>

#include "game/flow/BoardFrame.h"
#include "game/flow/LevelManager.h"
#include "game/grid/BlockedSeatHints.h"
#include "game/grid/DragRigidbody.h"
#include "game/grid/GridManager.h"
#include "game/grid/GridObjectController.h"
#include "game/grid/GridObjectsManager.h"
#include "game/grid/GridSounds.h"
#include "game/grid/PlayerAnimationController.h"
#include "game/grid/PlayerCollisionDetection.h"
#include "game/grid/PlayerController.h"
#include "game/grid/PlayerGridMovement.h"
#include "game/grid/PlayerPathMovement.h"
#include "game/grid/PlayersManager.h"
#include "game/grid/SALevelHolder.h"
#include "game/grid/SAVehicleController.h"
#include "game/grid/VehicleHolder.h"
#include "game/look/ColorBlindMode.h"
#include "meta/economy/Vehicles.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavArea.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

using jam::game::board::ObjectColor;
using jam::game::flow::LevelManager;

namespace jam::game::grid::GridLevelBuilder {
namespace {

using jam::Color;
using jam::Object;
using jam::SpriteRenderer;
using jam::Vec2;
using jam::Vec3;
using Shape = SpriteRenderer::Shape;

// Draw order on the board, bottom first.
enum Order {
    kBody = 0,
    kFloor = 1,
    kDoor = 2,
    kPlace = 3,
    kSeat = 4,
    kSeatBack = 5,
    kShadow = 6,
    kPassenger = 7,
    // The "no way in" signs and the passengers' symbols share this order with the heads, which
    // puts them over cushions and shoulders.
    kHead = 8,
    kSmoke = 9
};

// The board lies flat in x and z: size.x runs along x, size.y along z, and the y of a position is
// height.
SpriteRenderer* Sprite(Object* parent, const std::string& name, Vec3 at, Vec2 size, Color color,
                       int order, Shape shape = Shape::RoundedRect, float radius = 6) {
    return jam::AddSprite(parent, name, at, size, color, order, shape, radius);
}

// Rows advance along x and the nodes of a row along z, with node (0, 0) at the origin; the front
// of the vehicle is at high z.
struct Layout {
    float s = 40;          // node spacing
    float x0 = 0, x1 = 0;  // the floor's extent, vehicle local
    float z0 = 0, z1 = 0;
    float bx0 = 0, bx1 = 0;  // the body's extent
    float bz0 = 0, bz1 = 0;
};

// Nodes sit at the centres of their squares, so the floor reaches half a spacing past the outer
// ones. Three rows with a longest row of 5 at spacing 40 give a floor of x -20 to 100 and z -20 to
// 180, and a body of x -34 to 114 and z -44 to 232.
Layout Measure(const GridLevel& level) {
    Layout l;
    l.s = level.spacing;
    const int rows = static_cast<int>(level.rows.size());
    // The longest row sets the depth for the whole vehicle, so shorter rows leave bare cabin at
    // their end. An empty list would have no element to read here.
    const int longest = *std::max_element(level.rows.begin(), level.rows.end());
    l.x0 = -l.s * 0.5f;
    l.x1 = l.s * (static_cast<float>(rows) - 0.5f);
    l.z0 = -l.s * 0.5f;
    l.z1 = l.s * (static_cast<float>(longest) - 0.5f);
    const float wall = l.s * 0.35f;
    l.bx0 = l.x0 - wall;
    l.bx1 = l.x1 + wall;
    l.bz0 = l.z0 - l.s * 0.6f;  // the back, with the exhaust
    l.bz1 = l.z1 + l.s * 1.3f;  // the front, with the driver and the windscreen
    return l;
}

// The vehicle's look: body, windscreen, wheels, the door by the entrance, smoke and sounds.
VehicleHolder* BuildLook(Object* vehicle, const GridLevel& level, const Layout& l) {
    Object* look = Object::Create("Look", vehicle);
    auto* holder = look->AddComponent<VehicleHolder>();
    const float w = l.bx1 - l.bx0, h = l.bz1 - l.bz0;
    const float cx = (l.bx0 + l.bx1) * 0.5f, cz = (l.bz0 + l.bz1) * 0.5f;
    // Two wheels on each side, at a fifth and four fifths of the body's length. Their centres lie
    // 2 units outside the body, so more than half of each one's width shows.
    for (float side : {-1.f, 1.f})
        for (float at : {0.2f, 0.8f})
            Sprite(look, "Wheel", {cx + side * (w * 0.5f + 2), -2, l.bz0 + h * at},
                   {l.s * 0.3f, l.s * 0.8f}, Color::Rgb(0x212121), kBody, Shape::RoundedRect, 5);
    // The body wears the look of the vehicle the player chose in the store.
    Sprite(look, "Body", {cx, -1, cz}, {w, h}, jam::meta::ChosenVehicleBody(), kBody,
           Shape::RoundedRect, l.s * 0.5f);
    Sprite(look, "Cabin", {cx, -0.5f, (l.x0 + l.x1) * 0 + (l.z0 + l.z1) * 0.5f},
           {l.x1 - l.x0 + 8, l.z1 - l.z0 + 8}, Color::Rgb(0x5d4037), kBody, Shape::RoundedRect, 8);
    Sprite(look, "Windscreen", {cx, -0.5f, l.z1 + l.s * 0.85f}, {w * 0.8f, l.s * 0.45f},
           Color::Rgb(0x81d4fa), kFloor, Shape::RoundedRect, 8);
    Sprite(look, "Driver", {l.x0 + l.s * 0.4f, 0, l.z1 + l.s * 0.35f}, {l.s * 0.5f, l.s * 0.5f},
           Color::Rgb(0x455a64), kSeat, Shape::Ellipse);
    for (float side : {-1.f, 1.f})
        Sprite(look, "Mirror", {cx + side * (w * 0.5f + 5), 0, l.bz1 - l.s * 0.5f}, {10, 14},
               Color::Rgb(0x263238), kBody, Shape::RoundedRect, 4);

    // The door sits in the wall by the entrance and slides along it to open.
    const NodeIndex e = level.entrance;
    // The entrance is no node of the grid, so its place is worked out from the indexes: [-1, 2] at
    // spacing 40 gives x -40, z 80.
    const Vec3 doorAt{l.s * static_cast<float>(e.i), 0.5f, l.s * static_cast<float>(e.j)};
    Sprite(look, "Step", doorAt, {l.s * 0.9f, l.s * 0.9f}, Color::Rgb(0x8d6e63), kFloor,
           Shape::RoundedRect, 5);
    // An entrance off the range of rows lies beside the vehicle and gets a door in a side wall;
    // otherwise it lies before or behind the rows. The panel values just below are those of the
    // side door: thin in x, long in z and sliding along z.
    const bool sideDoor = e.i < 0 || e.i >= static_cast<int>(level.rows.size());
    Vec3 panelAt = doorAt;
    Vec2 panelSize{l.s * 0.18f, l.s * 0.95f};
    Vec3 open{0, 0, l.s * 0.9f};
    if (sideDoor) {
        panelAt.x = e.i < 0 ? l.bx0 + l.s * 0.1f : l.bx1 - l.s * 0.1f;
    } else {
        // A front door stands by the edge of the floor, not at the body's front, which is 1.3
        // spacings further on, past the driver. A back door does use the body's edge.
        panelAt.z = e.j < 0 ? l.bz0 + l.s * 0.1f : l.z1 + l.s * 0.1f;
        panelSize = {l.s * 0.95f, l.s * 0.18f};
        open = {l.s * 0.9f, 0, 0};
    }
    auto* panel = Sprite(look, "Door", panelAt, panelSize, Color::Rgb(0x37474f), kDoor,
                         Shape::RoundedRect, 3);
    auto* door = panel->gameObject().AddComponent<VehicleDoor>();
    door->openOffset = open;
    holder->doorAnimationEvents = door;

    Object* smoke = Object::Create("Smoke", look);
    smoke->transform.localPosition = {l.bx0 + w * 0.25f, 1, l.bz0 - l.s * 0.3f};
    // Each puff lies further back and to the left, larger and fainter than the last: at spacing 40
    // they grow from 14 to 26 units while alpha falls from 0.75 to 0.35.
    for (int k = 0; k < 3; ++k)
        Sprite(smoke, "Puff",
               {-l.s * 0.2f * static_cast<float>(k), 0, -l.s * 0.35f * static_cast<float>(k)},
               {l.s * (0.35f + 0.15f * static_cast<float>(k)),
                l.s * (0.35f + 0.15f * static_cast<float>(k))},
               Color{0.75f, 0.75f, 0.78f, 0.75f - 0.2f * static_cast<float>(k)}, kSmoke,
               Shape::Ellipse);
    holder->smoke = smoke;

    // Gives each sound a child object and source of its own, so the drive and door sounds do not
    // share one clip slot.
    auto sound = [&](const char* name, jam::AudioClipPtr clip) {
        Object* o = Object::Create(name, look);
        auto* src = o->AddComponent<jam::AudioSource>();
        src->SetClip(std::move(clip));
        src->SetOutputGroup("Effects");
        return src;
    };
    holder->VehicleDriveSound = sound("DriveSound", GridSounds::Drive());
    holder->VehicleDoorSound = sound("DoorSound", GridSounds::Door());
    return holder;
}

// Rows and nodes are appended in index order, so in a new grid gridRows[i].Nodes[j] is node (i,
// j). Positions are asked of the grid, whose Spacing and Size Build has set by then.
void BuildFloor(Object* gridObject, GridManager* grid, const GridLevel& level, const Layout& l) {
    for (size_t i = 0; i < level.rows.size(); ++i) {
        GridRow row;
        row.rowID = static_cast<int>(i);
        for (int j = 0; j < level.rows[i]; ++j) {
            Object* marker =
                Object::Create("Node_" + std::to_string(i) + "_" + std::to_string(j), gridObject);
            marker->transform.localPosition = grid->NodeLocalPosition(static_cast<int>(i), j);
            // Tiles are 3 units smaller than the spacing, which leaves a visible joint between
            // neighbours.
            Sprite(marker, "Tile", {0, 0, 0}, {l.s - 3, l.s - 3}, Color::Rgb(0xcfd8dc), kFloor,
                   Shape::RoundedRect, 5);
            NodeInfo node;
            node.Instance = marker;
            node.i = static_cast<int>(i);
            node.j = j;
            row.Nodes.push_back(std::move(node));
        }
        grid->gridRows.push_back(std::move(row));
    }
}

// A seat object: one cushion per node, each with its back on the side no passenger comes from
// (lower j), a collider to pick it by, and the marker left where it was picked up.
Object* BuildSeat(Object* seats, GridManager* grid, const GridLevel::Seat& seat, int k,
                  const Layout& l) {
    Object* o = Object::Create("Seat_" + std::to_string(k), seats);
    o->layer = kSeatLayer;
    auto* ctrl = o->AddComponent<GridObjectController>();
    // The width is set before the controller is asked for a position: the seat's origin is the
    // middle of all its nodes, whereas seat.at names just the first.
    ctrl->horizontalSpaceCount = seat.width;
    ctrl->CanContainObjectOfColor = seat.color;
    Vec3 at = ctrl->PositionForFirstNode(*grid, seat.at);
    o->transform.SetPosition(at);
    const float w = static_cast<float>(seat.width);
    auto* box = o->AddComponent<jam::BoxCollider>();
    // The box covers 0.9 of the footprint: 36 of 40 units for a single seat, 72 of 80 for a
    // double. The gap keeps the boxes of seats on neighbouring nodes from touching.
    box->size = {w * l.s * 0.9f, 16, l.s * 0.9f};
    o->AddComponent<jam::Body>()->isKinematic = true;
    const Color c = ColorOf(seat.color);
    // Holds the visible seat apart from the collider and the pick-up marker, which belong to the
    // seat object itself; the drag component is given this child below.
    Object* content = Object::Create("Content", o);
    content->transform.localPosition = {0, kSeatHeight, 0};
    // One frame under the cushions of a seat object, so a bench reads as one piece.
    Sprite(content, "Frame", {0, -1, 0}, {w * l.s - 5, l.s - 5},
           Color::Lerp(c, Color::Black(), 0.5f), kPlace, Shape::RoundedRect, l.s * 0.2f);
    for (int n = 0; n < seat.width; ++n) {
        // Offsets are centred on the seat: width 2 at spacing 40 gives -20 and 20, width 3 gives
        // -40, 0 and 40.
        const float x = l.s * (static_cast<float>(n) - (w - 1) * 0.5f);
        Sprite(content, "Cushion", {x, 0, l.s * 0.06f}, {l.s * 0.82f, l.s * 0.7f}, c, kSeat,
               Shape::RoundedRect, l.s * 0.18f);
        Sprite(content, "Back", {x, 1, -l.s * 0.33f}, {l.s * 0.86f, l.s * 0.2f},
               Color::Lerp(c, Color::Black(), 0.35f), kSeatBack, Shape::RoundedRect, 4);
        // "No way in": a red ring with a bar, shown by BlockedSeatHints (on the seat object, not
        // its content: it is not part of the seat's colour).
        Object* noWay = Object::Create("NoWay_" + std::to_string(n), o);
        noWay->transform.localPosition = {x, kSeatHeight + 2, l.s * 0.06f};
        Sprite(noWay, "Ring", {}, {l.s * 0.56f, l.s * 0.56f}, Color::Rgb(0xd50000), kHead,
               Shape::Ellipse);
        Sprite(noWay, "Inside", {0, 0.2f, 0}, {l.s * 0.4f, l.s * 0.4f}, Color::White(), kHead,
               Shape::Ellipse);
        auto* bar = Sprite(noWay, "Bar", {0, 0.4f, 0}, {l.s * 0.46f, l.s * 0.09f},
                           Color::Rgb(0xd50000), kHead, Shape::Rect);
        // The turn is about the vertical axis, so the bar lies slanted within the flat ring.
        bar->transform().SetLocalEulerAngles({0, 45, 0});
        noWay->SetActive(false);
        // The cushion's symbol goes while a passenger sits on it (the passenger wears its own).
        auto* mark = look::AddSymbol(content, look::Of(seat.color), {x, 0.5f, l.s * 0.06f},
                                     l.s * 0.42f, kSeat);
        jam::Ref<GridObjectController> seatRef(ctrl);
        jam::Ref<GridManager> gridRef(grid);
        const size_t cushion = static_cast<size_t>(n);
        // Runs later, when the seat or the grid may be gone, so it holds refs and tests them at
        // each call. Cushion n is matched with the seat's n-th grid index, and the size test
        // covers a seat that has no such index at that moment.
        mark->covered = [seatRef, gridRef, cushion] {
            auto* c = seatRef.get();
            auto* g = gridRef.get();
            if (!c || !g || cushion >= c->gridIndexes.size()) return false;
            const NodeInfo* node = g->GetNode(c->gridIndexes[cushion].i, c->gridIndexes[cushion].j);
            return node && node->slotStat == SlotStat::Occupied;
        };
    }
    auto* marker = Sprite(o, "PickedFrom", {0, -2, 0}, {w * l.s * 0.9f, l.s * 0.9f},
                          Color{c.r, c.g, c.b, 0.35f}, kPlace, Shape::RoundedRect, 8);
    marker->gameObject().SetActive(false);
    auto* drag = o->AddComponent<DragRigidbody>();
    // Both masks name the seat layer: seats are what can be picked up and also what stands in the
    // way. Passengers are on a layer of their own and are in neither mask.
    drag->DragLayer = jam::LayerMask::Bit(kSeatLayer);
    drag->BlockingLayer = jam::LayerMask::Bit(kSeatLayer);
    // Half extents of the same box as the collider above, 0.45 being half of 0.9; change the two
    // together, or a dragged seat is measured by a different size than it has.
    drag->footprintHalfExtents = {w * l.s * 0.45f, 8, l.s * 0.45f};
    // Firmer damping than the class default, so a held seat follows the finger without
    // swinging past it.
    drag->damping = 45;
    drag->Content = content;
    drag->ContentPlaceHolder = &marker->gameObject();
    jam::Ref<GridObjectController> ref(ctrl);
    drag->OnDragStart.Add([ref] {
        if (ref) ref->GridObjectMoveStarted();
    });
    drag->OnDragEnd.Add([ref] {
        if (ref) ref->GridObjectMoveCompleted();
    });
    // Comes after the seat has been placed and needs the floor's nodes to exist, since the indexes
    // tie the seat to the nodes under it.
    ctrl->RefreshGridObjectIndexes(*grid);
    return o;
}

// target and start are distances along the path in world units: where this passenger is to stand
// in the line and where it begins to walk.
Object* BuildPassenger(Object* line, const GridLevel& level, int k, jam::Spline* path,
                       jam::NavArea* area, float target, float start) {
    const float s = level.spacing;
    Object* o = Object::Create("Passenger_" + std::to_string(k), line);
    o->tag = "Player";
    o->layer = kPassengerLayer;
    const ObjectColor color = level.passengers[k];
    auto* sphere = o->AddComponent<jam::SphereCollider>();
    sphere->radius = s * 0.22f;
    Object* body = Object::Create("Body", o);
    const Color c = ColorOf(color);
    // A shade darker than the seats, so a seated passenger shows on a seat of its colour.
    Sprite(body, "Shoulders", {0, 0, 0}, {s * 0.5f, s * 0.36f},
           Color::Lerp(c, Color::Black(), 0.22f), kPassenger, Shape::Ellipse);
    Sprite(body, "Head", {0, 1, 0}, {s * 0.26f, s * 0.26f}, Color::Rgb(0xffcc80), kHead,
           Shape::Ellipse);
    // In colour-blind mode the passenger wears its colour's symbol over its head.
    look::AddSymbol(body, look::Of(color), {0, 2, 0}, s * 0.34f, kHead);
    // The passenger's origin is kPassengerHeight above the ground, so the shadow is lowered by as
    // much. It hangs on the passenger and not on the body, which lets the animation move the body
    // without it.
    auto* shadow = Sprite(o, "Shadow", {0, -kPassengerHeight, 0}, {s * 0.5f, s * 0.4f},
                          Color{0, 0, 0, 0.3f}, kShadow, Shape::Ellipse);
    shadow->gameObject().SetActive(false);

    auto* player = o->AddComponent<PlayerController>();
    player->ObjectColor = color;
    player->MaxSpeed = 100;
    // The passenger carries two spline followers, this one for the line's path and gridCart for
    // the walk inside. Each movement component is handed its own by pointer, because a lookup by
    // type could not tell them apart.
    auto* lineCart = o->AddComponent<jam::SplineFollower>();
    lineCart->spline = path;
    auto* walk = o->AddComponent<PlayerPathMovement>();
    walk->pathCart = lineCart;
    walk->TargretPosition = target;
    walk->CurrentPosition = start;
    // Puts the follower at the same distance as CurrentPosition; the spline has to be assigned
    // before this.
    lineCart->SetDistance(start);
    auto* agent = o->AddComponent<jam::NavAgent>();
    agent->area = area;
    agent->acceleration = 2000;
    agent->angularSpeed = 720;
    auto* gridCart = o->AddComponent<jam::SplineFollower>();
    auto* move = o->AddComponent<PlayerGridMovement>();
    move->agent = agent;
    move->pathCart = gridCart;
    move->pathFinding = level.pathFinding;
    move->playerMovementMethod = level.movement;
    auto* anim = o->AddComponent<PlayerAnimationController>();
    anim->body = body;
    anim->shadow = &shadow->gameObject();
    auto* look = o->AddComponent<PlayerCollisionDetection>();
    look->Distance = s * 0.4f;
    look->width = s * 0.3f;
    look->height = 4;
    return o;
}

// The vehicle and the line's path frame themselves on the screen as it is (BoardFrame), the
// width a little inside the screen's; the holder starts the camera on the band of the
// 1080 x 1920 reference until then.
void FrameCamera(Object* root, SALevelHolder* holder, const Layout& l,
                 const std::vector<Vec3>& path) {
    // The body with its wheels and mirrors, which stand out of its sides.
    const float side = std::max(10.f, 2 + l.s * 0.15f);
    // Starts from the body plus what sticks out at its sides. At spacing 40 a mirror reaches 10
    // units and a wheel 2 + 6 = 8, so 10 is used; from a spacing of about 54 the wheels reach
    // further.
    float x0 = l.bx0 - side, x1 = l.bx1 + side, z0 = l.bz0, z1 = l.bz1;
    // Widens the frame to take in the line. The margin of 0.4 spacing is a little more than half
    // the width of a lane, which is 0.7 spacing.
    for (Vec3 p : path) {
        x0 = std::min(x0, p.x - l.s * 0.4f);
        x1 = std::max(x1, p.x + l.s * 0.4f);
        z0 = std::min(z0, p.z - l.s * 0.4f);
        z1 = std::max(z1, p.z + l.s * 0.4f);
    }
    auto* fit = root->AddComponent<flow::BoardFrame>();
    fit->left = x0;
    fit->right = x1;
    fit->bottom = z0;
    fit->top = z1;
    fit->widthShare = 0.94f;
    // The band between the level bar (down to 600 px of a 1920 px screen) and the bottom banner
    // (from 1700 px), on a 9:16 screen's width.
    constexpr float kTop = 600, kBottom = 1700;
    // The size is half the height of the view, so 1920 px show 2 * size units. A depth of 550
    // units in the band of 1100 px needs 480, and a width of 400 in 94% of 1080 px needs about
    // 378; the larger wins so that both fit.
    const float size = std::max((z1 - z0) * 1920.f / (2 * (kBottom - kTop)),
                                (x1 - x0) * 1920.f / (2 * 1080.f * 0.94f));
    // The band's middle, 1150 px, is 190 px below the middle of the screen. At size 480 that is 95
    // units, and moving the camera up by them makes the board appear that much lower.
    const float below = ((kTop + kBottom) * 0.5f - 960.f) * 2 * size / 1920.f;
    holder->CameraLocalPosition = {(x0 + x1) * 0.5f, 600, (z0 + z1) * 0.5f + below};
    holder->OrthograghicCameraSize = size;
}

}  // namespace

jam::Color ColorOf(ObjectColor c) {
    return look::ColorOf(c);
}

// Returns the new root, which holds everything made here. The level is taken as it is and not
// checked again.
Object* Build(const GridLevel& level, const std::string& name, Object* parent) {
    const Layout l = Measure(level);
    Object* root = Object::Create(name, parent);
    root->AddComponent<LevelManager>();
    auto* holder = root->AddComponent<SALevelHolder>();
    holder->levelType = level.levelType;
    holder->TimeToCompleteInMinutes = level.timeMinutes;
    holder->MaximumMovesAllowedToComplete = level.maxMoves;
    holder->helpScreenIndex = level.helpIndex;

    Object* vehicle = Object::Create("Vehicle", root);
    auto* driver = vehicle->AddComponent<SAVehicleController>();
    // Offsets along z in body lengths, so the vehicle comes from behind and leaves forwards: a
    // body 276 long starts 690 back and ends 828 ahead.
    driver->driveInFrom = {0, 0, -(l.bz1 - l.bz0) * 2.5f};
    driver->driveOutTo = {0, 0, (l.bz1 - l.bz0) * 3.0f};
    driver->VehicleHolder = BuildLook(vehicle, level, l);

    Object* gridObject = Object::Create("Grid", vehicle);
    auto* area = gridObject->AddComponent<jam::NavArea>();
    auto* grid = gridObject->AddComponent<GridManager>();
    grid->Spacing = {l.s, l.s};
    // The second number is the longest row, so where rows differ in length Size covers more places
    // than there are nodes.
    grid->Size = {static_cast<float>(level.rows.size()),
                  static_cast<float>(*std::max_element(level.rows.begin(), level.rows.end()))};
    grid->navArea = area;
    // BuildFloor makes no node for the entrance, so the square by the door is named here as floor
    // of its own.
    grid->extraFloor = {level.entrance};
    BuildFloor(gridObject, grid, level, l);

    Object* seats = Object::Create("Seats", gridObject);
    auto* objects = seats->AddComponent<GridObjectsManager>();
    seats->AddComponent<BlockedSeatHints>();
    objects->gridManager = grid;
    objects->playerPositionInSlot = {0, kPassengerHeight, 0};
    // Seats are added in file order, so Instances[k], the object Seat_k and "seat k" in the
    // checker's messages are the same seat.
    for (size_t k = 0; k < level.seats.size(); ++k)
        objects->Instances.emplace_back(
            BuildSeat(seats, grid, level.seats[k], static_cast<int>(k), l));

    // The line stands outside, on the ground; its path ends on the door's step.
    Object* lineObject = Object::Create("Line", root);
    // The line hangs on the root, so the vehicle driving in or out does not carry it along.
    auto* players = lineObject->AddComponent<PlayersManager>();
    Object* pathObject = Object::Create("LinePath", lineObject);
    auto* path = pathObject->AddComponent<jam::Spline>();
    std::vector<Vec3> points;
    // Uses the grid's measure of i and j times spacing although the line is not under the grid;
    // the two agree when the vehicle stands at its resting place.
    for (Vec2 p : level.FullPath()) points.push_back({l.s * p.x, kPassengerHeight, l.s * p.y});
    path->SetWaypoints(points);
    // Draws one lane per leg and none for a path of a single point. A leg from z -120 to -40 at
    // spacing 40 gets a strip 28 wide and 108 long, so it runs 14 past each end and the strips
    // join at corners. A slanted leg gets the upright rectangle around it.
    for (size_t k = 0; k + 1 < points.size(); ++k)
        Sprite(pathObject, "Lane",
               (points[k] + points[k + 1]) * 0.5f - Vec3{0, kPassengerHeight + 2, 0},
               {std::max(std::fabs(points[k + 1].x - points[k].x), 0.f) + l.s * 0.7f,
                std::max(std::fabs(points[k + 1].z - points[k].z), 0.f) + l.s * 0.7f},
               Color::Rgb(0x78909c), kBody, Shape::RoundedRect, l.s * 0.3f);
    players->playersPath = path;
    players->Spacing = level.lineSpacing;
    players->gridObejcts = objects;
    // Taken from the finished curve, not from PathLength, which adds up straight legs.
    const float length = path->Length();
    // The line walks in from further back when the level starts.
    const float walkIn = std::min(length * 0.3f, l.s * 3);
    for (size_t k = 0; k < level.passengers.size(); ++k) {
        // The head stands at the end of the path and the others a spacing apart behind it. With a
        // length of 300 and a spacing of 30, passenger 2 stands at 240; walkIn is then 90 at a
        // node spacing of 40, so it starts from 150. The clamp, and the max below, hold passengers
        // near the tail at the start of the path.
        const float target =
            std::clamp(length - level.lineSpacing * static_cast<float>(k), 0.f, length);
        players->CreatedObjects.emplace_back(BuildPassenger(lineObject, level, static_cast<int>(k),
                                                            path, area, target,
                                                            std::max(0.f, target - walkIn)));
    }

    // A camera from the file is used as given: FrameCamera is skipped, and so no BoardFrame is
    // added to fit the view to the screen.
    if (level.camera) {
        holder->CameraLocalPosition = level.camera->position;
        holder->OrthograghicCameraSize = level.camera->size;
    } else {
        FrameCamera(root, holder, l, points);
    }
    // Waits until the floor, the entrance square and the seats are all in place, so the area is
    // built from the finished board.
    grid->RebuildNavArea();
    return root;
}

}  // namespace jam::game::grid::GridLevelBuilder
