#pragma once

namespace jam {
class Object;
}
namespace jam::game::flow {
class TimeManager;
}  // namespace jam::game::flow

namespace jam::game::boosters {
class GiveWaitingSlotsPowerManager;
}

// The gameplay scene's boosters: the row of booster buttons above the level's bar, their
// effects on screen, and the extra-slots offer of the out-of-waiting-slots screen.
namespace jam::shell::BoosterButtons {

// Builds the row on the level's bar (it shows with the bar) and the boosters behind it; the
// effects go on the canvas. Returns the extra-slots booster for the fail screen's offer.
game::boosters::GiveWaitingSlotsPowerManager* Row(jam::Object* bar, jam::Object* canvas,
                                                  game::flow::TimeManager* countdown,
                                                  jam::Object* countdownBox);

// The fail screen's continuations by extra slots: a free use while one is left, coins and a
// rewarded video, from y down.
void SlotsOffer(jam::Object* screen, game::boosters::GiveWaitingSlotsPowerManager* slots, float y);

}  // namespace jam::shell::BoosterButtons
