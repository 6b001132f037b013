#include "ui/CloseOnBack.h"

#include <algorithm>
#include <limits>

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "ui/UIViewAnimationEvents.h"

namespace jam::ui {

namespace {

std::vector<Ref<CloseOnBack>>& OpenClosers() {
    auto& open = Engine::Current().Service<BackStack>().open;
    open.erase(std::remove_if(open.begin(), open.end(), [](const auto& r) { return !r; }),
               open.end());
    return open;
}

// The sorting order of the canvas a view is drawn with (the outermost one above it): of two
// open views, the one on the canvas drawn later is on top, whichever opened first.
int DrawnLayer(const CloseOnBack& view) {
    const Canvas* root = nullptr;
    for (const Object* o = &view.gameObject(); o; o = o->parent())
        if (const auto* c = o->GetComponent<Canvas>()) root = c;
    return root ? root->sortingOrder : std::numeric_limits<int>::min();
}

// The view the player sees on top: on the highest canvas, and of those the last opened.
std::vector<Ref<CloseOnBack>>::iterator Topmost(std::vector<Ref<CloseOnBack>>& open) {
    auto top = open.end();
    int topLayer = 0;
    for (auto it = open.begin(); it != open.end(); ++it) {
        const int layer = DrawnLayer(**it);
        if (top == open.end() || layer >= topLayer) {
            top = it;
            topLayer = layer;
        }
    }
    return top;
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
    auto it = Topmost(open);
    if ((*it)->MustAnswer) return true;
    Ref<CloseOnBack> top = *it;
    // Off the stack at once: a second press while the view animates away goes to the next one.
    open.erase(it);
    top->Close();
    return true;
}

bool CloseOnBack::AnyOpen() {
    return !OpenClosers().empty();
}

void CloseOnBack::Close() {
    // OnBack replaces the hiding below, so it has to hide the view itself if that is wanted.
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
