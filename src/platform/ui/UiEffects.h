#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace jam {

// A blurred shadow of the graphics on its object. Outside (the default) it is drawn behind them,
// moved offsetDistance towards offsetAngle (degrees clockwise from the right on screen, so 90
// falls straight down) and blurred over `size` canvas units, its first `spread` share solid.
// Inset, it darkens the inside of a plain shape along the edges the offset points away from; on
// pictures and texts an inset shadow is not drawn.
class UiSoftShadow : public Component {
public:
    bool inset = false;
    float size = 32;
    float spread = 0;  // 0..1
    float offsetAngle = 90;
    float offsetDistance = 8;
    Color color{0, 0, 0, 0.3f};
    bool useCasterAlpha = true;      // the shadow's alpha also follows the graphic's
    bool ignoreCasterColor = false;  // else the shadow's colour is multiplied by the graphic's
    int blendMode = 0;               // kept; the shadow is always blended normally
    int bleedMode = 0;               // kept

    // The offset in canvas units, y up.
    Vec2 Offset() const;
};

// Colours the graphics on its object across their box, multiplied into their own colour:
// Horizontal from color1 at the left to color2 at the right, Vertical from color1 at the top to
// color2 at the bottom, Angle from color1 to color2 along `rotation` degrees (clockwise from the
// right), Diagonal with color1..color4 at the top-left, top-right, bottom-left and bottom-right
// corners. offset (-1..1) moves where the two colours meet.
class UiGradient : public Component {
public:
    enum class Direction { Horizontal, Vertical, Angle, Diagonal };
    Direction direction = Direction::Horizontal;
    Color color1 = Color::White(), color2 = Color::White(), color3 = Color::White(),
          color4 = Color::White();
    float rotation = 0;
    float offset = 0;
    Vec2 offset2{0, 0};             // kept
    int gradientStyle = 0;          // kept
    int colorSpace = -1;            // kept
    bool ignoreAspectRatio = true;  // kept

    // The colours at the box's top-left, top-right, bottom-right and bottom-left corners.
    void Corners(Color out[4]) const;
};

// A band of light that sweeps across the graphics on its object. While playing it crosses in
// `duration` seconds, then waits `loopDelay` before the next pass (once without loop); stopped,
// it rests at effectFactor (0..1 across). The band runs perpendicular to `rotation` (degrees,
// clockwise from the right), `width` of the box wide, softened towards its edges by `softness`,
// and adds `brightness` of white.
class UiShiny : public Component {
public:
    float effectFactor = 0.5f;
    float width = 0.192f;
    float rotation = 135;
    float softness = 1;
    float brightness = 0.85f;
    float gloss = 0.25f;  // kept
    int effectArea = 0;   // kept
    bool play = true;
    bool loop = true;
    float duration = 2;
    float loopDelay = 1;
    int updateMode = 0;  // 0 game time, 1 real time

    // Where the band's centre is (0..1 across, with room to enter and leave fully), or a value
    // below 0 when no band shows (between passes).
    float BandAt(double seconds) const;
    void Start() override;
    double startedAt() const { return startedAt_; }

private:
    double startedAt_ = 0;
};

}  // namespace jam
