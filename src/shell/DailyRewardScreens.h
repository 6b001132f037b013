#pragma once
#include "platform/math/Vec.h"

namespace jam {
class Object;
}
namespace jam::meta {
class DailyRewardsHandler;
}

// The daily reward dialogue of the main menu: the row of seven days, the claim button and the
// countdown to the next day.
namespace jam::shell::DailyRewardScreens {

// The handler (which opens the dialogue by itself on the first start of a day) on its own
// canvas over the menu and under the ad start-up dialogues.
meta::DailyRewardsHandler* AddHandler();
// The main menu's button that opens the dialogue.
Object* Button(Object* parent, Vec2 pos);

}  // namespace jam::shell::DailyRewardScreens
