/*
 * Builds the product store and the vehicle garage as whole scenes, and applies the chosen look to
 * the board's camera. Each store sets up its services, canvas and balance bar, then makes the
 * widgets and hands them to a controller, which fills in texts and reacts to presses. The product
 * store and the board share only the saved look key: the store's group writes the choice under it
 * and AddChosenLook reads with the same key. Product and vehicle numbers are positions in the
 * settings' lists, so the order of those lists matters.
 */
#include "shell/StoreScreens.h"

#include <string>

#include "meta/economy/Balances.h"
#include "meta/economy/EconomyConfig.h"
#include "meta/economy/ProductInfo.h"
#include "meta/economy/ProductStore.h"
#include "meta/economy/ProductUI.h"
#include "meta/economy/Vehicles.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/BackHandlers.h"
#include "shell/ColorThemes.h"
#include "shell/EconomyPictures.h"
#include "shell/EconomyUi.h"
#include "shell/GameScenes.h"
#include "shell/StoreSceneHandlers.h"
#include "shell/UiKit.h"
#include "ui/UIFade.h"

namespace jam::shell::StoreScreens {

namespace {

using namespace UiKit;
using namespace meta;

// The looks group: products 0..3 tint the board; the choice is kept under this key.
const char* const kLookKey = keys::SelectedLook.name;
// Also the boundary between product kinds: cells below this index get look controls, so the looks
// must stay first in the product list.
constexpr int kLooks = 4;
// Colour i belongs to product i; reordering one without the other changes what a saved choice
// looks like.
const Color kLookColours[kLooks] = {Color::Rgb(0x26323a), Color::Rgb(0x3b2440),
                                    Color::Rgb(0x123a52), Color::Rgb(0x4a2338)};

constexpr float kCellW = 470, kCellH = 360, kCellGap = 30;

// Keeps the cells in step with the balances (a purchase elsewhere shows at once) and offers
// USE only on an owned look that is not the one in use.
class CellsFollowState : public Component {
public:
    Ref<ProductsPurchaseHandler> handler;
    // Starting at -1 differs from any balance of zero or more, so the first LateUpdate refreshes
    // the cells.
    int coins = -1, diamonds = -1;
    // The cell texts are refreshed only when a balance changes, but the USE and OPEN buttons are
    // checked every frame, since selecting a look changes no balance.
    void LateUpdate() override {
        ProductsPurchaseHandler* h = handler.get();
        if (!h) return;
        if (Balances::Coins() != coins || Balances::Diamonds() != diamonds) {
            coins = Balances::Coins();
            diamonds = Balances::Diamonds();
            h->RefreshCells();
        }
        // Both lengths are checked because the cells may not have been made yet, or may be fewer
        // than the products.
        for (size_t i = 0; i < h->productInstances.size() && i < h->Products.size(); ++i) {
            ProductUI* ui = h->productInstances[i].get();
            const ProductInfo* p = EconomyConfig::Current().FindProduct(h->Products[i].ProductId);
            if (!ui || !p) continue;
            if (ui->SelectButton) {
                // The IN USE mark itself is taken as the state, so the button and the mark, which
                // share one place, do not show together.
                const bool inUse = ui->Selected && ui->Selected->activeSelf();
                EconomyUi::SetShown(ui->SelectButton.get(), p->Owned() && !inUse);
            }
            // Found by name, so this must match the name given in AddOpenControl. A box count of 2
            // shows OPEN and 0 hides it; cells without such a child are passed over.
            if (Object* open = ui->object().FindChild("OpenGift"))
                EconomyUi::SetShown(open->GetComponent<jam::Button>(),
                                    p->Consumeable && p->PurchasedCount > 0);
        }
    }
};

// Makes one cell with empty texts and gives each part to its ProductUI, which fills them. The cell
// is left at the centre of its parent; the caller places it and adds the controls for its kind.
Object* ProductCell(Object* parent) {
    Object* cell = &Node(parent, "ProductCell", {0, 0}, {kCellW, kCellH})->object();
    Image* face = Box(cell, "Face", {0, 0}, {kCellW, kCellH}, Palette::Deep, 36);
    face->raycastTarget = false;
    ColorThemes::Themed(face, true);
    auto* ui = cell->AddComponent<ProductUI>();
    ui->Icon = EconomyUi::Picture(cell, "Icon", EconomyPictures::Gift, {-150, 70}, 130);
    ui->Name =
        Label(cell, "Name", "", {70, 130}, {300, 60}, 38, Palette::Light, true, TextAlign::Left);
    ui->Name->bestFit = true;
    ui->Ammount = Label(cell, "Ammount", "", {-150, -12}, {140, 40}, 34, Palette::Gold, true);
    // The count, OWNED and LOCKED all stand at the same spot, so at most one may be visible. They
    // go to separate ProductUI fields so that each can be shown by itself.
    ui->ConsumablePurchasedCount = Label(cell, "ConsumablePurchasedCount", "", {70, 85}, {300, 50},
                                         34, Palette::Muted, false, TextAlign::Left);
    Object* owned = &Label(cell, "Owned", "OWNED", {70, 85}, {300, 50}, 34, Palette::Mint, true,
                           TextAlign::Left)
                         ->object();
    ui->NonConsumablePurchasedImage = owned;
    Object* locked = &Label(cell, "Locked", "LOCKED", {70, 85}, {300, 50}, 34, Palette::Muted, true,
                            TextAlign::Left)
                          ->object();
    ui->NonConsumableLockedImage = locked;

    jam::Button* coins = TextButton(cell, "BuyWithCoins", "", {-110, -108}, {210, kMinTouch},
                                    Palette::Orange, {0.5f, 0.5f}, 36);
    EconomyUi::ShadowFollows(coins);
    EconomyUi::Picture(&coins->object(), "Coin", EconomyPictures::Coin, {-70, 0}, 56);
    ui->PriceInCoins =
        Label(&coins->object(), "Price", "", {25, 0}, {140, 80}, 36, Palette::Light, true);
    ui->PriceInCoins->bestFit = true;
    ui->CoinPurchaseButton = coins;
    jam::Button* gems = TextButton(cell, "BuyWithDiamonds", "", {120, -108}, {210, kMinTouch},
                                   Palette::Blue, {0.5f, 0.5f}, 36);
    EconomyUi::ShadowFollows(gems);
    EconomyUi::Picture(&gems->object(), "Diamond", EconomyPictures::Diamond, {-70, 0}, 56);
    ui->PriceInDiamonds =
        Label(&gems->object(), "Price", "", {25, 0}, {140, 80}, 36, Palette::Light, true);
    ui->PriceInDiamonds->bestFit = true;
    ui->DiamondPurchaseButton = gems;
    return cell;
}

// The USE button and the IN USE mark of the looks.
void AddLookControls(ProductUI* ui) {
    Object* cell = &ui->object();
    jam::Button* use = TextButton(cell, "UseLook", "USE", {120, -10}, {210, kMinTouch},
                                  Palette::Green, {0.5f, 0.5f}, 36);
    // Only looks get a SelectButton; CellsFollowState takes an empty one to mean that there is no
    // USE to manage.
    ui->SelectButton = use;
    Object* selected = &Box(cell, "Selected", {120, -10}, {210, 80}, Palette::Gold, 24)->object();
    Label(selected, "Caption", "IN USE", {0, 0}, {210, 80}, 34, Palette::Ink, true);
    // Hidden at first, so no look is marked until the group selects one.
    selected->SetActive(false);
    ui->Selected = selected;
}

// OPEN on a gift box: one box becomes a card gift from the tier of the level reached.
void AddOpenControl(ProductUI* ui, int productId, Text* result) {
    // Stands where USE stands on a look. The two do not meet, because a cell gets either look
    // controls or this one.
    jam::Button* open = TextButton(&ui->object(), "OpenGift", "OPEN", {120, -10}, {210, kMinTouch},
                                   Palette::Green, {0.5f, 0.5f}, 36);
    Ref<Text> r(result);
    // Captures the product's id and looks the product up at each press, so no pointer into the
    // settings is kept between presses.
    open->onClick.Add([productId, r] {
        ProductInfo* p = EconomyConfig::Current().FindProduct(productId);
        const auto& tiers = EconomyConfig::Current().CardGiftTiers;
        // With no tiers there would be nothing to index below, so the press does nothing and the
        // box is kept.
        if (!p || tiers.empty()) return;
        // The count is refreshed before it is tested, so the decision does not rest on a figure
        // left from an earlier refresh.
        p->RefreshPurchasedCount();
        if (!p->Consumeable || p->PurchasedCount <= 0) return;
        // The tier is copied out of the settings, and the gift is drawn from that copy. The level
        // is read now, so a box bought early and opened later gives by the level reached since.
        RandomCardTier tier = tiers[static_cast<size_t>(RandomCardGiftGenerator::TierFor(
            keys::CurrentLevel.Get(), keys::TotalLevels.Get(), static_cast<int>(tiers.size())))];
        // A tier with nothing to give keeps the box closed; otherwise the box goes with the
        // gift, in the same frame (so in the same save).
        if (!tier.CanGive()) {
            EconomyUi::Flash(r.get(), tier.GiveRandomGift() + ": the box stays closed");
            return;
        }
        // The box is taken before the gift is given; if taking it fails, no gift is given, so one
        // box cannot pay twice.
        if (!p->ConsumeOne()) return;
        EconomyUi::Flash(r.get(), tier.GiveRandomGift());
    });
}

// The back button and the back key of a store screen; `first` runs before leaving.
// The button stands at the bottom of the safe area.
template <class Handler>
void BackButton(Object* canvas, Object* safe, CoveredSceneChange* change,
                std::function<void()> first = {}) {
    // The handler type decides which stored scene to return to; the rest is the same for both
    // stores.
    auto* h = canvas->AddComponent<Handler>();
    h->Change = change;
    // The button and the back key share this one function, so `first` runs whichever way the
    // player leaves. It runs before the scene change starts, while the scene's objects are still
    // there.
    std::function<void()> back = [first, r = Ref<Handler>(h)] {
        if (first) first();
        if (r) r->StoreBackPressed();
    };
    TextButton(safe, "Back", "BACK", {0, 20}, {520, kMinTouch}, Palette::Blue, {0.5f, 0})
        ->onClick.Add(back);
    Object::Create("BackKey")->AddComponent<BackHandler>()->GoBack = back;
}

}  // namespace

void BuildProductStore() {
    GameScenes::AddSceneServices();
    EconomyPictures::RegisterAll();
    Object* canvas = &MakeCanvas("ProductPurchaseCanvas")->object();
    GameScenes::Backdrop(canvas);
    Object* safe = &SafeRoot(canvas)->object();
    GameScenes::BalanceBar(safe);
    Label(safe, "Title", "PRODUCTS", {0, -128}, {1000, 140}, 100, Palette::Gold, true,
          TextAlign::Center, {0.5f, 1});

    // A gift box opened shows what it gave here.
    Text* result = Label(safe, "GiftResult", "", {0, -270}, {1000, 56}, 40, Palette::Gold, true,
                         TextAlign::Center, {0.5f, 1});
    result->bestFit = true;
    // Hidden until a gift box is opened, when AddOpenControl passes it to Flash.
    result->object().SetActive(false);

    // Room for two columns and three rows: 2 * 470 + 40 = 980 wide and 3 * 360 + 2 * 30 = 1140
    // high.
    Object* grid =
        &Node(safe, "Cells", {0, -336}, {2 * kCellW + 40, 3 * kCellH + 2 * kCellGap}, {0.5f, 1})
             ->object();
    auto* handler = canvas->AddComponent<ProductsPurchaseHandler>();
    handler->ProducUIParent = grid;
    // Cells fill two columns in the order of the list (cell i shows product i); the first kLooks
    // are the looks, the consumables are gift boxes that can be opened.
    handler->ProductUICell = [r = Ref<Text>(result)](Object* parent) {
        // Must be read before the cell is created, since the new cell is itself a child and would
        // shift the number by one. The grid may therefore hold nothing but cells.
        const int index = parent->childCount();
        Object* cell = ProductCell(parent);
        // Cell 0 lands at (-255, 390), cell 3 at (255, 0) and cell 5 at (255, -390), measured from
        // the grid's centre.
        const int col = index % 2, row = index / 2;
        cell->GetComponent<RectTransform>()->anchoredPosition = {
            (col == 0 ? -1.f : 1.f) * (kCellW / 2 + 20), (1 - row) * (kCellH + kCellGap)};
        auto* ui = cell->GetComponent<ProductUI>();
        // The cell's position serves as the product id, which holds because the ids are added
        // below from 0 without gaps.
        const ProductInfo* p = EconomyConfig::Current().FindProduct(index);
        if (index < kLooks) {
            // A look is had or not: no amount to show.
            if (Text* amount = ui->Ammount.get()) amount->object().SetActive(false);
            // The reference is dropped as well as the label hidden, so a later refresh through
            // ProductUI has no amount label to bring back.
            ui->Ammount = Ref<Text>();
            AddLookControls(ui);
        } else if (p && p->Consumeable) {
            AddOpenControl(ui, index, r.get());
        }
        return cell;
    };
    const auto& products = EconomyConfig::Current().Products;
    // Stops at six because the grid has three rows of two; a seventh cell would lie below it. A
    // shorter list just leaves places empty.
    for (int id = 0; id < static_cast<int>(products.size()) && id < 6; ++id)
        handler->Products.push_back({id, EconomyPictures::Product(id)});
    // Ties the choice to the saved key, with product 0 as the look when none has been chosen.
    auto* group = canvas->AddComponent<ProductGroup>();
    group->GroupSaveKey = kLookKey;
    group->DefaultSelectID = 0;
    group->productsPurchaseHandler = handler;
    canvas->AddComponent<CellsFollowState>()->handler = handler;

    // Created before the back button, which needs it, and given its cover last. That works because
    // the handler refers to this component and not to the cover.
    auto* change = canvas->AddComponent<CoveredSceneChange>();
    BackButton<ProductSceneHandler>(canvas, safe, change);
    change->Cover = GameScenes::AddCover(canvas);
}

// Registers one maker per look under the key the store saves to. Choosing a look has its effect
// inside the maker, so only the chosen one may be run.
void AddChosenLook(Object* parent) {
    auto* handler = Object::Create("ChosenLook", parent)->AddComponent<ProductSelectHandler>();
    handler->ProductGroupSaveKey = kLookKey;
    for (int i = 0; i < kLooks; ++i) {
        const Color colour = kLookColours[i];
        // The maker has to return an object, so it gives back an empty one; the visible result is
        // the camera's colour. Without a main camera the colour is left alone.
        handler->Products.push_back({i, [colour](Object* p) {
                                         // The look tints the board's camera.
                                         if (auto* cam = Camera::main.get())
                                             cam->backgroundColor = colour;
                                         return Object::Create("Look", p);
                                     }});
    }
}

void BuildVehicleStore() {
    GameScenes::AddSceneServices();
    EconomyPictures::RegisterAll();
    Object* canvas = &MakeCanvas("StoreCanvas")->object();
    GameScenes::Backdrop(canvas);
    Object* safe = &SafeRoot(canvas)->object();
    GameScenes::BalanceBar(safe);
    Label(safe, "Title", "GARAGE", {0, -128}, {1000, 150}, 110, Palette::Gold, true,
          TextAlign::Center, {0.5f, 1});

    // Made first because the widgets below are assigned to its fields one by one; a field left out
    // would leave the controller without that part of the screen.
    auto* controller = canvas->AddComponent<VehiclesController>();
    Image* stageFace = Box(safe, "Stage", {0, 240}, {900, 420}, Palette::Deep, 48);
    ColorThemes::Themed(stageFace, true);
    Object* stage = &stageFace->object();
    const auto& vehicles = EconomyConfig::Current().Vehicles;
    for (int i = 0; i < static_cast<int>(vehicles.size()); ++i) {
        const VehicleInfo& v = vehicles[static_cast<size_t>(i)];
        // All vehicles stand at the same place on the stage, so the controller must show one at a
        // time.
        Image* pic = EconomyUi::Picture(stage, "Vehicle" + std::to_string(i),
                                        EconomyPictures::Vehicle(i, v.Body), {0, 10}, 420);
        Object* o = &pic->object();
        // Name and figures are put on the picture's own object, so the controller, which is given
        // only the objects, can find them there.
        auto* specs = o->AddComponent<meta::VehicleSpecifications>();
        specs->Speed = v.Speed;
        specs->Brakes = v.Brakes;
        specs->Power = v.Power;
        specs->Acceleration = v.Acceleration;
        specs->Nos = v.Nos;
        specs->Name = v.Name;
        specs->DriveTerrain = v.DriveTerrain;
        auto* lock = o->AddComponent<VehicleLockController>();
        // The lock's id is the vehicle's place in the settings' list, the same as its place in the
        // controller's list. Reordering the settings would change which vehicle an id means.
        lock->id = i;
        lock->price = v.Price;
        controller->Vehicles.push_back(o);
    }
    Ref<VehiclesController> c(controller);
    // Connects a button to a controller method through a Ref, so a press after the controller is
    // gone does nothing.
    auto bind = [c](jam::Button* b, void (VehiclesController::*fn)()) {
        b->onClick.Add([c, fn] {
            if (auto* p = c.get()) (p->*fn)();
        });
    };
    jam::Button* prev = TextButton(stage, "PrevVehicle", "<", {-375, 0}, {kMinTouch, 150},
                                   Palette::Blue, {0.5f, 0.5f}, 80);
    bind(prev, &VehiclesController::PreviousVehicle);
    controller->PrevBtn = &prev->object();
    jam::Button* next = TextButton(stage, "NextVehicle", ">", {375, 0}, {kMinTouch, 150},
                                   Palette::Blue, {0.5f, 0.5f}, 80);
    bind(next, &VehiclesController::NextVehicle);
    controller->NextBtn = &next->object();
    // A badge a player can read at a glance on a vehicle not yet bought.
    Object* lockIcon = &Box(stage, "LockIcon", {260, 160}, {220, 76}, Palette::Ink, 38)->object();
    Label(lockIcon, "Mark", "LOCKED", {0, 0}, {200, 70}, 40, Palette::Gold, true);
    controller->LockIcon = lockIcon;

    controller->Name =
        Label(safe, "VehicleName", "", {0, -15}, {900, 80}, 60, Palette::Light, true);
    controller->DriveTrain = Label(safe, "DriveTrain", "", {0, -75}, {900, 50}, 38, Palette::Muted);
    const char* stats[] = {"Speed", "Brakes", "Acceleration", "Power", "Nos"};
    // Runs parallel to the names above: entry i of both must mean the same figure, or a bar would
    // show another one's value. Pointers to the fields let the loop fill them in place.
    Ref<Slider>* bars[] = {&controller->Speed, &controller->Brakes, &controller->Acceleration,
                           &controller->Power, &controller->Nos};
    for (int i = 0; i < 5; ++i) {
        // Rows go down from -135 in steps of 58 to -367 for the fifth, which leaves room for the
        // total at -430.
        const float y = -135 - 58.f * static_cast<float>(i);
        Label(safe, std::string(stats[i]) + "Label", stats[i], {-260, y}, {300, 50}, 36,
              Palette::Light, false, TextAlign::Right);
        Slider* s = Bar(safe, stats[i], {150, y}, {440, 28}, Palette::Gold, false);
        // Sets the full length of a bar, so the vehicles' figures are expected on a scale up to
        // 10.
        s->maxValue = 10;
        *bars[i] = s;
    }
    Label(safe, "PointsCaption", "Total points", {-120, -430}, {400, 60}, 40, Palette::Light);
    controller->TotalPointsText =
        Label(safe, "TotalPoints", "0", {140, -430}, {160, 60}, 48, Palette::Gold, true);

    // Locked: the price and BUY; owned: DRIVE THIS, which makes it the player's vehicle.
    Object* buy = &Node(safe, "PurchaseButton", {0, -540}, {700, kMinTouch})->object();
    jam::Button* buyButton = TextButton(buy, "BuyVehicle", "", {0, 0}, {620, kMinTouch},
                                        Palette::Orange, {0.5f, 0.5f}, 48);
    EconomyUi::Picture(&buyButton->object(), "Coin", EconomyPictures::Coin, {-200, 0}, 70);
    controller->VehiclePrice =
        Label(&buyButton->object(), "Price", "", {40, 0}, {400, 120}, 52, Palette::Light, true);
    bind(buyButton, &VehiclesController::SelectOrBuy);
    // The controller gets the enclosing node and not the button, so hiding it takes the price and
    // the coin with it.
    controller->PurchaseButton = buy;
    // Occupies the same place as the purchase node; the controller must show one or the other,
    // according to whether the vehicle is owned.
    Object* menu = &Node(safe, "CarMenu", {0, -540}, {700, kMinTouch})->object();
    jam::Button* drive =
        TextButton(menu, "DriveVehicle", "DRIVE THIS", {0, 0}, {620, kMinTouch}, Palette::Green);
    bind(drive, &VehiclesController::NextBtnPressed);
    controller->CarMenu = menu;
    // The vehicle driven now, over the stage.
    controller->NameGlobal = Label(safe, "NameGlobal", "", {220, 495}, {560, 50}, 36,
                                   Palette::Light, true, TextAlign::Left);
    Label(safe, "NameGlobalCaption", "Driving:", {-190, 495}, {220, 50}, 36, Palette::Muted, false,
          TextAlign::Right);

    auto* change = canvas->AddComponent<CoveredSceneChange>();
    // Leaving with a locked vehicle shown goes back to the one driven.
    BackButton<StoreSceneHandler>(canvas, safe, change, [c] {
        // Passed as `first`, so the controller drops the unbought vehicle before the scene
        // changes, by the button and by the back key alike.
        if (c) c->CancelBtnPressed();
    });

    // Too few coins.
    Object* dialogues = &MakeCanvas("StoreDialogues", 50)->object();
    Object* poor =
        Dialogue(dialogues, "NotEnoughCoinsDialog", "NOT ENOUGH COINS", Palette::Red, 700);
    Text* message = Label(poor, "Message", "Win levels and spin the wheel for more coins.", {0, 45},
                          {800, 160}, 46, Palette::Ink);
    message->wrap = true;
    message->bestFit = true;
    // Closing goes through the controller, which is also given the dialogue below, so opening and
    // closing stay in one place.
    bind(EconomyUi::WideButton(poor, "OkNotEnoughCoins", "OK", -170, Palette::Green),
         &VehiclesController::Ok_NotEnoughCoins);
    controller->NotEnoughCoinsDialog = poor;
    // The cover belongs to the store's canvas, not to the dialogues' one, and is added after the
    // store's own widgets.
    change->Cover = GameScenes::AddCover(canvas);
}

}  // namespace jam::shell::StoreScreens
