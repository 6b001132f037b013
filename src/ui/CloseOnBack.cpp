#include "ui/CloseOnBack.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "ui/UIViewAnimationEvents.h"

namespace jam::ui {

namespace {

std::vector<Ref<CloseOnBack>>& OpenClosers() {
    auto& open = Engine::Current().Service<BackStack>().open;
    open.erase(std::remove_if(open.begin(), open.end(), [](const auto& r) { return !r; }),
               open.end());
    return open;
}

}  // namespace

void CloseOnBack::OnEnable() {
    auto& open = OpenClosers();
    if (std::none_of(open.begin(), open.end(), [this](const auto& r) { return r.get() == this; }))
        open.emplace_back(this);
}

void CloseOnBack::OnDisable() {
    auto& open = OpenClosers();
    open.erase(
        std::remove_if(open.begin(), open.end(), [this](const auto& r) { return r.get() == this; }),
        open.end());
}

bool CloseOnBack::CloseTopmost() {
    auto& open = OpenClosers();
    if (open.empty()) return false;
    if (open.back()->MustAnswer) return true;
    Ref<CloseOnBack> top = open.back();
    // Off the stack at once: a second press while the view animates away goes to the next one.
    open.pop_back();
    top->Close();
    return true;
}

bool CloseOnBack::AnyOpen() {
    return !OpenClosers().empty();
}

void CloseOnBack::Close() {
    if (OnBack) {
        auto action = OnBack;  // the action may destroy this component
        action();
        return;
    }
    auto* view = gameObject().GetComponent<UIViewAnimationEvents>();
    if (view && view->Shown)
        view->Hide();
    else
        gameObject().SetActive(false);
}

}  // namespace jam::ui
