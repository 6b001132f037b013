#include "ui/ScrollThumb.h"

#include <algorithm>

namespace jam::ui {

Rect ScrollThumb::ThumbIn(const Rect& track) const {
    const ScrollRect* scroll = Scroll.get();
    const RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    const RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!view || !content) return {track.x, track.y, track.w, 0};
    const float viewH = view->rect().h, contentH = content->rect().h;
    // Half a unit of slack: a text that just fits has nothing to scroll.
    if (contentH <= viewH + 0.5f || viewH <= 0 || track.h <= 0)
        return {track.x, track.y, track.w, 0};
    const float length = std::min(track.h, std::max(MinLength, track.h * viewH / contentH));
    // 1 while the top is shown; pulled past an edge, the thumb stays at that end.
    const float shown = std::clamp(scroll->verticalNormalizedPosition(), 0.f, 1.f);
    return {track.x, track.y + shown * (track.h - length), track.w, length};
}

void ScrollThumb::Emit(DrawList& list, const UiNode& node) const {
    const Rect thumb = ThumbIn(node.rect);
    const Color c = DrawColor(node);
    if (thumb.h <= 0 || c.a <= 0) return;
    DrawCmd cmd = node.Box(thumb);
    cmd.kind = DrawCmd::Kind::Rect;
    cmd.color = c;
    cmd.cornerRadius = cornerRadius * node.m.Scale().y * node.scale;
    list.Add(std::move(cmd));
}

}  // namespace jam::ui
