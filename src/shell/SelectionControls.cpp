/*
 * Index-driven controls for menus: tabs, a wrapping value picker and a scroll view that centres on
 * an item. Each works on lists filled in from outside and checks the index against them before
 * touching anything. The picker wraps a bad index, while the tabs and the scroll focus log it and
 * leave the display alone.
 */
#include "shell/SelectionControls.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace jam::shell {

void FocusScrollOn(ScrollRect& scroll, const RectTransform& item) {
    RectTransform* view = scroll.viewRect();
    RectTransform* content = scroll.content.get();
    if (!view || !content) return;
    // Screen pixels, y down: how far the item's centre lies from the content's top-left corner.
    const Rect vr = view->GetScreenRect(), cr = content->GetScreenRect();
    const Vec2 c = content->ScreenCenter(), i = item.ScreenCenter();
    Vec2 p = scroll.normalizedPosition();
    // Content no taller than the view has nothing to scroll; skipping it also avoids a zero
    // divisor and a clamp with reversed bounds. Example: content 1000 high, view 400, item centre
    // 700 below the content's top gives top = 500 of a possible 600, so p.y is about 0.17, where 1
    // is the top.
    if (scroll.vertical && cr.h > vr.h) {
        float top = std::clamp(i.y - (c.y - cr.h / 2) - vr.h / 2, 0.f, cr.h - vr.h);
        p.y = 1 - top / (cr.h - vr.h);
    }
    if (scroll.horizontal && cr.w > vr.w) {
        float left = std::clamp(i.x - (c.x - cr.w / 2) - vr.w / 2, 0.f, cr.w - vr.w);
        p.x = left / (cr.w - vr.w);
    }
    scroll.SetNormalizedPosition(p);
}

namespace {

void Show(std::vector<Ref<Object>>& list, bool active) {
    for (auto& o : list)
        if (o) o->SetActive(active);
}

}  // namespace

void ScreenSelector::Awake() {
    SelectScreenWithScreenID(defaultSelectedScreen);
}

void ScreenSelector::SelectScreenWithScreenID(int ind) {
    if (ind < 0 || ind >= static_cast<int>(Screens.size())) {
        Log::Warning("ScreenSelector: no screen " + std::to_string(ind) + " of " +
                     std::to_string(Screens.size()));
        return;
    }
    // Everything is reset first, so the result does not depend on which tab was open before. The
    // button lists may be shorter than Screens, hence their own bounds checks below.
    Show(Screens, false);
    Show(ButtonsSelected, false);
    Show(ButtonsNotSelected, true);
    const auto i = static_cast<size_t>(ind);
    if (Screens[i]) Screens[i]->SetActive(true);
    if (i < ButtonsSelected.size() && ButtonsSelected[i]) ButtonsSelected[i]->SetActive(true);
    if (i < ButtonsNotSelected.size() && ButtonsNotSelected[i])
        ButtonsNotSelected[i]->SetActive(false);
}

void SelectionControl::SelectAtIndex(int id) {
    const int n = static_cast<int>(Options.size());
    if (n == 0) {
        Log::Warning("SelectionControl: no options to select from");
        return;
    }
    // With three options, Next from 2 asks for 3 and lands on 0, and Back from 0 asks for -1 and
    // lands on 2. OnValueChanged is not raised here, only by the two arrow handlers, after
    // SelectedID is updated.
    if (id >= n) id = 0;
    if (id < 0) id = n - 1;
    SelectedID = id;
    if (auto* d = Display.get()) d->text = Options[static_cast<size_t>(id)];
}

void SelectionControl::NextPressed() {
    if (Options.empty()) {
        Log::Warning("SelectionControl: no options to select from");
        return;
    }
    SelectAtIndex(SelectedID + 1);
    OnValueChanged.Invoke();
}

void SelectionControl::BackPressed() {
    if (Options.empty()) {
        Log::Warning("SelectionControl: no options to select from");
        return;
    }
    SelectAtIndex(SelectedID - 1);
    OnValueChanged.Invoke();
}

void ScrollFocusManager::FocusOnItemWithIndex(int ind) {
    if (ind < 0 || ind >= static_cast<int>(focusPoints.size())) {
        Log::Warning("ScrollFocusManager: no focus point " + std::to_string(ind) + " of " +
                     std::to_string(focusPoints.size()));
        return;
    }
    auto* s = scroll.get();
    auto* item = focusPoints[static_cast<size_t>(ind)].get();
    if (!s || !item) {
        Log::Warning("ScrollFocusManager: no scroll view or focus point to focus on");
        return;
    }
    FocusScrollOn(*s, *item);
}

}  // namespace jam::shell
