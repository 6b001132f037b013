/*
 * Derives player presets and turns simulated games into statistics. Games are played without
 * limits, so Summarise first passes each through UnderLimits and then counts wins, ends and
 * medians. BudgetForRate and CountdownForRate work the other way, from the unlimited games to the
 * limit that gives a wanted win rate.
 */
#include "game/solver/PlayerModel.h"

#include <algorithm>
#include <cmath>

namespace jam::game::search {

PlayerSettings ExpertPlayer(const PlayerSettings& casual) {
    PlayerSettings p = casual;
    p.lookahead = 0;
    p.takeBest = 1;
    p.choices = 1;
    p.slip = 0;
    p.seesAll = true;
    p.thinkSeconds = casual.thinkSeconds * 0.25;
    p.thinkSpread = 0.2;
    p.playerSpread = 0;
    return p;
}

// Fields not set here, such as the time spreads, keep the casual player's values.
PlayerSettings CarelessPlayer(const PlayerSettings& casual) {
    PlayerSettings p = casual;
    p.lookahead = 1;
    p.breadth = 1;
    p.takeBest = 0.3;
    p.choices = 8;
    p.slip = 0.3;
    p.seesAll = false;
    p.thinkSeconds = casual.thinkSeconds * 1.5;
    return p;
}

const char* PlayerEndName(PlayerEnd e) {
    switch (e) {
        case PlayerEnd::Won:
            return "won";
        case PlayerEnd::OutOfMoves:
            return "out of moves";
        case PlayerEnd::OutOfTime:
            return "out of time";
        case PlayerEnd::BoardLost:
            return "board lost";
        case PlayerEnd::GaveUp:
            return "gave up";
    }
    return "gave up";
}

// Unlike a plain normal interval it stays useful for few games or rates near 0 and 1: 5 wins in 10
// give about 0.24 to 0.76. With no games the whole range 0 to 1 is returned.
void WilsonInterval(int wins, int games, double& low, double& high) {
    if (games <= 0) {
        low = 0;
        high = 1;
        return;
    }
    const double z = 1.959963984540054, n = games, p = wins / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

namespace {

// Takes its own copy, so sorting leaves the caller's order alone.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

// With a budget of 20, a win in exactly 20 moves stands, while a game not won by move 20 ends as
// OutOfMoves. The time check comes second and reads the full seconds, so a game over both limits
// ends as OutOfTime.
PlayerGame UnderLimits(const PlayerGame& game, const PlayerLimits& limits) {
    PlayerGame g = game;
    if (limits.maxMoves > 0 &&
        (g.moves > limits.maxMoves || (g.end != PlayerEnd::Won && g.moves == limits.maxMoves))) {
        g.end = PlayerEnd::OutOfMoves;
        g.moves = limits.maxMoves;
    }
    if (limits.countdown > 0 && g.seconds > limits.countdown) {
        g.end = PlayerEnd::OutOfTime;
        g.seconds = limits.countdown;
    }
    return g;
}

// The share is taken of all games, lost ones included. For 10 games and a rate of 0.5, five wins
// are needed; if the wins took 12, 14, 15, 18, 20 and 25 moves, the fifth smallest, 20, is the
// budget.
int BudgetForRate(const std::vector<PlayerGame>& games, double rate) {
    std::vector<int> moves;
    for (const PlayerGame& g : games)
        if (g.won()) moves.push_back(g.moves);
    const size_t need = static_cast<size_t>(std::ceil(rate * static_cast<double>(games.size())));
    if (need == 0) return 0;
    if (moves.size() < need) return -1;
    std::sort(moves.begin(), moves.end());
    return moves[need - 1];
}

// The same selection as BudgetForRate, over the seconds of the won games.
double CountdownForRate(const std::vector<PlayerGame>& games, double rate) {
    std::vector<double> seconds;
    for (const PlayerGame& g : games)
        if (g.won()) seconds.push_back(g.seconds);
    const size_t need = static_cast<size_t>(std::ceil(rate * static_cast<double>(games.size())));
    if (need == 0) return 0;
    if (seconds.size() < need) return -1;
    std::sort(seconds.begin(), seconds.end());
    return seconds[need - 1];
}

PlayerStats Summarise(const std::vector<PlayerGame>& played, const PlayerLimits& limits) {
    PlayerStats st;
    st.games = static_cast<int>(played.size());
    std::vector<PlayerGame> games;
    for (const PlayerGame& g : played) games.push_back(UnderLimits(g, limits));
    std::vector<double> moves, seconds, allMoves, allSeconds;
    for (const PlayerGame& g : games) {
        ++st.ends[static_cast<int>(g.end)];
        allMoves.push_back(g.moves);
        allSeconds.push_back(g.seconds);
        if (!g.won()) continue;
        ++st.wins;
        moves.push_back(g.moves);
        seconds.push_back(g.seconds);
    }
    st.winRate = st.games ? static_cast<double>(st.wins) / st.games : 0;
    WilsonInterval(st.wins, st.games, st.low, st.high);
    // Uses the games after limits, so in a level nobody won the median is over values already cut
    // to the budget.
    st.medianMoves = Median(moves.empty() ? allMoves : moves);
    st.medianSeconds = Median(seconds.empty() ? allSeconds : seconds);
    return st;
}

}  // namespace jam::game::search
