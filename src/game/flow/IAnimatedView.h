#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

// A view the level flow shows and hides with an animation: the black cover and the help
// screens. OnHidden runs when the hide animation has finished (a help screen then starts play).
class IAnimatedView : public jam::Component {
public:
    jam::CallbackList OnShown;
    jam::CallbackList OnHidden;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
