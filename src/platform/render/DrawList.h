#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Picture.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace jam {

// One thing to draw, in screen pixels (origin top-left, y down). Commands are drawn in order.
struct DrawCmd {
    enum class Kind { Rect, Ellipse, Line, Image, Text };
    Kind kind = Kind::Rect;
    Vec2 center;         // Rect, Ellipse, Image, Text: centre of the box
    Vec2 size;           // width and height of the box
    float rotation = 0;  // degrees, clockwise on screen, about the centre
    Color color = Color::White();
    float cornerRadius = 0;            // Rect
    float thickness = 0;               // Rect/Ellipse outline width (0: filled); Line width
    Vec2 from, to;                     // Line
    std::shared_ptr<Picture> picture;  // Image (tinted by color)
    float fillAmount = 1;              // Image: share shown, left to right
    bool flipX = false;                // Image: mirrored left to right (before rotation)
    std::string text;                  // Text: UTF-8
    float fontSize = 32;               // Text: pixel height
    int align = 1;                     // Text: 0 left, 1 centre, 2 right (vertically centred)
    bool bold = false;
    bool wrap = false;
    bool top = false;  // Text: lines start at the top of the box instead of centred
    // Text: the letters shrink (never grow) until the text fits its box, one line no wider and
    // no taller than it, wrapped lines no taller; not below minFontSize pixels.
    bool fit = false;
    float minFontSize = 1;
    bool clipped = false;  // clip to clip rect (scroll views)
    Rect clip;             // screen pixels, x, y top-left
    // What added the command (a canvas's graphic; null for other drawers), for tools that look
    // at a frame while it is current. Never kept past the frame.
    const void* source = nullptr;

    // A gradient: each corner's colour multiplies `color` there, blended across the box
    // (top-left, top-right, bottom-right, bottom-left, in box space before the rotation).
    bool gradient = false;
    Color corners[4];
    // A band of light: the command then draws only the band, added over what it shows (the
    // picture's or text's own pixels, or the shape), in `color`. The band runs across the box
    // perpendicular to shineAngle (degrees in box space, y down) with its centre at shineAt
    // (0..1 of the box along that direction); shineWidth is its width as a share of the box and
    // shineSoftness how much of it fades towards its edges (0 hard, 1 from the centre).
    bool shine = false;
    float shineAt = 0.5f;
    float shineWidth = 0.2f;
    float shineSoftness = 1;
    float shineAngle = 0;

    // Brightness of the band at a box point (u, v from the top-left, 0..1): 0 outside it.
    float ShineAt(float u, float v) const;
    // The colour drawn at a box point: color with the gradient and the band applied.
    Color ShadeAt(float u, float v) const;
};

struct DrawList {
    int width = 1080, height = 1920;
    Color clearColor = Color::Rgb(0x1b2838);
    std::vector<DrawCmd> cmds;
    void Clear() { cmds.clear(); }
    DrawCmd& Add(DrawCmd c) {
        cmds.push_back(std::move(c));
        return cmds.back();
    }
};

}  // namespace jam
