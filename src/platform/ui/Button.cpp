/*
 * Turns a click accepted by TakeClick into one onClick call.
 */
#include "platform/ui/Button.h"

namespace jam {

void Button::OnPointerClick(const PointerEvent&) {
    if (TakeClick()) onClick.Invoke();
}

}  // namespace jam
