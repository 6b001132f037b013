/*
 * Builds the small widgets of the economy's dialogues and controls when they are seen. Two private
 * components react to their object being enabled or disabled: one hides it again after a wait, the
 * other passes the change on to a second object. Callers therefore just switch an object on or off
 * and the callbacks do the rest. A button's shadow is looked up among its siblings by the button's
 * name plus " Shadow", so renaming either one breaks the pair.
 */
#include "shell/EconomyUi.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/UiKit.h"

namespace jam::shell::EconomyUi {

namespace {

// Hides its object a while after it was shown; showing again restarts the wait.
class AutoHide : public Component {
public:
    float seconds = 2;
    void OnEnable() override {
        // A hide left over from an earlier showing would otherwise cut the new wait short.
        CancelInvoke();
        // The object may be gone when the wait ends, so the callback holds a Ref and tests it.
        Ref<Object> self(&object());
        InvokeRealtime(seconds, [self] {
            if (self) self->SetActive(false);
        });
    }
};

// Shows and hides another object with its own.
class ActiveWith : public Component {
public:
    Ref<Object> other;
    void OnEnable() override {
        if (auto* o = other.get()) o->SetActive(true);
    }
    void OnDisable() override {
        if (auto* o = other.get()) o->SetActive(false);
    }
};

}  // namespace

void SetShown(Button* b, bool on) {
    if (!b) return;
    Object& face = b->object();
    if (Object* parent = face.parent())
        if (Object* shadow = parent->FindChild(face.name + " Shadow")) shadow->SetActive(on);
    face.SetActive(on);
}

void ShowWith(Object* follower, Object* leader) {
    // Each call adds another ActiveWith, so one leader can carry several followers.
    if (follower && leader) leader->AddComponent<ActiveWith>()->other = follower;
}

void ShadowFollows(Button* b) {
    Object& face = b->object();
    Object* parent = face.parent();
    // With no parent or no shadow the follower is null and ShowWith does nothing; b itself must
    // not be null.
    ShowWith(parent ? parent->FindChild(face.name + " Shadow") : nullptr, &face);
}

Image* Picture(Object* parent, const std::string& name, const std::string& picture, Vec2 pos,
               float size) {
    auto* img = UiKit::Node(parent, name, pos, {size, size})->object().AddComponent<Image>();
    img->pictureName = picture;
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

Button* WideButton(Object* parent, const std::string& name, const std::string& caption, float y,
                   Color colour, float width) {
    return UiKit::TextButton(parent, name, caption, {0, y}, {width, 140}, colour, {0.5f, 0.5f}, 54);
}

void CaptionBetween(Button* b, float x0, float x1) {
    Object* label = b->object().FindChild("Label");
    auto* rt = label ? label->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    // For x0 = -100 and x1 = 300 the label is centred at 100 and is 400 wide.
    rt->anchoredPosition.x = (x0 + x1) / 2;
    rt->sizeDelta.x = x1 - x0;
}

void OnClick(Button* b, std::function<void()> fn) {
    b->onClick.Add(std::move(fn));
}

void Flash(Text* label, const std::string& text) {
    if (!label) return;
    label->text = text;
    Object& o = label->object();
    if (!o.GetComponent<AutoHide>()) o.AddComponent<AutoHide>();
    // Switching off first makes OnEnable run even if the label is already showing, which restarts
    // the wait.
    o.SetActive(false);
    o.SetActive(true);
}

}  // namespace jam::shell::EconomyUi
