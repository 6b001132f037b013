/*
 * Builds the row of boosters under a level and the extra-slots offer on the fail screen. Row puts
 * the six booster components on one object, has View create each one's buttons, badge and lock and
 * store them in the booster's fields, and adds the effects that the hammer, the stick and the
 * freeze use. Presses go back to the booster through weak references, so the widgets here hold no
 * game state. Row returns the slots booster because SlotsOffer needs it: its three buttons call
 * that booster, and FreeOffer polls it each frame.
 */
#include "shell/BoosterButtons.h"

#include <string>

#include "game/boosters/BoosterRow.h"
#include "game/boosters/ChangeObjectsPowerManager.h"
#include "game/boosters/FreezeTimePowerManager.h"
#include "game/boosters/GiveWaitingSlotsPowerManager.h"
#include "game/boosters/HammerPowerManager.h"
#include "game/boosters/HintManager.h"
#include "game/boosters/ReCreateAllObjectsPowerManager.h"
#include "game/flow/TimeManager.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/UiKit.h"

using jam::game::flow::TimeManager;
namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;

namespace jam::shell::BoosterButtons {

namespace {

using namespace UiKit;
using game::boosters::Booster;
using jam::Color;
using jam::Object;
using jam::Vec2;

// One size for free button, video button and lock; the row's spacing is derived from its width
// too.
constexpr Vec2 kButton{170, kMinTouch};
// Above the bar's backdrop, below the top banner.
constexpr float kRowY = 200;

// Makes the coloured face with its button, caption and click sound. The caption sits 12 above the
// centre to leave room for the note line that View adds below it, and shrinks to size 22 at the
// least when it is long.
jam::Button* Face(Object* parent, const std::string& name, const std::string& caption,
                  Color colour) {
    auto* face = Box(parent, name, {0, 0}, kButton, LookFor(colour).face, 30);
    auto* b = face->object().AddComponent<jam::Button>();
    Text* label =
        Label(&face->object(), "Label", caption, {0, 12}, {150, 56}, 32, Palette::Light, true);
    label->bestFit = true;
    label->minFontSize = 22;
    AddClickSound(&face->object());
    return b;
}

// One booster's view: the free button with its count badge, the video button, the lock.
void View(Object* row, Booster* booster, const std::string& name, const std::string& caption,
          Color colour) {
    // Each view is built at x 0 with just its height set; BoosterRow is given the spacing and the
    // list of boosters.
    Object* view = &Node(row, name, {0, kRowY}, kButton)->object();
    booster->view = view;
    jam::Ref<Booster> ref(booster);

    auto* free = Face(view, "FreeButton", caption, colour);
    auto* badge = Circle(&free->object(), "Badge", {68, 50}, 56, LookFor(Palette::Red).face);
    // The badge overlaps the button's right edge, reaching 96 where the button ends at 85, and
    // must let presses through to the button beneath.
    badge->raycastTarget = false;
    booster->freeBadge = &badge->object();
    booster->freeCount =
        Label(&free->object(), "Count", "", {68, 50}, {56, 56}, 30, Palette::Light, true);
    // The line under the caption says FREE, or why the booster cannot act now.
    booster->freeNote =
        Label(&free->object(), "Free", "FREE", {0, -38}, {150, 40}, 28, Palette::Light, true);
    booster->freeNote->bestFit = true;
    // The press goes through a Ref, so it does nothing once the booster is gone.
    free->onClick.Add([ref] {
        if (auto* b = ref.get()) b->FreeButtonPressed();
    });
    booster->freeButton = free;

    // The booster's own colour: a darker face would read as the greyed, inactive state.
    auto* video = Face(view, "VideoButton", caption, colour);
    booster->videoNote = Label(&video->object(), "Video", "\u25B6 AD", {0, -38}, {150, 40}, 28,
                               Palette::Light, true);
    booster->videoNote->bestFit = true;
    video->onClick.Add([ref] {
        if (auto* b = ref.get()) b->VideoButtonPressed();
    });
    booster->videoButton = video;

    // The lock has the same place and size as the two buttons, so the view takes up equal room in
    // all three states.
    auto* lock = Box(view, "Lock", {0, 0}, kButton, LookFor(Palette::Grey).face, 30);
    Text* lockCaption =
        Label(&lock->object(), "Caption", caption, {0, 24}, {150, 50}, 28, Palette::Light, true);
    lockCaption->bestFit = true;
    booster->LevelDisplay =
        Label(&lock->object(), "LevelDisplay", "", {0, -28}, {150, 50}, 34, Palette::Light, true);
    booster->Lock = &lock->object();
    // Hidden once it is complete; the booster holds the view and its parts, so it can be shown
    // later without a search by name.
    view->SetActive(false);
}

// Keeps the fail screen's free-use button in step with the booster: shown with the count while
// a free use is left.
class FreeOffer : public jam::Component {
public:
    jam::Ref<game::boosters::GiveWaitingSlotsPowerManager> slots;
    jam::Ref<jam::Button> button;
    jam::Ref<jam::Text> caption;
    jam::Ref<jam::Object> shadow;
    // This component sits on the screen, not on the button it switches. On the button it would be
    // deactivated along with it and could not bring it back when a free use appears.
    void Update() override {
        auto* s = slots.get();
        auto* b = button.get();
        if (!s || !b) return;
        // A locked booster counts as having no free uses, whatever its stored number says.
        const int n = s->isUnlocked() ? s->GetFreesAllowed() : 0;
        b->object().SetActive(n > 0);
        if (shadow) shadow->SetActive(n > 0);
        // The caption is rewritten just while it is visible: 2 uses give "+SLOTS  FREE (2 left)",
        // and at 0 the old words stay on the hidden button.
        if (caption && n > 0) caption->text = "+SLOTS  FREE (" + std::to_string(n) + " left)";
    }
};

}  // namespace

// Either countdown argument may be null: without the box there are no frost effects, and without
// the time manager nothing is subscribed to the end of a freeze. The row itself is built in full
// regardless.
game::boosters::GiveWaitingSlotsPowerManager* Row(Object* bar, Object* canvas,
                                                  TimeManager* countdown, Object* countdownBox) {
    using namespace game::boosters;
    Object* rowObject = &Node(bar, "BoosterRow", {0, 0}, {1040, kMinTouch})->object();
    auto* row = rowObject->AddComponent<BoosterRow>();
    // With a button width of 170 the spacing is 178, and six buttons take 5 x 178 + 170 = 1060,
    // which leaves 10 free on each side of 1080.
    row->spacing = kButton.x + 8;  // six side by side stay on a 1080-wide screen

    auto* hammer = rowObject->AddComponent<HammerPowerManager>();
    View(rowObject, hammer, "Hammer", "HAMMER", Palette::Orange);
    // The strike: a flash over the middle of the board while the goods fly in.
    auto* strike = Circle(canvas, "HammerStrike", {0, -150}, 320, Palette::Gold);
    // The flash hangs on the canvas, over the board, so it must not catch presses. It is
    // see-through, and stays inactive until the hammer uses it.
    strike->raycastTarget = false;
    strike->color.a = 0.55f;
    Label(&strike->object(), "Bang", "BANG!", {0, 0}, {320, 120}, 72, Palette::Ink, true);
    strike->object().SetActive(false);
    hammer->hammerStrike = &strike->object();

    auto* shuffle = rowObject->AddComponent<ReCreateAllObjectsPowerManager>();
    View(rowObject, shuffle, "ReCreate", "SHUFFLE", Palette::Green);

    auto* stick = rowObject->AddComponent<ChangeObjectsPowerManager>();
    View(rowObject, stick, "MagicStick", "STICK", Color::Rgb(0x9c4dcc));
    // The stick over the board, and a spark on every good it strikes.
    Object* wand = &Node(canvas, "MagicStickView", {0, 250}, {300, 120})->object();
    auto* rod = Box(wand, "Rod", {0, 0}, {240, 26}, Color::Rgb(0x6d3b1f), 13);
    rod->raycastTarget = false;
    // The tip is a child of the stick, so the turn moves it as well: its offset of (130, 0)
    // becomes about (113, 65), up and to the right, and the beam starts from there.
    wand->transform.localRotation = jam::Quat::Euler({0, 0, 30});
    auto* tip = Circle(wand, "Tip", {130, 0}, 70, Palette::Gold);
    tip->raycastTarget = false;
    wand->SetActive(false);
    stick->magicStick = wand;
    stick->beamStartObject = &tip->object();
    // The lambda below outlives this function and may run after the tip is gone, so it keeps a Ref
    // and checks it.
    jam::Ref<Object> tipRef(&tip->object());
    // Called with a struck good, it returns the spark as the handle to the whole effect: the
    // caller can remove the beam along with it.
    stick->magicBeam = [tipRef](Object* good) {
        // Parented to the good, so the spark follows it, and is raised by 2 to lie above it.
        Object* spark = Object::Create("MagicBeam", good);
        spark->transform.localPosition = {0, 2, 0};
        auto* s = spark->AddComponent<jam::SpriteRenderer>();
        s->shape = jam::SpriteRenderer::Shape::Ellipse;
        s->size = {GoodsLevelBuilder::kGoodSize * 1.5f, GoodsLevelBuilder::kGoodSize * 1.5f};
        s->color = Color{1.f, 0.85f, 0.3f, 0.55f};
        s->sortingOrder = 6;
        jam::Tweens::Scale(spark, 0.7f, 0.4f).SetLoops(13, jam::LoopType::Yoyo);
        // The beam: a line of light from the stick's tip down to the struck good. It belongs to
        // the spark, so it goes when the strike ends.
        auto* cam = jam::Camera::main.get();
        auto* tipRect = tipRef ? tipRef->GetComponent<jam::RectTransform>() : nullptr;
        // Without a main camera or a tip to start from, the strike still gets its spark, just no
        // beam.
        if (cam && tipRect) {
            const jam::Vec3 to = good->transform.position();
            // The tip belongs to the interface and the good to the world, so the tip's screen
            // position has to be converted before a line can join them.
            jam::Vec3 from = cam->ScreenToWorldPoint(tipRect->ScreenCenter());
            // The converted height is dropped and both ends are set 2 above the good, so the line
            // lies level: a good at height 1 gives a beam at height 3 from end to end.
            from.y = to.y + 2;
            auto* beam = Object::Create("Beam", spark)->AddComponent<jam::LineRenderer>();
            beam->points = {from, {to.x, to.y + 2, to.z}};
            beam->width = GoodsLevelBuilder::kGoodSize * 0.18f;
            beam->color = Color{1.f, 0.9f, 0.45f, 0.8f};
            beam->sortingOrder = 6;
        }
        return spark;
    };

    auto* slots = rowObject->AddComponent<GiveWaitingSlotsPowerManager>();
    View(rowObject, slots, "WaitingSlots", "+SLOTS", Palette::Blue);

    auto* freeze = rowObject->AddComponent<FreezeTimePowerManager>();
    // Dark enough for the light caption to read on a tablet, where it is at its smallest.
    View(rowObject, freeze, "Freeze", "FREEZE", Palette::Blue);
    if (countdownBox) {
        // Frost under the countdown's digits while it stands still, so the frozen time stays
        // readable, and how long the freeze still holds it over the countdown's bar.
        Color ice = Color::Rgb(0x4cc9f0);
        ice.a = 0.55f;
        auto* frost = Box(countdownBox, "Frost", {0, 0}, {200, 90}, ice, 30);
        frost->raycastTarget = false;
        // First among the siblings, so the box's existing digits are drawn over the frost instead
        // of under it.
        frost->object().SetAsFirstSibling();
        frost->object().SetActive(false);
        // Frost and strip are both entered in FreezeEffects and start inactive, so the freeze
        // booster can switch them as one set.
        freeze->FreezeEffects.emplace_back(&frost->object());
        auto* left = Box(countdownBox, "FrozenFor", {0, -58}, {200, 40}, Color::Rgb(0xbde8ff), 20);
        left->raycastTarget = false;
        // The booster keeps this label to write the remaining time into; "FROZEN" is what it holds
        // until then.
        freeze->FreezeTimeLeft = Label(&left->object(), "Frozen", "FROZEN", {0, 0}, {190, 40}, 28,
                                       Color::Rgb(0x0d47a1), true);
        left->object().SetActive(false);
        freeze->FreezeEffects.emplace_back(&left->object());
    }
    if (countdown) {
        jam::Ref<FreezeTimePowerManager> ref(freeze);
        // The time manager knows when a freeze runs out and the booster does not, so the end is
        // passed on here; the Ref makes the call harmless if the booster went first.
        countdown->OnFreezeFinished += [ref] {
            if (auto* f = ref.get()) f->FreezeDidFinished();
        };
    }

    auto* hint = rowObject->AddComponent<HintManager>();
    View(rowObject, hint, "Hint", "HINT", Color::Rgb(0x00897b));

    // The list has its own order, with the stick ahead of the shuffle although the shuffle was
    // created earlier. A new booster has to be entered here as well as created.
    row->boosters = {jam::Ref<Booster>(hammer),  jam::Ref<Booster>(stick),
                     jam::Ref<Booster>(shuffle), jam::Ref<Booster>(slots),
                     jam::Ref<Booster>(freeze),  jam::Ref<Booster>(hint)};
    return slots;
}

// Stacks three buttons downwards from `y` in steps of 160. They are 140 high, so 20 stays free
// between them: a `y` of 100 puts them at 100, -60 and -220. The middle one pays with coins, the
// last with a video.
void SlotsOffer(Object* screen, game::boosters::GiveWaitingSlotsPowerManager* slots, float y) {
    using game::boosters::GiveWaitingSlotsPowerManager;
    jam::Ref<GiveWaitingSlotsPowerManager> ref(slots);
    // The returned button can be bound at once, which lets the coins and video buttons be made and
    // wired in one statement.
    auto wide = [screen](const std::string& name, const std::string& caption, float at,
                         Color colour) {
        return TextButton(screen, name, caption, {0, at}, {700, 140}, colour, {0.5f, 0.5f}, 50);
    };
    auto* free = wide("ExtraSlotsFree", "+SLOTS  FREE", y, Palette::Green);
    free->onClick.Add([ref] {
        if (auto* s = ref.get()) s->FreeGiveWaitingSlotsOfferPressed();
    });
    auto* offer = screen->AddComponent<FreeOffer>();
    offer->slots = ref;
    offer->button = free;
    // Caption and shadow are found by the names TextButton gives them: "Label" inside the button,
    // and the button's name followed by " Shadow" beside it. Renaming the button means changing
    // the second string too.
    offer->caption = free->object().FindChild("Label")->GetComponent<jam::Text>();
    offer->shadow = screen->FindChild("ExtraSlotsFree Shadow");
    // The price is read once, when the screen is built, so a later change does not reach the
    // caption. With no slots booster it shows 0, and the presses do nothing.
    const int price = slots ? slots->ExtraSlotsPrice : 0;
    wide("ExtraSlotsCoins", "+SLOTS  " + std::to_string(price) + " coins", y - 160, Palette::Gold)
        ->onClick.Add([ref] {
            if (auto* s = ref.get()) s->GiveWaitingSlotsWithCoinsAndContinueGameplayButtonPressed();
        });
    wide("ExtraSlotsVideo", "+SLOTS (watch video)", y - 320, Palette::Blue)->onClick.Add([ref] {
        if (auto* s = ref.get()) s->WatchVideoGiveWaitingSlotsOfferPressed();
    });
}

}  // namespace jam::shell::BoosterButtons
