#pragma once
#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class Object;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace jam

namespace jam::shell {

// Scrolls `scroll` so that `item` (inside its content) sits in the middle of the view, as far
// as the content allows.
void FocusScrollOn(ScrollRect& scroll, const RectTransform& item);

// Tabs: one screen and one selected-looking button shown, the other buttons unselected.
class ScreenSelector : public Component {
public:
    std::vector<Ref<Object>> Screens, ButtonsSelected, ButtonsNotSelected;
    int defaultSelectedScreen = 0;

    // An index outside the screens is ignored with a warning; nothing changes.
    void SelectScreenWithScreenID(int ind);
    void Awake() override;
};

// A value picker with back and next arrows that wrap around.
class SelectionControl : public Component {
public:
    int SelectedID = 0;
    Ref<Text> Display;
    std::vector<std::string> Options;
    CallbackList OnValueChanged;

    // At or past the end selects 0, negative selects the last; an empty list selects nothing.
    void SelectAtIndex(int id);
    void NextPressed();
    void BackPressed();
};

// Scrolls a view to one of its focus points.
class ScrollFocusManager : public Component {
public:
    Ref<ScrollRect> scroll;
    std::vector<Ref<RectTransform>> focusPoints;

    // An index outside the focus points is ignored with a warning.
    void FocusOnItemWithIndex(int ind);
};

}  // namespace jam::shell
