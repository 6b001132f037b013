#pragma once
#include <string>
#include <vector>

#include "platform/core/Picture.h"
#include "platform/math/Rect.h"

namespace jam {

class SoftwareScreen;

// What a screen must do on the phone it is shown on, in that screen's pixels and points.
struct LayoutRules {
    float minTargetDp = 48;  // every control's touch area, each way
    // A board piece that takes presses, each way. Boards pack their pieces on a fixed pitch
    // (nine goods across a phone 400 dp wide are 44 dp at most): a piece below minTargetDp is
    // noted, one below this fails. 24 dp is the least target size the web's accessibility
    // guidelines accept (24 CSS pixels, a dp on a phone).
    float minPieceDp = 24;
    float contrast = 4.5f;  // text against what is drawn behind it
    float largeContrast = 3.f;
    float largeTextPoints = 24;  // from this letter size (1/72 inch) on, largeContrast holds
    // Where banners show or may show (pixels, x and y the top-left corner): no control goes
    // under any of them, no text under one that shows.
    std::vector<Rect> bannerBands, bannersShown;
    // Touch targets drawn by something other than a canvas (a full-screen ad's close button).
    struct Target {
        std::string name;
        Rect box;
    };
    std::vector<Target> otherTargets;
    // A full-screen overlay takes every press: the screen's own controls are behind it.
    bool overlayUp = false;
};

struct LayoutFinding {
    enum class Kind {
        TextOutOfBox,     // drawn glyphs run past the text's own rect
        TextOffScreen,    // or past the screen
        TextUnderBanner,  // a banner that shows covers them
        TextOverControl,  // they run over a control they do not belong to
        Contrast,         // too little contrast with what is drawn behind them
        OutsideSafeArea,  // a control reaches into the notch or gesture bar, or off screen
        UnderBanner,      // a control reaches into a banner's band
        Covered,          // something else takes the taps on part of a control
        TooSmall,         // a control's touch area is below the minimum
        // Board pieces: colliders in the world that the pointer's ray reaches and whose object
        // takes a press or a dropped piece (Component::pointerRole).
        PieceOutsideSafeArea,  // reaches into the notch or gesture bar, or off screen
        PieceUnderBanner,      // reaches into a banner's band
        PieceUnderUi,          // drawn UI hides part of it
        PieceCovered,          // a control or another piece takes the taps on part of it
        PieceTooSmall,         // a piece that takes presses is below the minimum each way
    };
    Kind kind;
    std::string what;    // the object's path, or the text itself for texts of no object
    std::string detail;  // the measure that failed
    Rect box;            // where, in screen pixels (x, y the top-left corner)
};
const char* KindName(LayoutFinding::Kind k);

// What one look at a frame found.
struct LayoutLook {
    std::vector<LayoutFinding> findings;
    Picture picture;                          // the frame as drawn
    int texts = 0, controls = 0, pieces = 0;  // checked
    int behindModal = 0;  // texts, controls and pieces under a full-screen dialogue, not checked
    // Pieces that take presses and are smaller than minTargetDp but not than minPieceDp, and
    // the smallest of them ("Level11/Cars/Car_0: 21 x 52 dp").
    int smallPieces = 0;
    std::string smallestPiece;
};

// Draws the current engine's frame on `screen` (of the renderer's size) and checks it: the
// texts of every canvas and drawer (their glyphs inside their own rect, the screen and clear
// of shown banners and of other controls; their contrast with what is drawn behind them, from
// a second drawing without any text) and the interactive controls of every canvas (inside the
// safe area, clear of banner bands, not covered by anything else that takes taps, touch area
// at least the minimum each way), and the board pieces of the world the same way (inside the
// safe area, clear of banner bands, of drawn UI and of anything else that takes their taps;
// pieces that take presses at least the minimum each way). Texts, controls and pieces under a
// full-screen dialogue drawn over them are not the screen being looked at and are skipped.
// With `contrastOnly` only the contrast is checked (the same screen in another colour theme).
LayoutLook LookAtFrame(SoftwareScreen& screen, const LayoutRules& rules, bool contrastOnly = false);

// The contrast ratio of two colours (1 to 21), from their relative luminance.
float ContrastRatio(const uint8_t* a, const uint8_t* b);

// A small copy of a picture, `width` pixels wide, each pixel the mean of the ones it covers.
Picture Thumbnail(const Picture& full, int width);

// One picture per checked screen, in a grid with its name below it and each failure outlined
// in red (boxes in the full screen's pixels), its frame red too when anything failed.
struct SheetEntry {
    std::string name;
    Picture thumb;
    float scale = 1;  // thumbnail pixels per screen pixel
    std::vector<Rect> failures;
};
bool WriteContactSheet(const std::string& path, const std::string& title,
                       const std::vector<SheetEntry>& entries, const std::string& assetsDir,
                       int columns = 8);

}  // namespace jam
