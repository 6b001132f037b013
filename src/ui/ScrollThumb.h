#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"

namespace jam::ui {

// A thin bar along a vertical scroll view's edge that tells the player there is more to read:
// drawn only while the content is taller than the view, as long as the share of it in view and
// placed at the scroll position (at the top while the top is shown). Its own rect is the track.
// It is placed as it is drawn, so it follows the content on the very frame the content moves,
// and it takes no presses: a drag over it scrolls the view as anywhere else.
class ScrollThumb : public Graphic {
public:
    Ref<ScrollRect> Scroll;
    float MinLength = 60;  // canvas units, however long the content
    float cornerRadius = 7;

    ScrollThumb() { raycastTarget = false; }

    // The thumb inside the track (layout units); none (h 0) while all the content is in view.
    Rect ThumbIn(const Rect& track) const;

    void Emit(DrawList& list, const UiNode& node) const override;
    bool Raycast(Vec2, const UiNode&) const override { return false; }
};

}  // namespace jam::ui
