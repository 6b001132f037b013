#pragma once

namespace jam {
class Object;
}

namespace jam::shell {

// The dialogues of the menus and the back key, as templates: each builds its dialogue under the
// given parent (a canvas; the rating dialogue makes its own canvas when given none), shown.
Object* MainMenuExitDialogue(Object* parent);
Object* GameplayExitDialogue(Object* parent);
Object* RatingDialogue(Object* parent);
// The main menu's visit prompt ("RateUsDialogue"), built hidden; its buttons call the menu's.
Object* RateUsVisitDialogue(Object* canvas);

}  // namespace jam::shell
