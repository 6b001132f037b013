/*
 * Builds the exit and rating dialogues from one kind of box, with buttons bound to a handler
 * component that sits on the box itself. The two exit dialogues and the rating dialogue are
 * switched on as the last step, when everything is bound. The visit dialogue is returned without
 * that step, because MainMenuButtons finds it by name and decides when to show it.
 */
#include "shell/MenuDialogues.h"

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/BackHandlers.h"
#include "shell/MainMenu.h"
#include "shell/RatingSystem.h"
#include "shell/UiKit.h"
#include "ui/CloseOnBack.h"
#include "ui/Pause.h"
#include "ui/PromptView.h"

namespace jam::shell {

namespace {

using namespace UiKit;

// The y value is measured from the middle of the box. Callers place buttons 160 apart (-90, -250,
// -410), which leaves a gap of 20 between buttons 140 high.
Button* DialogueButton(Object* parent, const std::string& name, const std::string& caption, float y,
                       Color colour) {
    return TextButton(parent, name, caption, {0, y}, {640, 140}, colour, {0.5f, 0.5f}, 56);
}

Object* Message(Object* box, const std::string& text, float y) {
    Text* t = Label(box, "Message", text, {0, y}, {780, 200}, 50, Palette::Ink);
    // The box is 780 wide whatever the text, so longer messages need to break into lines.
    t->wrap = true;
    return &t->object();
}

}  // namespace

Object* MainMenuExitDialogue(Object* parent) {
    Object* d = Dialogue(parent, "ExitDialogue", "Quit game?", Palette::Orange, 760);
    Message(d, "Your progress is saved. See you soon!", 110);
    auto* h = d->AddComponent<ExitButtonMainMenuHandler>();
    Bind(DialogueButton(d, "ExitYes", "QUIT", -90, Palette::Red), h,
         &ExitButtonMainMenuHandler::ExitGameplayYesPressed);
    Bind(DialogueButton(d, "ExitNo", "STAY", -250, Palette::Green), h,
         &ExitButtonMainMenuHandler::ExitGameplayNoPressed);
    d->SetActive(true);
    return d;
}

Object* GameplayExitDialogue(Object* parent) {
    Object* d = Dialogue(parent, "ExitDialogue", "Back to the menu?", Palette::Orange, 760);
    Message(d, "A level left unfinished starts over next time.", 110);
    // Only the gameplay version of the exit dialogue pauses, as a level is running beneath it.
    d->AddComponent<ui::PausingView>();
    auto* h = d->AddComponent<ExitButtonGameplayHandler>();
    Bind(DialogueButton(d, "ExitYes", "MENU", -90, Palette::Red), h,
         &ExitButtonGameplayHandler::ExitGameplayYesPressed);
    Bind(DialogueButton(d, "ExitNo", "KEEP PLAYING", -250, Palette::Green), h,
         &ExitButtonGameplayHandler::ExitGameplayNoPressed);
    d->SetActive(true);
    return d;
}

// Returns the root and not the dialogue: the given parent or, when that is null, the canvas made
// here, so the caller gets hold of everything that was created.
Object* RatingDialogue(Object* parent) {
    // Above the screens of any scene, below its black cover.
    Object* root = parent ? parent : &MakeCanvas("RatingDialogueCanvas", 90)->object();
    Object* d = Dialogue(root, "RatingDialogue", "Enjoying Jamboree?", Palette::Blue, 1000);
    Message(d, "Tap a star to rate us on the store. It only takes a moment.", 250);
    auto* h = d->AddComponent<RatingDialogueHandler>();
    // The stars are the rate button too: any of them opens the store page, where the rating
    // is given.
    for (int i = 0; i < 5; ++i) {
        // Five stars 150 apart, centred on the box: x runs from -300 for the first to 300 for the
        // fifth.
        Image* star = Circle(d, "Star" + std::to_string(i + 1), {-300 + 150.f * i, 90}, kMinTouch,
                             Palette::Gold);
        Label(&star->object(), "Glyph", "\u2605", {0, 0}, {kMinTouch, kMinTouch}, 84, Palette::Ink,
              true);
        auto* b = star->object().AddComponent<Button>();
        AddClickSound(&star->object());
        Bind(b, h, &RatingDialogueHandler::RateButtonPressed);
    }
    // The three answers go to separate methods of the handler, since rating, being reminded later
    // and declining are different outcomes.
    Bind(DialogueButton(d, "Rate", "RATE NOW", -90, Palette::Green), h,
         &RatingDialogueHandler::RateButtonPressed);
    Bind(DialogueButton(d, "RemindMeLater", "LATER", -250, Palette::Blue), h,
         &RatingDialogueHandler::RemindMeLatterButtonPressed);
    Bind(DialogueButton(d, "NotNow", "NOT NOW", -410, Palette::Grey), h,
         &RatingDialogueHandler::NotNowButtonPressed);
    d->AddComponent<ui::PausingView>();
    d->AddComponent<ui::PromptView>();
    Ref<RatingDialogueHandler> ref(h);
    // The back key ends the dialogue through DoneRating, not through one of the three answers. The
    // Ref guards against a handler that is already gone.
    d->AddComponent<ui::CloseOnBack>()->OnBack = [ref] {
        if (ref) ref->DoneRating();
    };
    d->SetActive(true);
    return root;
}

Object* RateUsVisitDialogue(Object* canvas) {
    // MainMenuButtons::Start looks for exactly this object name, so a rename here must be made
    // there too.
    Object* d = Dialogue(canvas, "RateUsDialogue", "Having fun?", Palette::Blue, 820);
    Message(d, "Tell other players on the store: tap Rate.", 130);
    d->AddComponent<ui::CloseOnBack>();
    d->AddComponent<ui::PromptView>();
    // No buttons are added here; the box is returned so that the caller can add and bind them.
    return d;
}

}  // namespace jam::shell
