#include "game/goods/GoodsSolver.h"

#include <algorithm>

#include "game/goods/GoodsRules.h"

namespace jam::game::goods {

namespace {

// Boards the first exact search may generate before the fast search is asked for a line.
constexpr int64_t kFirstStates = 150'000;

std::vector<GoodsSim::Move> ToSim(const GoodsRules& rules,
                                  const std::vector<GoodsRules::Move>& line) {
    return search::MapLine(line, [&](const GoodsRules::Move& m) { return rules.ToSim(m); });
}

// Narrow first. A board the narrow beam cannot win, or wins only by a long detour (it may
// wander when few boards are kept), is searched again four times wider; the shortest line wins.
// Proving asks for the shorter line a wider beam usually finds, unless the first one is already
// as short as the lower bound.
search::Plan<GoodsRules::Move> Plan(const GoodsRules& rules, const search::BeamLimits& limits,
                                    int64_t* states, bool forProof) {
    std::vector<uint8_t> start(rules.StateBytes());
    rules.Start(start.data());
    const size_t bound = static_cast<size_t>(rules.LowerBound(start.data()));
    const size_t detour = forProof ? bound : bound * 3 / 2 + 4;
    search::Plan<GoodsRules::Move> best;
    search::BeamLimits wider = limits;
    for (int attempt = 0; attempt < 3; ++attempt, wider.width *= 4, wider.maxStates *= 4) {
        auto plan = search::SolveFast(rules, wider);
        if (states) *states += plan.states;
        if (plan.found && (!best.found || plan.line.size() < best.line.size()))
            best = std::move(plan);
        if (best.found && (best.line.size() <= detour || (forProof && attempt == 1))) break;
    }
    return best;
}

}  // namespace

GoodsProof ProveGoods(const GoodsSim& board, const search::Limits& limits) {
    const double t0 = search::ProcessorSeconds();
    GoodsProof out;
    GoodsRules rules(board);
    if (!rules.ok()) return out;
    // The lower bound is close on most boards, so the exact search on its own, on a small
    // budget, proves them at once.
    search::Limits first = limits;
    first.maxStates = std::min<int64_t>(limits.maxStates, kFirstStates);
    auto exact = search::SolveExact(rules, first);
    int64_t states = exact.states;
    size_t peak = exact.peakBytes;
    if (exact.verdict != search::Verdict::Proven && exact.verdict != search::Verdict::NoWin) {
        // Else the bot's plan bounds a second exact search from above.
        auto fast = Plan(rules, {}, &states, true);
        const std::vector<GoodsRules::Move>* known = fast.found ? &fast.line : nullptr;
        if (!exact.line.empty() && (!known || exact.line.size() < known->size()))
            known = &exact.line;
        auto second = search::SolveExact(rules, limits, known);
        states += second.states;
        peak = std::max(peak, second.peakBytes);
        exact = std::move(second);
    }
    out.verdict = exact.verdict;
    out.lowerBound = exact.lowerBound;
    out.line = ToSim(rules, exact.line);
    out.states = states;
    out.peakBytes = peak;
    out.seconds = search::ProcessorSeconds() - t0;
    return out;
}

std::optional<std::vector<GoodsSim::Move>> FirstWin(const GoodsSim& board, int64_t maxStates,
                                                    int64_t* states) {
    if (board.failed) return std::nullopt;
    if (board.won()) return std::vector<GoodsSim::Move>{};
    GoodsRules rules(board);
    if (!rules.ok()) return std::nullopt;
    search::Limits limits;
    limits.maxStates = maxStates;
    limits.firstWin = true;
    auto proof = search::SolveExact(rules, limits);
    if (states) *states += proof.states;
    if (proof.line.empty() && proof.verdict != search::Verdict::Proven) return std::nullopt;
    return ToSim(rules, proof.line);
}

bool WinKnown(const GoodsSim& board, int64_t maxStates, int64_t* states) {
    return FirstWin(board, maxStates, states).has_value();
}

std::optional<std::vector<GoodsSim::Move>> PlanGoods(const GoodsSim& board,
                                                     const search::BeamLimits& limits) {
    GoodsRules rules(board);
    if (!rules.ok()) return std::nullopt;
    auto plan = Plan(rules, limits, nullptr, false);
    if (!plan.found) return std::nullopt;
    return ToSim(rules, plan.line);
}

}  // namespace jam::game::goods
