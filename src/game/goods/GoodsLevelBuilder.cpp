/*
 * Turns a GoodsLevel into a ready object tree: a root carrying the managers, with shelves,
 * vehicles, waiting area and HUD under it. Loading by number reads and parses the asset first, and
 * only an accepted level goes on to Build. Build first derives one Layout from the shelves, and
 * the camera framing, vehicle row and waiting row are then placed from it. The managers are added
 * before the parts, because each part built is put into a list on one of them or on its own
 * container or group. The board lies in the x-z plane with z falling down the screen, while y is
 * height towards the camera.
 */
#include "game/goods/GoodsLevelBuilder.h"

#include <algorithm>
#include <cmath>

#include "game/board/ObjectSlotGroupManager.h"
#include "game/board/ObjectSlotGroupsManager.h"
#include "game/board/VehicleParts.h"
#include "game/board/WaitingSlotsManager.h"
#include "game/flow/BoardFrame.h"
#include "game/goods/CoinsManager.h"
#include "game/goods/ComboManager.h"
#include "game/goods/DragObject.h"
#include "game/goods/GSLevelHolder.h"
#include "game/goods/GSPlayerSlotMovement.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/GoodsPictures.h"
#include "game/goods/GoodsSortGameManager.h"
#include "game/goods/ObjectContainer.h"
#include "game/goods/ObjectContainerGroup.h"
#include "game/goods/ObjectContainerManager.h"
#include "game/goods/TargetManager.h"
#include "game/look/ColorBlindMode.h"
#include "meta/economy/CoinReward.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIViewAnimationEvents.h"

using jam::ui::AnimationMethod;
using jam::ui::UIViewAnimationEvents;
using jam::ui::UIViewStartBehavior;

using jam::game::board::ObjectSlot;
using jam::game::board::ObjectSlotGroupManager;
using jam::game::board::ObjectSlotGroupsManager;
using jam::game::board::WaitingSlot;
using jam::game::board::WaitingSlotGroupManager;
using jam::game::board::WaitingSlotsManager;
using jam::meta::CoinReward;

