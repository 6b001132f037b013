#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace jam {

// A copy of the graphics on its object drawn behind them in effectColor, moved by
// effectDistance (canvas units, y up). As an outline it is drawn four times, at (±x, ±y).
// With useGraphicAlpha the copy's alpha is also multiplied by the graphic's.
class UiShadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
    virtual bool IsOutline() const { return false; }
};

class UiOutline : public UiShadow {
public:
    bool IsOutline() const override { return true; }
};

}  // namespace jam
