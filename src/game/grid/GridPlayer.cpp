// The modelled player of grid levels: the whole floor is in view; a slip drags a seat to some
// other place it can slide to.
#include "game/grid/GridPlayer.h"

#include <memory>

#include "game/grid/GridRules.h"
#include "game/grid/GridSim.h"

using jam::game::search::PlayerClock;
using jam::game::search::PlayerPace;
using jam::game::search::PlayerRng;
using jam::game::search::PlayerSettings;

namespace jam::game::grid {
namespace {

// A person judges a floor by the passengers seated and the seats open to the line, and sees
// which seats are boxed in: each group of them that needs a move of its own costs this much
// (the rules' lower bound counts those groups).
constexpr int64_t kBoxedIn = 30;

struct GridPlayerState {
    explicit GridPlayerState(const GridSim& board) : rules(board) {}
    GridRules rules;
    search::MoveChooser<GridRules> chooser;
    std::vector<GridRules::Move> plan;
    bool planned = false;
    std::vector<uint8_t> state;
};

}  // namespace

LevelPlayer GridPlayer(std::string_view text) {
    auto r = ParseGridLevel(text);
    if (!r.level) return {};
    auto me = std::make_shared<GridPlayerState>(GridSim::FromLevel(*r.level));
    return [me](const PlayerSettings& p, const PlayerPace& pace, uint64_t seed) {
        const GridRules& rules = me->rules;
        PlayerRng rng(seed);
        PlayerClock clock(pace, p, rng);
        me->state.resize(rules.StateBytes());
        uint8_t* s = me->state.data();
        rules.Start(s);
        if (rules.Won(s)) {
            clock.After(true);
            return clock.game;
        }
        if (p.lookahead <= 0 && !me->planned) {
            me->plan = search::PlanForExpert(rules, GridProofLimits());
            me->planned = true;
        }
        for (;;) {
            GridRules::Move move;
            if (p.lookahead <= 0) {
                if (clock.game.moves >= static_cast<int>(me->plan.size())) break;
                move = me->plan[clock.game.moves];
            } else {
                auto judge = [&](const uint8_t* t) {
                    return int64_t{rules.Score(t)} - kBoxedIn * rules.LowerBound(t);
                };
                if (!me->chooser.Choose(rules, s, p, rng, move, judge,
                                        [](const GridRules::Move&) { return true; })) {
                    clock.Lost();
                    break;
                }
                const auto& all = me->chooser.LastMoves();
                if (all.size() > 1 && rng.Chance(p.slip)) {
                    move = all[rng.Below(static_cast<int>(all.size()))];
                    ++clock.game.slips;
                }
            }
            clock.Move(clock.Think(rng), pace.moveSeconds);
            rules.Apply(s, move);
            if (!clock.After(rules.Won(s))) break;
        }
        return clock.game;
    };
}

}  // namespace jam::game::grid
