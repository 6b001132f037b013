// The modelled player of goods levels: it sees the front goods and the dimmed one behind each
// (every deeper good is a stranger it cannot match), and its slip drops a good on another free
// front than the one it meant.
#include "game/goods/GoodsPlayer.h"

#include <algorithm>
#include <memory>

#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsRules.h"
#include "game/goods/GoodsSim.h"

using jam::game::goods::ParseGoodsLevel;
using jam::game::search::PlayerClock;
using jam::game::search::PlayerGame;
using jam::game::search::PlayerPace;
using jam::game::search::PlayerRng;
using jam::game::search::PlayerSettings;

namespace jam::game::goods {
namespace {

// The board as the player sees it: the front goods and the first `behind` goods behind each
// (the good that will come forward of an empty front counts as behind it); every deeper good
// becomes one of a kind of its own (identifiers above any a file may use), matching nothing.
GoodsSim AsSeen(const GoodsSim& board, int behind) {
    GoodsSim view = board;
    int stranger = goods::GoodsLevelLimits::kMaxId + 1;
    for (auto& shelf : view.shelves)
        for (auto& c : shelf)
            for (size_t i = static_cast<size_t>(std::max(0, behind + (c.front ? 1 : 0)));
                 i < c.stack.size(); ++i)
                c.stack[i] = stranger++;
    return view;
}

// How a person judges a goods board: the solver's Score (vehicles gone, seats taken, rows that
// are one good short), but any row removed is worth having even when it has to wait (a row that
// would fill the waiting area loses, and the player sees that); and goods the vehicle at the pick
// point wants are worth having in front, where they can be matched.
int64_t Judge(const GoodsRules& rules, const uint8_t* s, int startGoods) {
    const int waiting = rules.Waiting(s);
    int64_t v = rules.Score(s) + 30 * (startGoods - rules.GoodsLeft(s)) + 75 * waiting;
    const int wanted = rules.VehicleKind(rules.VehicleAt(s));
    // Goods coming forward are worth seeing: every good still behind counts against the board,
    // and so does every shelf that has goods behind it, by how far it is from clearing its
    // fronts to bring them forward.
    int shelf = -1, free = 0, deeper = 0;
    auto closeShelf = [&] {
        if (shelf >= 0 && deeper > 0) v += 3 * free * free;
    };
    for (int c = 0; c < rules.Containers(); ++c) {
        if (rules.ShelfOf(c) != shelf) {
            closeShelf();
            shelf = rules.ShelfOf(c);
            free = deeper = 0;
        }
        const int front = rules.FrontOf(s, c), behind = rules.Behind(s, c);
        if (wanted >= 0 && front == wanted) v += 15;
        free += front < 0;
        deeper += behind;
        v -= 10 * behind;
    }
    closeShelf();
    return v;
}

// How many of its last drops the player remembers.
constexpr int kRemembered = 3;

struct GoodsPlayerState {
    GoodsSim start;
    search::MoveChooser<GoodsRules> chooser;
    std::vector<GoodsSim::Move> plan;
    bool planned = false;
    std::vector<uint8_t> state;
};

}  // namespace

LevelPlayer GoodsPlayer(std::string_view text) {
    auto r = ParseGoodsLevel(text);
    if (!r.level) return {};
    auto me = std::make_shared<GoodsPlayerState>();
    me->start = GoodsSim::FromLevel(*r.level);
    return [me](const PlayerSettings& p, const PlayerPace& pace, uint64_t seed) {
        GoodsSim board = me->start;
        PlayerRng rng(seed);
        PlayerClock clock(pace, p, rng);
        int lastDrops[kRemembered] = {-1, -1, -1};  // where the last goods went
        if (p.lookahead <= 0 && !me->planned) {
            GoodsRules rules(board);
            if (rules.ok())
                me->plan =
                    search::MapLine(search::PlanForExpert(rules),
                                    [&](const GoodsRules::Move& m) { return rules.ToSim(m); });
            me->planned = true;
        }
        for (;;) {
            GoodsSim::Move move;
            if (p.lookahead <= 0) {
                if (clock.game.moves >= static_cast<int>(me->plan.size())) break;
                move = me->plan[clock.game.moves];
            } else {
                GoodsSim view = p.seesAll ? board : AsSeen(board, p.behind);
                GoodsRules rules(view);
                if (!rules.ok()) rules = GoodsRules(board);
                me->state.resize(rules.StateBytes());
                rules.Start(me->state.data());
                GoodsRules::Move chosen;
                const int goods = rules.GoodsLeft(me->state.data());
                auto judge = [&](const uint8_t* t) { return Judge(rules, t, goods); };
                // Nobody moves a good along its own shelf (it changes nothing), nor picks up
                // again a good just put down.
                auto consider = [&](const GoodsRules::Move& m) {
                    if (m.to == GoodsRules::kTap) return true;
                    if (rules.ShelfOf(m.from) == rules.ShelfOf(m.to)) return false;
                    for (int d : lastDrops)
                        if (m.from == d) return false;
                    return true;
                };
                if (!me->chooser.Choose(rules, me->state.data(), p, rng, chosen, judge, consider)) {
                    clock.Lost();
                    break;
                }
                move = rules.ToSim(chosen);
                if (!move.back && rng.Chance(p.slip)) {
                    // Dropped on another free front.
                    std::vector<std::pair<int, int>> free;
                    for (int s = 0; s < static_cast<int>(board.shelves.size()); ++s)
                        for (int c = 0; c < static_cast<int>(board.shelves[s].size()); ++c)
                            if (!board.shelves[s][c].front &&
                                !(s == move.toShelf && c == move.toContainer))
                                free.push_back({s, c});
                    if (!free.empty()) {
                        auto [s, c] = free[rng.Below(static_cast<int>(free.size()))];
                        move.toShelf = s;
                        move.toContainer = c;
                        ++clock.game.slips;
                    }
                }
            }
            int drop = -1;
            if (!move.back) {
                drop = move.toContainer;
                for (int sh = 0; sh < move.toShelf; ++sh)
                    drop += static_cast<int>(board.shelves[sh].size());
            }
            lastDrops[clock.game.moves % kRemembered] = drop;
            clock.Move(clock.Think(rng), pace.moveSeconds);
            if (!board.Apply(move) || board.failed) {
                clock.Lost();
                break;
            }
            if (!clock.After(board.won())) break;
        }
        return clock.game;
    };
}

}  // namespace jam::game::goods
