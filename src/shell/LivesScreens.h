#pragma once
#include "platform/math/Vec.h"

namespace jam {
class Object;
}

namespace jam::meta {
class LivesDialoguesDisplayManager;
}

// The lives screens of any scene: the header bar (hearts, count, time to the next life) and
// the refill and full dialogues with their buy and video buttons.
namespace jam::shell::LivesScreens {

// The lives manager and both dialogues on the canvas (hidden until asked for).
meta::LivesDialoguesDisplayManager* Dialogues(Object* canvas);
// The lives bar at pos; a tap opens the lives dialogue of the scene.
Object* Bar(Object* parent, Vec2 pos);
// Every way into a level asks this first: true with a life left; with none the scene's lives
// dialogue opens (a warning when the scene has none) and the level must not open.
bool LifeLeftForPlay();

}  // namespace jam::shell::LivesScreens
