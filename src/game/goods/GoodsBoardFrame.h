#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/ui/RectTransform.h"

namespace jam::game::goods {

// Frames a goods board that brings no camera of its own: the whole board (the road with its
// vehicles, the waiting area and the shelves) as large as fits the band between the level's bar
// at the top and the board's counters at the bottom, and centred in it, on a screen of any
// shape. It frames again whenever the screen or either edge of the band moves.
class GoodsBoardFrame : public jam::Component {
public:
    // The board on the ground: z of its top and bottom edges (screen up is +z), and its width,
    // centred on x = 0.
    float top = 0, bottom = 0, width = 0;
    // The counters (wanted good, combo, level coins): the band ends above them.
    jam::Ref<jam::RectTransform> counters;
    // Air between the band and the bar above it, and the counters below, in canvas units.
    float marginUnderBar = 38, marginOverCounters = 20;

    void Start() override { Frame(); }
    void LateUpdate() override { Frame(); }
    // The band the board is framed in, in screen pixels (y from the top).
    jam::Rect Band() const;

private:
    void Frame();
    jam::Rect framed_{};
    int width_ = 0, height_ = 0;
};

}  // namespace jam::game::goods
