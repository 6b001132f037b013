#pragma once
#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/math/Color.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace jam {

// Shows the chosen option's text; a click opens the list of options under it (above it when
// there is no room below) on top of its canvas. Picking an option, or a click anywhere outside
// the list, closes it. The list is built on opening: "Dropdown List" with children "Item 0",
// "Item 1", ..., each with a "Label", and a screen-wide "Blocker" behind it.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    CallbackList1<int> onValueChanged;

    float itemHeight = 0;  // canvas units; 0: the drop-down's own height
    float fontSize = 40;
    Color listColor = Color::Rgb(0xffffff);
    Color itemColor = Color::Rgb(0xffffff);
    Color selectedItemColor = Color::Rgb(0xd8e4ff);
    Color itemTextColor = Color::Rgb(0x202020);

    int value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Puts the chosen option's text on the caption (after options changed).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    Object* list() const { return list_.get(); }
    // The option clicked in the open list.
    void OnOptionPicked(int index);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    void Set(int index, bool notify);
    int value_ = 0;
    Ref<Object> list_;
    Ref<Object> blocker_;
};

}  // namespace jam
