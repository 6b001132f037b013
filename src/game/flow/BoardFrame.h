#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/ui/RectTransform.h"

namespace jam::game::flow {

// The bands every screen keeps clear for a banner at its top and bottom, in points: the
// banner's 50 and a little air.
inline constexpr float kBannerBandDp = 54;

// Frames a level's board on a screen of any shape: the board's extent on the ground, as large
// as fits the band between the level's bar at the top and, at the bottom, the board's own
// counters when it has some, else the bottom banner's band; centred in that band and across
// the screen. It frames again whenever the screen or either edge of the band moves. A board
// kind adds it, with its extent, to a level whose file brings no camera of its own.
class BoardFrame : public jam::Component {
public:
    // The board on the ground: x of its left and right edges, z of its bottom and top ones
    // (screen up is +z).
    float left = 0, right = 0, bottom = 0, top = 0;
    // The share of the screen's width the board may take.
    float widthShare = 1;
    // The board's counters at the bottom of the screen, if any: the band ends above them.
    jam::Ref<jam::RectTransform> counters;
    // Air between the band and the bar above it, and what ends it below, in canvas units.
    float marginUnderBar = 38, marginOverBottom = 20;

    void Start() override { Frame(); }
    void LateUpdate() override { Frame(); }
    // The band the board is framed in, in screen pixels (y from the top).
    jam::Rect Band() const;

private:
    void Frame();
    jam::Rect framed_{};
    int width_ = 0, height_ = 0;
};

}  // namespace jam::game::flow