namespace jam::game::goods {

namespace GoodsLevelBuilder {

namespace {

using jam::Color;
using jam::Object;
using jam::SpriteRenderer;
using jam::Vec2;
using jam::Vec3;

// The good behind the front one: a small dimmed silhouette in the top strip of its cell, above
// the front good and never over it, so which good is in front is plain.
constexpr Vec3 kBehind{0, -10, kGoodSize * 0.5f + 1 + kBehindSize * 0.5f};
// A shelf's back panel reaches this far above and below its row of goods.
constexpr float kShelfTop = 32, kShelfBottom = 22;

// The order values used below form one stack: road and tray at -1, panels and vehicle bodies at 0,
// badges and seat marks at 1, dimmed goods at 2, front goods at 3, the puff at 4, the roof at 5
// and its badge at 6. A new sprite has to fit into that stack; a roof below 4, for instance, would
// no longer cover the goods seated under it.
SpriteRenderer* Sprite(Object* parent, const std::string& name, Vec3 at, Vec2 size, Color color,
                       int order, SpriteRenderer::Shape shape = SpriteRenderer::Shape::RoundedRect,
                       float radius = 6) {
    return jam::AddSprite(parent, name, at, size, color, order, shape, radius);
}

// A good: its input and mover, its volume, and a full and a dimmed picture.
Object* MakeGood(int id, Object* parent) {
    Object* o = Object::Create("Goods_" + std::to_string(id), parent);
    o->layer = kGoodsLayer;
    auto* good = o->AddComponent<DragObject>();
    good->objectID = id;
    // The mask is built from the same constant as the object's layer, so the two must change
    // together or the mask no longer names the layer the goods are on.
    good->DragLayer = jam::LayerMask::Bit(kGoodsLayer);
    good->shownBehindPosition = kBehind;
    auto* box = o->AddComponent<jam::BoxCollider>();
    box->size = {kGoodSize, 20, kGoodSize};
    o->AddComponent<jam::Body>();
    auto* mover = o->AddComponent<GSPlayerSlotMovement>();
    // The mover starts disabled, so a good on a shelf rests until something enables it. Its
    // objectID repeats the good's own, and the two must stay equal.
    mover->SetEnabled(false);
    mover->objectID = id;
    std::string picture = "Goods/Goods_" + std::to_string(id);
    auto* full = Sprite(o, "ModelVisible", {}, {kGoodSize, kGoodSize}, Color::White(), 3);
    full->pictureName = picture;
    // Both pictures are children at the good's origin and share one picture name; only size, tint
    // and order differ. The good keeps pointers to both, so the choice between front and behind
    // looks is made there and not here.
    auto* dim =
        Sprite(o, "ModelHidden", {}, {kBehindSize, kBehindSize}, Color{0.5f, 0.46f, 0.44f, 1}, 2);
    dim->pictureName = picture;
    good->ModelVisible = &full->gameObject();
    good->ModelHidden = &dim->gameObject();
    good->SpriteRenderes = {full, dim};
    good->collider = box;
    good->playerSlotMovement = mover;
    return o;
}

// A short pop where a good left its shelf.
Object* MakePuff(Object* parent) {
    // Starts at 0.6 of a cell and grows for 0.3 seconds. The delayed destroy uses the same 0.3, so
    // a longer tween needs a longer delay too, or the puff vanishes before it has finished
    // growing.
    auto* s = Sprite(parent, "RemovedPuff", {}, {kGoodSize, kGoodSize}, Color{1, 1, 1, 0.7f}, 4,
                     SpriteRenderer::Shape::Ellipse);
    Object* o = &s->gameObject();
    o->transform.localScale = {0.6f, 1, 0.6f};
    jam::Tweens::Scale(o, 1.8f, 0.3f);
    Object::Destroy(o, 0.3f);
    return o;
}

// Shared measurements of the board, all zero until ShelfPositions fills them in. Build must
// therefore call that before it reads any field.
struct Layout {
    float top = 0;         // z of the vehicle row
    float waitingZ = 0;    // z of the waiting slots
    float shelvesTop = 0;  // z of the first shelf row
    float width = 0, bottom = 0;
};

// One pitch for each container plus 6 in all, which leaves 3 spare at each end because the row of
// containers is centred on the shelf.
float ShelfWidth(size_t containers) {
    return static_cast<float>(containers) * kContainerPitch + 6;
}

// Returns one centre for each shelf, in the order of level.shelves, so the same index serves both
// lists; the y of each result becomes z on the board. It also fills lay. The extents in lay come
// from the grid alone, and shelves with a position of their own still count towards the grid and
// keep their place in it.
std::vector<Vec2> ShelfPositions(const GoodsLevel& level, Layout& lay) {
    size_t widest = 1;
    for (auto& s : level.shelves) widest = std::max(widest, s.containers.size());
    // The column pitch follows the widest shelf, so neighbouring shelves in a full grid cannot
    // overlap even when their container counts differ.
    float colPitch = ShelfWidth(widest) + kShelfGap;
    // At least one column, because cols is a divisor below.
    int cols = std::max(1, level.columns);
    int n = static_cast<int>(level.shelves.size());
    // Division rounded up: 7 shelves in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (n + cols - 1) / cols;
    lay.top = 0;
    lay.waitingZ = -66;
    lay.shelvesTop = -130;
    // Three columns have only two gaps between them, so one gap is taken off the sum. The floor of
    // eight seat pitches keeps a narrow board from squeezing the vehicle row.
    lay.width = std::max(cols * colPitch - kShelfGap, 8 * kSeatPitch);
    lay.bottom = lay.shelvesTop - static_cast<float>(rows - 1) * kRowPitch - kShelfBottom;
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        const auto& s = level.shelves[i];
        if (s.position) {
            out.push_back(*s.position);
            continue;
        }
        int row = i / cols, col = i % cols;
        // A short last row is centred on its own count. With 8 shelves in 3 columns, shelves 6 and
        // 7 form a row of 2 and stand at -0.5 and +0.5 column pitches; with 7 shelves the last one
        // stands at 0.
        int inRow = std::min(cols, n - row * cols);
        float x = (static_cast<float>(col) - (inRow - 1) * 0.5f) * colPitch;
        out.push_back({x, lay.shelvesTop - static_cast<float>(row) * kRowPitch});
    }
    return out;
}

// Builds one shelf and links it from the top down: the shelf into the creator, each container into
// its group, each good into its container. total is a running count across calls, so the caller
// sets it to zero once, before the first shelf.
void BuildShelf(const GoodsLevel::Shelf& shelf, int index, Vec2 at, Object* board,
                GoodsGridCreator* creator, int& total) {
    Object* so = Object::Create("Shelf_" + std::to_string(index), board);
    so->transform.localPosition = {at.x, 0, at.y};
    auto* group = so->AddComponent<ObjectContainerGroup>();
    float w = ShelfWidth(shelf.containers.size());
    // The panel reaches 32 above and 22 below the row, so its height is 54 and its centre lies (32
    // - 22) / 2 = 5 above the row, not on it.
    Sprite(so, "Back", {0, -30, (kShelfTop - kShelfBottom) * 0.5f}, {w, kShelfTop + kShelfBottom},
           Color::Rgb(0x8d6e63), 0, SpriteRenderer::Shape::RoundedRect, 8);
    Sprite(so, "Board", {0, -29, -kGoodSize * 0.5f - 2}, {w, 8}, Color::Rgb(0x5d4037), 0,
           SpriteRenderer::Shape::Rect);
    creator->ObjectContainerGroupInstances.emplace_back(so);
    // Centres the containers on the shelf: three of them stand at -1, 0 and +1 pitch, two at -0.5
    // and +0.5.
    float x0 = -(static_cast<float>(shelf.containers.size()) - 1) * 0.5f * kContainerPitch;
    for (size_t ci = 0; ci < shelf.containers.size(); ++ci) {
        Object* co = Object::Create("Container_" + std::to_string(ci), so);
        co->transform.localPosition = {x0 + static_cast<float>(ci) * kContainerPitch, 0, 0};
        auto* container = co->AddComponent<ObjectContainer>();
        container->parentObjectContainerGroup = group;
        container->OnObjectDeletedParticles = MakePuff;
        Sprite(co, "Cell", {0, -28, (kShelfTop - kShelfBottom) * 0.5f},
               {kContainerPitch - 2, kShelfTop + kShelfBottom - 6}, Color::Rgb(0xa1887f), 0,
               SpriteRenderer::Shape::RoundedRect, 5);
        Object* slotObject = Object::Create("Slot", co);
        slotObject->layer = kSlotLayer;
        auto* slot = slotObject->AddComponent<ObjectContainerSlot>();
        slot->parentObjectContainer = container;
        auto* trigger = slotObject->AddComponent<jam::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {14, 4, 14};
        trigger->center = {0, -5, 0};
        container->EmptySlot = slot;
        group->ObjectContainers.emplace_back(container);
        // The file lists goods front first and Objects keeps that order, so index 0 is the front
        // good. An empty stack still gets its cell and slot, which leaves an empty container.
        for (int id : shelf.containers[ci]) {
            Object* g = MakeGood(id, co);
            // Takes the place of the value set in MakeGood. Build must have set the creator's
            // position before any shelf is built, or these goods would get whatever the creator
            // started with.
            g->GetComponent<DragObject>()->shownBehindPosition = creator->ObjectShownBehindPosition;
            container->Objects.emplace_back(g->GetComponent<DragObject>());
            g->GetComponent<DragObject>()->parentObjectContainer = container;
            ++total;
        }
    }
}

// Builds a closed and an open look for one vehicle. What hangs on the closed node shows with the
// roof on, and what hangs on the open node shows the seats. The order matters: the two nodes are
// read from parts only after AddVehicleLooks, and FinishVehicle comes last, once all seats are in.
Object* BuildVehicle(const GoodsLevel::Vehicle& v, int index, Object* parent) {
    board::VehicleParts parts = board::NewVehicle(index, parent);
    Object* o = parts.object;
    ObjectSlotGroupManager* group = parts.group;
    group->CanContainObjectOfObjectID = v.id;
    // The seats take up seats * kSeatPitch and the body is 30 longer. As the seat row is shifted 6
    // to the left, 9 remain free at the left end and 21 at the right, where the cab overlaps.
    float w = static_cast<float>(v.seats) * kSeatPitch + 30;
    Color body = GoodsPictures::KindColor(v.id);
    Sprite(o, "Wheels", {0, -32, -22}, {w - 20, 10}, Color::Rgb(0x263238), 0,
           SpriteRenderer::Shape::RoundedRect, 5);
    Sprite(o, "Body", {0, -30, 0}, {w, 48}, Color::Lerp(body, Color::Black(), 0.15f), 0,
           SpriteRenderer::Shape::RoundedRect, 10);
    // Its centre is 4 beyond the body's end and it is 18 wide, so it overlaps the body by 5 and
    // leaves no gap between them.
    Sprite(o, "Cab", {w * 0.5f + 4, -31, -4}, {18, 36}, Color::Lerp(body, Color::Black(), 0.35f), 0,
           SpriteRenderer::Shape::RoundedRect, 6);
    // No picture is set on either badge here; both are handed to the group through SpriteRenderes
    // instead.
    auto* badge = Sprite(o, "Badge", {w * 0.5f + 4, -29, -4}, {14, 14}, Color::White(), 1);
    group->SpriteRenderes.emplace_back(badge);
    board::AddVehicleLooks(parts);
    Object* open = parts.open;
    Object* closed = parts.closed;
    Sprite(closed, "Roof", {0, 20, 0}, {w - 10, 40}, Color::Lerp(body, Color::White(), 0.2f), 5,
           SpriteRenderer::Shape::RoundedRect, 8);
    auto* roofBadge = Sprite(closed, "RoofBadge", {0, 21, 0}, {26, 26}, Color::White(), 6);
    group->SpriteRenderes.emplace_back(roofBadge);
    // Colour-blind symbols: one at each end of the roof while the vehicle is closed (on the cab
    // when the roof is too short to keep them clear of its badge), one on every empty seat while
    // it is open (it goes when a good sits down there).
    const jam::game::look::PlayColor colour = GoodsPictures::KindPlayColor(v.id);
    // The roof is 10 shorter than the body, so a symbol centred 25 in from the body's end sits 20
    // in from the roof's end.
    if (v.seats >= 2)
        for (float side : {-1.f, 1.f})
            jam::game::look::AddSymbol(closed, colour, {side * (w * 0.5f - 25), 22, 0}, 26, 6);
    else
        jam::game::look::AddSymbol(closed, colour, {w * 0.5f + 4, 22, -4}, 18, 6);
    // Three seats stand at -pitch - 6, -6 and pitch - 6.
    float x0 = -(static_cast<float>(v.seats) - 1) * 0.5f * kSeatPitch - 6;
    for (int s = 0; s < v.seats; ++s) {
        const float x = x0 + static_cast<float>(s) * kSeatPitch;
        ObjectSlot* seat = board::AddSeat(parts, s, {x, 0, 0});
        Sprite(open, "SeatMark_" + std::to_string(s), {x, -27, 0}, {kSeatPitch - 4, kSeatPitch - 4},
               Color::Lerp(body, Color::White(), 0.55f), 1, SpriteRenderer::Shape::RoundedRect, 5);
        // Each symbol gets the test for its own seat, so taking one seat hides that seat's symbol
        // and leaves the others.
        jam::game::look::AddSymbol(open, colour, {x, -26, 0}, 20, 2)->covered =
            board::SeatTaken(seat);
    }
    board::FinishVehicle(parts, {0, 0, -40});
    return o;
}

// The extra flag changes only the colour of the mark. Whether a slot is usable from the start
// depends on the list and parent the caller gives it.
WaitingSlot* BuildWaitingSlot(Object* parent, const std::string& name, Vec3 at, bool extra) {
    WaitingSlot* slot = board::NewWaitingSlot(parent, name, at);
    Sprite(&slot->gameObject(), "Mark", {0, -28, 0}, {kWaitingPitch - 4, kWaitingPitch - 4},
           extra ? Color::Rgb(0x81c784) : Color::Rgb(0x90a4ae), 0,
           SpriteRenderer::Shape::RoundedRect, 6);
    return slot;
}

// Both anchors and the pivot are one point, so size is absolute and pos is the offset between
// matching corners. With anchor {1, 0} and pos {-40, 68}, the bottom right corner lies 40 left of
// and 68 above the parent's. Callers that want stretching change the anchors afterwards.
jam::RectTransform* Rect(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                         Vec2 size) {
    Object* o = Object::Create(name, parent);
    auto* rt = o->AddComponent<jam::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Raycasts are off, as in Panel, so the counters don't take touches meant for the board behind
// them.
jam::Text* Label(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                 float fontSize, const std::string& text) {
    auto* t = Rect(parent, name, anchor, pos, size)->gameObject().AddComponent<jam::Text>();
    t->fontSize = fontSize;
    t->text = text;
    t->bold = true;
    t->raycastTarget = false;
    return t;
}

jam::Image* Panel(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                  Color color) {
    auto* img = Rect(parent, name, anchor, pos, size)->gameObject().AddComponent<jam::Image>();
    img->color = color;
    img->shape = jam::Image::Shape::RoundedRect;
    img->raycastTarget = false;
    return img;
}

// The level's own interface: the wanted kind, the combo and the level's coins.
// The in-level counter shown over the vehicle that paid: it counts the level coins up while a
// few coins fly from it to the level coin icon, then the icon's label takes the new total.
CoinReward* BuildCoinCounter(Object* hud, Object& coinIcon, CoinsManager* coins) {
    Object* counterRoot = &Rect(hud, "CoinCounter", {0, 0}, {0, 0}, {240, 120})->gameObject();
    auto* counter = Label(counterRoot, "Count", {0.5f, 0.5f}, {0, 30}, {240, 80}, 60, "0");
    counter->color = Color::Rgb(0xffd54f);
    Object* pile = Object::Create("Pile", counterRoot);
    pile->AddComponent<jam::RectTransform>();
    // The five coins zigzag: x runs from -60 to 60 in steps of 30, while y alternates between -30
    // and -18.
    for (int i = 0; i < 5; ++i) {
        auto* coin = Rect(pile, "Coin" + std::to_string(i), {0.5f, 0.5f},
                          {-60.f + 30.f * i, -30.f + 12.f * (i % 2)}, {54, 54})
                         ->gameObject()
                         .AddComponent<jam::Image>();
        coin->pictureName = "Goods/Goods_15";
        coin->raycastTarget = false;
    }
    auto* reward = counterRoot->AddComponent<CoinReward>();
    reward->pileOfCoins = pile;
    reward->counter = counter;
    reward->tragetPos = &coinIcon;
    reward->speed = 2.f;
    reward->SavesToBalance = false;
    // The handler is stored and runs later, when the manager or the counter may already be
    // destroyed. It therefore holds checked references and tests each one; raw pointers could
    // dangle. The label is refreshed before the counter is hidden.
    jam::Ref<CoinsManager> owner(coins);
    jam::Ref<Object> shown(counterRoot);
    reward->OnCountCoinsDone.Add([owner, shown] {
        if (auto* c = owner.get()) c->RefreshDisplay();
        if (auto* o = shown.get()) o->SetActive(false);
    });
    return reward;
}

// Returns the counters' node: the band the board is framed in ends above it.
jam::RectTransform* BuildHud(Object* root) {
    Object* hud = Object::Create("HUD", root);
    auto* canvas = hud->AddComponent<jam::Canvas>();
    canvas->sortingOrder = 5;
    // The whole 1080 x 1920 reference stays on screen, whatever its shape.
    canvas->screenMatchMode = jam::Canvas::ScreenMatchMode::Expand;
    hud->AddComponent<jam::RectTransform>();
    // The counters stand at the bottom of the safe area, above the banner's band.
    auto* safe = Rect(hud, "Safe", {0, 0}, {0, 0}, {0, 0});
    // Replaces the zero size given above, so the node fills its parent before the safe area and
    // the reserved bands are applied.
    safe->Stretch();
    safe->fitSafeArea = true;
    safe->reservedTopDp = safe->reservedBottomDp = game::flow::kBannerBandDp;
    auto* countersRect = Rect(&safe->gameObject(), "Counters", {0, 0}, {0, 0}, {0, 300});
    // Widens the single anchor point into the whole bottom edge. With a size of {0, 300} the strip
    // is exactly as wide as the safe area and 300 tall, growing upwards from its pivot.
    countersRect->anchorMax = {1, 0};
    countersRect->pivot = {0.5f, 0};
    Object* counters = &countersRect->gameObject();

    Object* target = &Panel(counters, "Target", {0, 0}, {40, 48}, {230, 250}, Color{0, 0, 0, 0.35f})
                          ->gameObject();
    Label(target, "Caption", {0.5f, 1}, {0, -34}, {220, 50}, 34, "WANTED");
    auto* wanted = Rect(target, "TargetDisplay", {0.5f, 0}, {0, 24}, {150, 150})
                       ->gameObject()
                       .AddComponent<jam::Image>();
    wanted->raycastTarget = false;
    // The panel pops in when a vehicle reaches the pick point and shrinks away when it is full.
    auto* view = target->AddComponent<UIViewAnimationEvents>();
    // Nothing plays by itself when the view starts; the pop waits until the panel is shown.
    view->StartBehavior = UIViewStartBehavior::DoNothing;
    view->OnShow.Time = 0.25f;
    view->OnShow.easeType = jam::Ease::OutBack;
    view->OnShow.Scale.enabled = true;
    // From makes the given scale the starting point, so the panel grows from 0.6 to its normal
    // size.
    view->OnShow.Scale.Method = AnimationMethod::From;
    view->OnShow.Scale.Scale = {0.6f, 0.6f, 1};
    view->OnHide.Time = 0.2f;
    view->OnHide.easeType = jam::Ease::InBack;
    view->OnHide.Scale.enabled = true;
    view->OnHide.Scale.Scale = {0, 0, 1};
    auto* tm = hud->AddComponent<TargetManager>();
    tm->TargetParent = target;
    tm->TargetDisplay = wanted;

    // The combo: what it is called, its multiplier and the time left to keep it.
    Object* combo = &Rect(counters, "Combo", {0.5f, 0}, {0, 68}, {360, 180})->gameObject();
    Label(combo, "Caption", {0.5f, 1}, {0, 0}, {360, 50}, 34, "COMBO");
    auto* comboText = Label(combo, "Value", {0.5f, 1}, {0, -46}, {360, 80}, 60, "1");
    Panel(combo, "BarBack", {0.5f, 0}, {0, 10}, {320, 26}, Color{0, 0, 0, 0.4f});
    auto* bar = Panel(combo, "Bar", {0.5f, 0}, {0, 10}, {320, 26}, Color::Rgb(0xffca28));
    // A filled image can be drawn in part, which lets the bar shrink over its equally large back
    // panel. The plain rectangle replaces the rounded shape Panel sets.
    bar->type = jam::Image::Type::Filled;
    bar->shape = jam::Image::Shape::Rect;
    auto* cm = hud->AddComponent<ComboManager>();
    cm->comboBarDisplay = bar;
    cm->comboValueDiplay = comboText;
    cm->comboDiplayParent = combo;

    Panel(counters, "CoinsBack", {1, 0}, {-40, 68}, {250, 90}, Color{0, 0, 0, 0.35f});
    // Measured from the right edge, the back panel spans 290 to 40, the icon 265 to 205 and the
    // number 200 to 50, so the number may grow leftwards up to 5 short of the icon. Icon and panel
    // share a middle at 83 + 30 = 68 + 45 = 113; keep these in step when moving one.
    auto* coinIcon = Rect(counters, "CoinIcon", {1, 0}, {-205, 83}, {60, 60})
                         ->gameObject()
                         .AddComponent<jam::Image>();
    coinIcon->pictureName = "Goods/Goods_15";
    coinIcon->raycastTarget = false;
    auto* coinsText = Label(counters, "Coins", {1, 0}, {-50, 83}, {150, 60}, 48, "0");
    coinsText->alignment = jam::TextAlign::Right;
    auto* coins = hud->AddComponent<CoinsManager>();
    coins->coinsDisplay = coinsText;
    // The icon is where the flying coins land, so it has to exist before the counter is built.
    coins->coinReward = BuildCoinCounter(hud, coinIcon->gameObject(), coins);
    return countersRect;
}

}  // namespace

// The number is written without padding: 7 gives levels/level_7.json.
std::string AssetName(int n) {
    return "levels/level_" + std::to_string(n) + ".json";
}

// Builds whatever it is given and checks nothing itself. A level made in code should pass
// CheckGoodsLevel first, as one from a file does in ParseGoodsLevel.
Object* Build(const GoodsLevel& level, const std::string& name, Object* parent) {
    // Comes before any part is made, since goods and coins refer to their pictures by name.
    GoodsPictures::RegisterAll();
    Layout lay;
    std::vector<Vec2> shelfAt = ShelfPositions(level, lay);

    Object* root = Object::Create(name, parent);
    auto* holder = root->AddComponent<GSLevelHolder>();
    auto* creator = root->AddComponent<GoodsGridCreator>();
    root->AddComponent<ObjectContainerManager>();
    root->AddComponent<GoodsSortGameManager>();
    auto* queue = root->AddComponent<ObjectSlotGroupsManager>();
    auto* waiting = root->AddComponent<WaitingSlotsManager>();

    holder->levelType = level.levelType;
    holder->TimeToCompleteInMinutes = level.timeMinutes;
    holder->MaximumMovesAllowedToComplete = level.maxMoves;
    holder->helpScreenIndex = level.helpIndex;
    // A camera in the file is taken as it stands, and then no BoardFrame is added; the end of this
    // function relies on that.
    if (level.camera) {
        holder->CameraLocalPosition = level.camera->position;
        holder->OrthograghicCameraSize = level.camera->size;
        holder->scaleOrthographicCameraSizeWithScreenWidth = level.camera->scaleWithScreenWidth;
    } else {
        // The board frames itself on the screen as it is (BoardFrame); the holder starts the
        // camera on the 1080 x 1920 reference framing until then.
        auto* frame = root->AddComponent<game::flow::BoardFrame>();
        frame->top = lay.top + 33;  // the road and the vehicles on it
        frame->bottom = lay.bottom - 8;
        // Adds a margin of 6 on each side of the board, and left mirrors right because the layout
        // is centred on x = 0.
        frame->right = (lay.width + 12) * 0.5f;
        frame->left = -frame->right;
        // The orthographic size is half the visible height. The board must fit a band 910 high,
        // from 570 to 1480 on the 1920 high reference, and a width of 1080 / 1920 = 0.5625 of the
        // height. The larger demand wins, so both fit.
        const float size = std::max((frame->top - frame->bottom) * 1920.f / (2 * 910.f),
                                    (frame->right - frame->left) / (2 * 0.5625f));
        const float middle = (frame->top + frame->bottom) * 0.5f;
        // The band's middle is at 1025, which is 65 below the screen's middle at 960. The camera
        // therefore looks above the board's middle by size * 65 / 960; a size of 192 gives 13.
        const float centre = middle + size * ((570.f + 1480.f) * 0.5f - 960.f) / 960.f;
        holder->CameraLocalPosition = {0, 600, centre};
        holder->OrthograghicCameraSize = size;
        holder->scaleOrthographicCameraSizeWithScreenWidth = true;
    }

    // Must precede the shelves, which copy this value into every good.
    creator->ObjectShownBehindPosition = kBehind;
    creator->ObjectContainerGroupCapacity = 3;
    Object* center = Object::Create("GridCenter", root);
    center->transform.localPosition = {0, 40, (lay.shelvesTop + lay.bottom) * 0.5f};
    creator->GridCenter = center;
    // Gathers each identifier once, whatever the number of goods: stacks {5, 2} and {5} give 2 and
    // 5. Sorting makes the prefab order independent of how the shelves are arranged.
    std::vector<int> kinds;
    for (auto& s : level.shelves)
        for (auto& c : s.containers)
            for (int id : c)
                if (std::find(kinds.begin(), kinds.end(), id) == kinds.end()) kinds.push_back(id);
    std::sort(kinds.begin(), kinds.end());
    // id is captured by value because the function is kept in the creator and outlives this loop.
    for (int id : kinds)
        creator->ObjectPrefabs.push_back({id, [id](Object* p) { return MakeGood(id, p); }});

    Object* board = Object::Create("Shelves", root);
    int total = 0;
    for (size_t i = 0; i < level.shelves.size(); ++i)
        BuildShelf(level.shelves[i], static_cast<int>(i), shelfAt[i], board, creator, total);
    creator->TotalObjects = total;

    Object* vehicles = Object::Create("Vehicles", root);
    vehicles->transform.localPosition = {0, 0, lay.top};
    creator->objectSlotGroupsParent = vehicles;
    // Vehicles travel from right to left: entry beyond the right edge, waiting point 70 outside
    // it, pick point near the middle, exit as far out on the left. All four points are local to
    // the Vehicles node, which already stands at lay.top.
    float reach = lay.width * 0.5f + 260;
    creator->ObjectSlotGroupEntryPoint = {reach, 0, 0};
    creator->ObjectSlotGroupWaitingSlotPoint = {lay.width * 0.5f + 70, 0, 0};
    creator->ObjectSlotGroupPickPoint = {-20, 0, 0};
    creator->ObjectSlotGroupExitPoint = {-reach, 0, 0};
    creator->TotalObjectSlotGroups = static_cast<int>(level.vehicles.size());
    // All vehicles start on the same entry point, and the queue takes them in the order of the
    // file.
    for (size_t i = 0; i < level.vehicles.size(); ++i) {
        Object* v = BuildVehicle(level.vehicles[i], static_cast<int>(i), vehicles);
        v->transform.localPosition = creator->ObjectSlotGroupEntryPoint;
        queue->ObjectSlotGroups.emplace_back(v->GetComponent<ObjectSlotGroupManager>());
    }
    // The road runs 100 past both the entry and the exit point, so its ends lie beyond where
    // vehicles start and finish.
    Sprite(root, "Road", {0, -40, lay.top - 4}, {reach * 2 + 200, 70}, Color::Rgb(0x455a64), -1,
           SpriteRenderer::Shape::Rect);

    Object* area = Object::Create("WaitingArea", root);
    // Ordinary and extra slots share one centred row, sized for all of them from the start, so
    // opening a group later moves nothing. With 5 slots and groups {1, 2} the row holds 8 and
    // starts at -3.5 pitches.
    int extra = 0;
    for (int n : level.extraSlotGroups) extra += n;
    int all = level.waitingSlots + extra;
    float x0 = -(static_cast<float>(all) - 1) * 0.5f * kWaitingPitch;
    // The max keeps the tray one slot wide when there are no slots at all.
    Sprite(area, "Tray", {0, -34, lay.waitingZ},
           {std::max(1, all) * kWaitingPitch + 14, kWaitingPitch + 12}, Color::Rgb(0x37474f), -1,
           SpriteRenderer::Shape::RoundedRect, 10);
    // k counts along the whole row and is not reset between groups, whereas i restarts and only
    // numbers the names. In the example above the groups take places 5 and then 6 and 7.
    int k = 0;
    for (int i = 0; i < level.waitingSlots; ++i, ++k)
        waiting->waitingSlots.emplace_back(
            BuildWaitingSlot(area, "WaitingSlot_" + std::to_string(i),
                             {x0 + static_cast<float>(k) * kWaitingPitch, 0, lay.waitingZ}, false));
    for (size_t g = 0; g < level.extraSlotGroups.size(); ++g) {
        Object* go = Object::Create("ExtraSlots_" + std::to_string(g), area);
        auto* group = go->AddComponent<WaitingSlotGroupManager>();
        for (int i = 0; i < level.extraSlotGroups[g]; ++i, ++k)
            group->waitingSlots.emplace_back(BuildWaitingSlot(
                go, "ExtraSlot_" + std::to_string(i),
                {x0 + static_cast<float>(k) * kWaitingPitch, 0, lay.waitingZ}, true));
        // Closed until the group is activated. Its slots are listed only in the group, not among
        // the ordinary waiting slots.
        go->SetActive(false);
        waiting->waitingSlotGroups.emplace_back(group);
    }

    jam::RectTransform* counters = BuildHud(root);
    // Present only when the level has no camera of its own; otherwise the lookup gives null and
    // the counters need no link.
    if (auto* frame = root->GetComponent<game::flow::BoardFrame>()) frame->counters = counters;

    // The starting board is part of the template: every stack shown as it stands.
    creator->RefreshAll();
    return root;
}

// Returns null, after logging the reason, when the file is missing or refused, so callers must
// test the result. Both checks come before anything is created, which means a failure leaves
// nothing half built under parent.
Object* BuildFromAsset(int n, Object* parent) {
    std::string file = AssetName(n);
    auto text = jam::GetResources().LoadText(file);
    if (!text) {
        jam::Log::Error("Level file '" + file + "' is missing");
        return nullptr;
    }
    GoodsLevelResult r = ParseGoodsLevel(*text);
    if (!r.level) {
        jam::Log::Error("Level file '" + file + "' is refused: " + r.error);
        return nullptr;
    }
    return Build(*r.level, "Level" + std::to_string(n), parent);
}

}  // namespace GoodsLevelBuilder

}  // namespace jam::game::goods
