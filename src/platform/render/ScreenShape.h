#pragma once

namespace jam {

// The bands at the top and bottom of a screen that the system keeps for itself (a notch or a
// camera hole with the status bar, the gesture bar), in pixels from each edge.
struct ScreenInsets {
    int top = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

// The insets of a typical phone of this shape: a portrait screen of 2:1 or taller has a notch
// (12 % of its width on top) and a gesture bar (9 % below), as today's tall phones have;
// shorter phones and tablets have none.
ScreenInsets TypicalInsets(int width, int height);

// The diagonal assumed for a screen of this shape: 10.9 inches for a tablet's proportions
// (shorter than 1.7:1 portrait), else 6.1 inches, a common phone.
float TypicalDiagonalInches(int width, int height);

// Pixels per density-independent point (a 160th of an inch) on a screen of that many pixels
// and inches across its diagonal.
float PixelsPerDp(int width, int height, float diagonalInches);

}  // namespace jam
