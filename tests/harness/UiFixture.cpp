#include "harness/UiFixture.h"

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace jam::test {

Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    Object* o = Object::Create(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    o->AddComponent<RectTransform>();
    return c;
}

RectTransform* MakeRect(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor) {
    Object* o = Object::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Image* MakeImage(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor) {
    return MakeRect(parent, name, pos, size, anchor)->object().AddComponent<Image>();
}

Button* MakeButton(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor) {
    return MakeImage(parent, name, pos, size, anchor)->object().AddComponent<Button>();
}

}  // namespace jam::test
