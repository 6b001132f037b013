/*
 * Builds the ad framework's dialogues and icon view in code and hands them to the framework as
 * functions. Each start-up dialogue takes its canvas and panel from DialogueFrame, puts a handler
 * component on the root, and binds its buttons to that handler's methods through weak references;
 * the two notices need no handler and just destroy themselves. AddAdInitializer fills the shared
 * settings' hooks with calls into the game's progress and settings, then creates the component and
 * gives it its templates. AddStartupDialogues passes the remaining builders to the checks that
 * decide when to use them.
 */
#include "shell/AdScreens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "ads/AdInitializer.h"
#include "ads/IconAdHandler.h"
#include "ads/StartupDialogues.h"
#include "game/flow/QELTGameplaySettings.h"
#include "meta/economy/DailyRewardsHandler.h"
#include "meta/progress/PrefKeys.h"
#include "meta/progress/Progress.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/PagedText.h"
#include "shell/UiKit.h"
#include "ui/CloseOnBack.h"
#include "ui/PromptView.h"

using jam::game::flow::QELTGameplaySettings;

using namespace jam::shell::UiKit;

namespace jam::shell {

namespace {

using ads::AdInitializer;

// Shared by all the dialogues; header, title and text widths are derived from it, so a change here
// resizes them together.
constexpr float kPanelWidth = 900;
constexpr float kBodyFont = 46;

// What DialogueFrame hands back: handlers and back-key components go on the root, while texts and
// buttons are placed under the panel.
struct Frame {
    Object* root;
    Object* panel;
};

// A dialogue over the whole screen: a dim layer that keeps presses off what lies below, a
// rounded panel with a coloured header and its title.
Frame DialogueFrame(Object* parent, const std::string& name, int sortingOrder,
                    const std::string& title, Color header, float panelHeight) {
    Object* root = &MakeCanvas(name, sortingOrder)->object();
    if (parent) root->SetParent(parent);
    FullScreen(root, "Dim")->object().AddComponent<Image>()->color = Color(0, 0, 0, 0.7f);
    Object* panel =
        &Box(root, "Panel", {0, 0}, {kPanelWidth, panelHeight}, Palette::Panel, 56)->object();
    // The header is 180 high, so its centre lies 90 below the panel's upper edge. A panel of 700
    // gives 260, and the header spans 170 to 350, flush with the top.
    float top = panelHeight / 2 - 90;
    // One look supplies both the header's face and the title's colour, so the caption stays
    // matched to whichever header colour is passed in.
    const ButtonLook look = LookFor(header);
    Box(panel, "Header", {0, top}, {kPanelWidth, 180}, look.face, 56);
    // A heading from the ad settings document may be long: it wraps and shrinks to fit.
    TitleText(
        Label(panel, "Title", title, {0, top}, {kPanelWidth - 80, 150}, 72, look.caption, true));
    return {root, panel};
}

// A text column that scrolls when the text is longer than its box. It draws only the lines in
// view, so a long text from the ad settings document costs no more than a short one. The
// dialogue's handler writes its text into the returned label, which is never drawn itself.
Text* ScrollingText(Object* panel, Vec2 pos, Vec2 size, const std::string& text) {
    Image* view = Box(panel, "Body", pos, size, Palette::Light, 24);
    RectTransform* content = VerticalScroll(&view->object(), 0);
    auto* paged = content->object().AddComponent<PagedText>();
    paged->Content = content;
    paged->View = view->rectTransform();
    // Narrower than the box by 60, to leave a margin beside the text: a box 800 wide wraps its
    // lines at 740.
    paged->Width = size.x - 60;
    paged->FontSize = kBodyFont;
    paged->TextColor = Palette::Ink;
    auto* source = content->object().AddComponent<Text>();
    source->text = text;
    // Disabled so that the unpaged text is not drawn underneath; the component stays as the place
    // PagedText takes its text from.
    source->SetEnabled(false);
    paged->Source = source;
    return source;
}

// The press holds a Ref rather than the raw handler, so a press that arrives after the handler is
// gone finds nothing and does nothing. `op` is a member pointer, which lets one helper serve all
// handler types.
template <class Handler>
void BindPress(Button* b, Handler* h, void (Handler::*op)()) {
    Ref<Handler> ref(h);
    b->onClick.Add([ref, op] {
        if (auto* x = ref.get()) (x->*op)();
    });
}

// The back key answers the dialogue as the given button would.
template <class Handler>
void OnBack(Object* dialogue, Handler* h, void (Handler::*op)()) {
    Ref<Handler> ref(h);
    dialogue->AddComponent<ui::CloseOnBack>()->OnBack = [ref, op] {
        if (auto* x = ref.get()) (x->*op)();
    };
}

// "No internet connection" and "No video available": a line of explanation and an OK button.
Object* NoticeDialogue(Object* parent, const std::string& name, const std::string& title,
                       const std::string& message) {
    // A notice's order, 330, is above the 300 to 320 of the start-up dialogues, so one raised
    // while such a dialogue is open is drawn over it.
    Frame f = DialogueFrame(parent, name, kNoticeDialogueSortingOrder, title, Palette::Red, 700);
    Text* body = Label(f.panel, "Message", message, {0, 20}, {kPanelWidth - 120, 260}, kBodyFont,
                       Palette::Ink);
    body->wrap = true;
    Button* ok = TextButton(f.panel, "OkDialogue", "OK", {0, -240}, {440, 150}, Palette::Green);
    // The OK button and the back key share this one closure. It looks the root up at the time of
    // the call, so whichever comes second finds no object and does nothing.
    Ref<Object> root(f.root);
    auto close = [root] {
        if (auto* o = root.get()) Object::Destroy(o);
    };
    ok->onClick.Add(close);
    f.root->AddComponent<ui::CloseOnBack>()->OnBack = close;
    return f.root;
}

}  // namespace

// The parts are fitted to a panel 1000 high: the header ends at 320, the text box spans -180 to
// 300, and the update button -345 to -205. Changing the height moves the header alone; the other
// positions are fixed numbers and have to be adjusted by hand.
Object* BuildUpdateDialogue(Object* parent) {
    const auto& s = AdInitializer::Shared();
    Frame f = DialogueFrame(parent, "UpdateDialogue", kUpdateDialogueSortingOrder,
                            "UPDATE AVAILABLE", Palette::Blue, 1000);
    auto* h = f.root->AddComponent<ads::UpdateDialogueHandler>();
    // The wording is taken from the shared settings when the dialogue is built; the handler keeps
    // the label so that it can replace the text later.
    h->UpdateText = ScrollingText(f.panel, {0, 60}, {kPanelWidth - 100, 480}, s.UpdateDialogueText);
    BindPress(TextButton(f.panel, "UpdateNow", "UPDATE", {0, -275}, {600, 140}, Palette::Green), h,
              &ads::UpdateDialogueHandler::UpdateButtonPress);
    BindPress(TextButton(f.panel, "NotNowUpdate", "NOT NOW", {0, -425}, {600, kMinTouch},
                         Palette::Grey, {0.5f, 0.5f}, 52),
              h, &ads::UpdateDialogueHandler::NotNowButtonPressed);
    OnBack(f.root, h, &ads::UpdateDialogueHandler::NotNowButtonPressed);
    // The rating prompts wait for it.
    f.root->AddComponent<ui::PromptView>();
    return f.root;
}

Object* BuildInformationDialogue(Object* parent) {
    const auto& s = AdInitializer::Shared();
    Frame f = DialogueFrame(parent, "InformationDialogue", kInformationDialogueSortingOrder,
                            s.InformationDialogueHeading, Palette::Orange, 1100);
    auto* h = f.root->AddComponent<ads::InformationDialogueHandler>();
    // The heading is found by name, which must stay the same as the name DialogueFrame gives its
    // title label. The handler can then rewrite the heading as well as the text.
    h->Heading = f.panel->FindChild("Title")->GetComponent<Text>();
    h->Text = ScrollingText(f.panel, {0, 20}, {kPanelWidth - 100, 660}, s.InformationDialogueText);
    BindPress(TextButton(f.panel, "DoneInformation", "OK", {0, -430}, {600, 150}, Palette::Green),
              h, &ads::InformationDialogueHandler::DoneInformation);
    OnBack(f.root, h, &ads::InformationDialogueHandler::DoneInformation);
    // The rating prompts wait for it.
    f.root->AddComponent<ui::PromptView>();
    return f.root;
}

Object* BuildPrivacyDialogue(Object* parent) {
    const auto& s = AdInitializer::Shared();
    Frame f = DialogueFrame(parent, "PrivacyDialogue", kPrivacyDialogueSortingOrder, "PRIVACY",
                            Palette::Deep, 1150);
    auto* h = f.root->AddComponent<ads::PrivacyPolicyHandler>();
    // With a panel of 1150 the header ends at 395, and this box spans -220 to 380, which leaves
    // the lower part for two buttons.
    h->Text = ScrollingText(f.panel, {0, 80}, {kPanelWidth - 100, 600}, s.PrivacyDialogueText);
    BindPress(TextButton(f.panel, "PrivacyPolicy", "PRIVACY POLICY", {0, -310}, {600, kMinTouch},
                         Palette::Blue, {0.5f, 0.5f}, 50),
              h, &ads::PrivacyPolicyHandler::PrivacyButtonPress);
    // Of the two buttons this is the one bound to Done; the policy button above runs a separate
    // method.
    BindPress(TextButton(f.panel, "AcceptPrivacy", "ACCEPT", {0, -460}, {600, 150}, Palette::Green),
              h, &ads::PrivacyPolicyHandler::Done);
    // It must be accepted: the back key cannot dismiss it (nor open anything behind it).
    f.root->AddComponent<ui::CloseOnBack>()->MustAnswer = true;
    // The rating prompts wait for it.
    f.root->AddComponent<ui::PromptView>();
    return f.root;
}

// Both notice builders keep the plain signature of one parent in, root out, because
// AddAdInitializer assigns them directly as the component's templates.
Object* BuildNoInternetDialogue(Object* parent) {
    return NoticeDialogue(parent, "NoInternetDialogue", "NO INTERNET",
                          "No internet connection. Connect to the internet and try again.");
}

Object* BuildNoVideoDialogue(Object* parent) {
    return NoticeDialogue(parent, "NoVideoDialogue", "NO VIDEO",
                          "No video available right now. Please try again in a little while.");
}

// Returns the node that holds the whole view: a child of the given parent, or a new canvas when
// the parent is null. The icon's sorting order applies in the second case only; a hosted view has
// no canvas of its own here.
Object* BuildIconAdView(Object* parent) {
    // On its own canvas over the scene, or inside the screen that hosts it.
    Object* root = parent ? &Node(parent, "IconAdView", {0, 0}, {1080, 1920})->object()
                          : &MakeCanvas("IconAdView", kIconAdSortingOrder)->object();
    // Centred at 420 and 210 wide, the icon reaches from 315 to 525, just inside the 540 that is
    // half of the 1080-wide layout.
    Object* view = &Node(root, "Icon", {420, -600}, {210, 210})->object();
    view->AddComponent<ads::IconAdPosition>();
    // The frame, the picture and its badge come up with the first picture.
    Object* frame = &Node(view, "Frame", {0, 0}, {210, 210})->object();
    // The back shows as a rim 12 wide around the 186-wide picture. It takes no presses, so the rim
    // is not part of the ad's button.
    Box(frame, "Back", {0, 0}, {210, 210}, Palette::Light, 36)->raycastTarget = false;
    // White with zero alpha, so no blank square is seen in the place of a picture that has not
    // arrived.
    Image* picture = Box(frame, "Picture", {0, 0}, {186, 186}, Color(1, 1, 1, 0), 28);
    Image* badge = Box(frame, "Badge", {-66, 78}, {64, 40}, Palette::Gold, 10);
    // The badge covers the picture's upper left corner, from -98 to -34 across and 58 to 98 up, so
    // it has to let presses through to the button on the picture.
    badge->raycastTarget = false;
    Label(&badge->object(), "Label", "AD", {0, 0}, {64, 40}, 28, Palette::Ink, true);
    auto* handler = view->AddComponent<ads::IconAdHandler>();
    handler->icon = picture;
    handler->Frame = frame;
    // The button sits on the picture itself, not on the frame, so the area that can be pressed is
    // the picture's.
    BindPress(picture->object().AddComponent<Button>(), handler,
              &ads::IconAdHandler::IconAdDidPressed);
    return root;
}

// Each hook is installed only while it is still empty. The settings are shared, so a later scene
// calling this keeps the hooks already there, and a hook set beforehand by other code is not
// overwritten.
ads::AdInitializer* AddAdInitializer() {
    auto& s = AdInitializer::Shared();
    if (!s.gameSettings) {
        // The settings are read when the hook is called, not now, so the framework gets the values
        // current at that time.
        s.gameSettings = [] {
            const auto& g = QELTGameplaySettings::Instance();
            return ads::StartupGameSettings{static_cast<int>(g.vSync), g.TargetFrameRate,
                                            g.TotalLevels};
        };
    }
    if (!s.credit) {
        // Either amount may be zero and is then skipped: 500 coins and 0 diamonds makes one
        // AddCoins call and leaves the diamonds alone.
        s.credit = [](int coins, int diamonds, const std::string& reason) {
            if (coins) meta::Progress::AddCoins(coins, reason);
            if (diamonds) meta::Progress::AddDiamonds(diamonds, reason);
        };
    }
    if (!s.setLevelCount)
        s.setLevelCount = [](int count) { meta::Progress::SetLevelCount(count, "ad start-up"); };
    if (!s.openDailyRewards) {
        // The result tells the caller whether a daily rewards handler existed to take the request;
        // without one nothing is opened.
        s.openDailyRewards = [] {
            auto* h = meta::DailyRewardsHandler::Instance.get();
            if (h) h->ShowDailyRewardScreenButtonPressed();
            return h != nullptr;
        };
    }
    if (!s.unlockAllLevels) {
        // The number of levels is looked up at the time of the unlock, so a count stored after
        // this hook was installed is still respected.
        s.unlockAllLevels = [] {
            meta::Progress::UnlockLevels(meta::keys::TotalLevels.Get(), "unlock all levels");
        };
    }
    // Created after the hooks, so they are already in place for whatever the component does once
    // it exists.
    auto* a = Object::Create("AdInitializer")->AddComponent<AdInitializer>();
    a->NoInternetAvailableDialogue = BuildNoInternetDialogue;
    a->NoAdAvailableDialogue = BuildNoVideoDialogue;
    a->IconAdGO = BuildIconAdView;
    return a;
}

// Builds no dialogue itself: each check receives the function that builds its dialogue, and the
// object made here just carries the three checks.
void AddStartupDialogues() {
    Object* o = Object::Create("StartupDialogues");
    o->AddComponent<ads::PrivacyPolicyCheck>()->PrivacyDialogue = BuildPrivacyDialogue;
    o->AddComponent<ads::InformationDialogueCheck>()->InformationDialogue =
        BuildInformationDialogue;
    o->AddComponent<ads::UpdateDialogueShowTest>()->UpdateDialogue = BuildUpdateDialogue;
}

}  // namespace jam::shell
