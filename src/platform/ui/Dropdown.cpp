/*
 * Keeps a chosen index into the options and builds the clickable list when it is opened. Show puts
 * a blocker and a list of rows directly under the canvas object. A click on a row goes through
 * OnOptionPicked to Set, which stores the value, updates the caption and then notifies; a click on
 * the blocker goes to Hide. The list_ reference doubles as the open state.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace jam {

namespace {

// The click target of one row. Its index is the position when the list was built; Set clamps it
// should options have shrunk since.
class DropdownOption : public Component, public UiPointerHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;
    void OnPointerClick(const PointerEvent&) override {
        if (Dropdown* d = owner.get()) d->OnOptionPicked(index);
    }
};

class DropdownBlocker : public Component, public UiPointerHandler {
public:
    Ref<Dropdown> owner;
    void OnPointerClick(const PointerEvent&) override {
        if (Dropdown* d = owner.get()) d->Hide();
    }
};

}  // namespace

// Value and caption change before listeners run, so a listener reads the new state. With 3
// options, index 7 becomes 2 and -1 becomes 0. Setting the current value again notifies nobody.
void Dropdown::Set(int index, bool notify) {
    int n = static_cast<int>(options.size());
    index = n == 0 ? 0 : std::clamp(index, 0, n - 1);
    bool changed = index != value_;
    value_ = index;
    RefreshShownValue();
    if (notify && changed) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t});
    RefreshShownValue();
}

// Resets the value without invoking onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    int n = static_cast<int>(options.size());
    // options is public and can be shortened directly, leaving value_ past the end; the caption is
    // then blank.
    captionText->text = value_ >= 0 && value_ < n ? options[value_].text : std::string();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the canvas rather than this object, so it has to be removed explicitly.
    if (!Engine::Current().shuttingDown()) Hide();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!TakeClick()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnOptionPicked(int index) {
    // Listeners run while the list is still open.
    SetValue(index);
    Hide();
}

void Dropdown::Show() {
    if (IsExpanded()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) {
        Log::Warning("Dropdown '" + object().name + "' has no canvas to open its list on");
        return;
    }
    // The drop-down's box in canvas units, wherever its parents put and turn it.
    UiNode node = rt->Node();
    Rect screen = node.ScreenBounds(node.rect);
    Vec2 topLeft = canvas->ScreenToCanvas({screen.x, screen.y});
    Vec2 bottomRight = canvas->ScreenToCanvas({screen.x + screen.w, screen.y + screen.h});
    float width = bottomRight.x - topLeft.x;
    float rowH = itemHeight > 0 ? itemHeight : node.rect.h;
    float listH = rowH * static_cast<float>(options.size());
    // Opens upward only when the list fails to fit below and does fit above. With the box from y
    // 300 to 380 and a list 400 high, 300 - 400 is negative and 780 is within a 1920 canvas, so it
    // opens above.
    bool below = bottomRight.y - listH >= 0 || topLeft.y + listH > canvas->size().y;

    Engine& engine = Engine::Current();
    engine.BeginBuild();
    Object* root = &canvas->object();
    // Created before the list, so the list draws over it and is hit first.
    Object* blocker = Object::Create("Blocker", root);
    blocker->AddComponent<RectTransform>()->Stretch();
    // Image::Raycast ignores colour, so an unseen image still catches presses.
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->AddComponent<DropdownBlocker>()->owner = this;

    Object* list = Object::Create("Dropdown List", root);
    auto* lrt = list->AddComponent<RectTransform>();
    lrt->anchorMin = lrt->anchorMax = {0, 0};
    lrt->pivot = below ? Vec2{0, 1} : Vec2{0, 0};
    lrt->anchoredPosition = below ? Vec2{topLeft.x, bottomRight.y} : Vec2{topLeft.x, topLeft.y};
    lrt->sizeDelta = {width, listH};
    list->AddComponent<Image>()->color = listColor;
    for (size_t i = 0; i < options.size(); ++i) {
        Object* item = Object::Create("Item " + std::to_string(i), list);
        auto* irt = item->AddComponent<RectTransform>();
        irt->anchorMin = {0, 1};
        irt->anchorMax = {1, 1};
        irt->pivot = {0.5f, 1};
        // Rows hang from the list's top edge: at height 80, row 2 sits at -160.
        irt->anchoredPosition = {0, -rowH * static_cast<float>(i)};
        irt->sizeDelta = {0, rowH};
        item->AddComponent<Image>()->color =
            static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
        auto* opt = item->AddComponent<DropdownOption>();
        opt->owner = this;
        opt->index = static_cast<int>(i);
        Object* label = Object::Create("Label", item);
        label->AddComponent<RectTransform>()->Stretch();
        auto* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->fontSize = fontSize;
        text->color = itemTextColor;
        text->raycastTarget = false;
    }
    engine.EndBuild();
    blocker_ = blocker;
    list_ = list;
}

void Dropdown::Hide() {
    if (Object* l = list_.get()) Object::Destroy(l);
    if (Object* b = blocker_.get()) Object::Destroy(b);
    // Dropping the references makes IsExpanded false at once and a second Hide harmless.
    list_.reset();
    blocker_.reset();
}

}  // namespace jam
