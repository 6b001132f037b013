#pragma once
#include <deque>
#include <string>
#include <vector>

#include "game/cars/CarsSim.h"
#include "game/levels/LevelBot.h"
#include "platform/input/Input.h"

namespace jam::game::cars {

class CarController;

// Plays the spline-car or queue level in play through the pointer: it waits until the board is
// at rest, reads it into CarsSim, plans a winning line and swipes the planned car along its
// axis. It reads the board again before every swipe and plans anew when a car bounced or the
// board is not what the plan expected.
class CarsBot : public LevelBot {
public:
    int swipeFrames = 6;
    float swipePixels = 90;
    int finger = 0;

    void Update() override;

    // The board at rest as the bot's rules see it; false when no spline-car level is in play.
    static bool ReadBoard(CarsSim& out);
    static bool BoardAtRest();
    // The car of the level with that index, while it exists.
    static CarController* Car(int index);

private:
    struct Step {
        PointerEvent::Type type;
        Vec2 position;
    };
    bool Execute(const CarsSim::Move& m);
    std::deque<Step> steps_;
    BotLine<CarsSim> line_;
};

}  // namespace jam::game::cars
