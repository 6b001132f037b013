// The modelled player of car-only and queue levels: the whole lot is in view; a slip swipes a
// car picked at random, which bumps into what blocks it unless it happens to be free.
#include "game/cars/CarsPlayer.h"

#include <memory>

#include "game/cars/CarsRules.h"
#include "game/cars/CarsSim.h"

using jam::game::search::PlayerClock;
using jam::game::search::PlayerPace;
using jam::game::search::PlayerRng;
using jam::game::search::PlayerSettings;

namespace jam::game::cars {
namespace {

// What outlives a single game: the encoded rules, the expert's plan and buffers reused between
// games. The returned player holds it by shared pointer and writes to it while playing, so games
// on one player must run one after another.
struct CarsPlayerState {
    explicit CarsPlayerState(const CarsSim& board) : rules(board) {}
    CarsRules rules;
    search::MoveChooser<CarsRules> chooser;
    std::vector<CarsRules::Move> plan, free;
    // Kept apart from plan, since a search that finds nothing also leaves plan empty and must not
    // be repeated.
    bool planned = false;
    std::vector<uint8_t> state;
};

}  // namespace

LevelPlayer CarsPlayer(const CarsLevel& level) {
    auto me = std::make_shared<CarsPlayerState>(CarsSim::FromLevel(level));
    if (!me->rules.ok()) return {};
    return [me](const PlayerSettings& p, const PlayerPace& pace, uint64_t seed) {
        const CarsRules& rules = me->rules;
        PlayerRng rng(seed);
        PlayerClock clock(pace, p, rng);
        me->state.resize(rules.StateBytes());
        uint8_t* s = me->state.data();
        rules.Start(s);
        // A lookahead of zero or less selects the expert, whose plan does not depend on the seed
        // and is searched once per level.
        if (p.lookahead <= 0 && !me->planned) {
            me->plan = search::PlanForExpert(rules);
            me->planned = true;
        }
        for (;;) {
            CarsRules::Move move;
            if (p.lookahead <= 0) {
                // The move counter doubles as the index into the plan, so the game also ends when
                // the plan runs out.
                if (clock.game.moves >= static_cast<int>(me->plan.size())) break;
                move = me->plan[clock.game.moves];
            } else if (rng.Chance(p.slip)) {
                // A car picked at random among those parked, swiped the way it faces.
                std::vector<int> parked;
                for (int i = 0; i < rules.Cars(); ++i)
                    if (rules.IsParked(s, i)) parked.push_back(i);
                // The cast fits because ok() limits a board to 255 cars.
                move.car = static_cast<uint8_t>(parked[rng.Below(static_cast<int>(parked.size()))]);
                me->free.clear();
                rules.Moves(s, me->free);
                bool leaves = false;
                for (auto& m : me->free) leaves = leaves || m.car == move.car;
                // A blocked car costs thinking and bump time and counts as a slip, but the board
                // stays as it was, so Apply is skipped.
                if (!leaves) {
                    ++clock.game.slips;
                    clock.Move(clock.Think(rng), kBumpSeconds);
                    if (!clock.After(false)) break;
                    continue;
                }
                for (auto& m : me->free)
                    if (m.car == move.car) move = m;
            } else if (!me->chooser.Choose(rules, s, p, rng, move)) {
                clock.Lost();
                break;
            }
            clock.Move(clock.Think(rng), pace.moveSeconds);
            // The move is legal here, so false means that the waiting area ran full.
            if (!rules.Apply(s, move)) {
                clock.Lost();
                break;
            }
            if (!clock.After(rules.Won(s))) break;
        }
        return clock.game;
    };
}

}  // namespace jam::game::cars
