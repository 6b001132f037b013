#pragma once
// A modelled player, for measuring how often people win a level (docs/levels.md, "The player
// model"). It plays a board kind's rules (the `Rules` of Search.h), not the full game, so a
// few hundred games of a level take well under a second: it looks one or two moves ahead,
// judges a board by the rules' Score, picks among the best few moves with noise, now and then
// slips, and takes a human time over each move. A kind adds what only it knows: what the player
// sees of its board and what a slip is.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/solver/Search.h"

namespace jam::game::search {

struct PlayerSettings {
    // Moves looked ahead: 1 judges each move by the board it leaves, 2 also by the best move
    // after it. 0 plans a whole winning line with the solver and plays it (the expert).
    int lookahead = 2;
    int breadth = 4;            // the best few first moves (by one move) that it looks past
    double takeBest = 0.75;     // chance to take the best-looking move; else the next best...
    int choices = 3;            // ...among this many (moves that look equal count as one)
    double slip = 0.05;         // chance a move goes astray (what that is, the kind says)
    bool seesAll = false;       // sees what the board hides (every good of every stack)
    int behind = 1;             // else the goods it sees behind each front (a dimmed silhouette)
    double thinkSeconds = 1.5;  // median time to decide a move
    double thinkSpread = 0.5;   // spread of that time from move to move (sigma of its log)
    // How much quicker or slower one player is than another: every think of a game is scaled
    // by one factor drawn for the game (sigma of its logarithm).
    double playerSpread = 0.3;
};

// The other two settings a kind's casual one gives, for checking the model: the expert sees
// everything, plans the shortest line and never slips; the careless player looks one move
// ahead, picks almost at random among many and slips often.
PlayerSettings ExpertPlayer(const PlayerSettings& casual);
PlayerSettings CarelessPlayer(const PlayerSettings& casual);

// The board's own pace, as the level's bot measured it in the real game (or the kind's
// figures): the time before the first move can be made, the time each move's animations take
// before the next can be made, and the time from the last move to the win.
struct PlayerPace {
    double leadSeconds = 2;
    double moveSeconds = 1.5;
    double tailSeconds = 2;
};

// The limits a level sets. The modelled player does not play differently under them, so a
// game is played to its end and then held against them (Summarise).
struct PlayerLimits {
    int maxMoves = 0;      // 0: no move budget
    double countdown = 0;  // seconds; 0: no countdown
};

// Moves after which a modelled player gives a game up.
inline constexpr int kPlayerGivesUpAfter = 400;

enum class PlayerEnd { Won, OutOfMoves, OutOfTime, BoardLost, GaveUp };
const char* PlayerEndName(PlayerEnd e);

struct PlayerGame {
    PlayerEnd end = PlayerEnd::GaveUp;  // how it ended with no limit
    int moves = 0;
    int slips = 0;
    double seconds = 0;
    bool won() const { return end == PlayerEnd::Won; }
};

// A small, fast generator that gives the same numbers on every machine.
class PlayerRng {
public:
    explicit PlayerRng(uint64_t seed) : s_(MixBits(seed + 0x9e3779b97f4a7c15ull)) {}
    uint64_t Next() {
        s_ += 0x9e3779b97f4a7c15ull;
        return MixBits(s_);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(double p) { return Uniform() < p; }
    double Normal() {
        double u = Uniform(), v = Uniform();
        if (u < 1e-300) u = 1e-300;
        return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

private:
    uint64_t s_;
};

// A game's clock: the lead-in, each move's thinking, the animations of every move but the last
// (the next move waits for them), and the wind-down after the winning move.
class PlayerClock {
public:
    // Draws how quick this game's player is.
    PlayerClock(const PlayerPace& pace, const PlayerSettings& settings, PlayerRng& rng)
        : pace_(pace),
          settings_(settings),
          speed_(std::exp(settings.playerSpread * rng.Normal())) {}
    // How long the player thinks over its next move.
    double Think(PlayerRng& rng) const {
        return speed_ * settings_.thinkSeconds * std::exp(settings_.thinkSpread * rng.Normal());
    }
    // Counts one move that took think seconds to decide and whose own animations take
    // animation seconds.
    void Move(double think, double animation) {
        game.seconds += think + (game.moves == 0 ? pace_.leadSeconds : pending_);
        pending_ = animation;
        ++game.moves;
    }
    // After a move: false when the game has ended (won, or given up), true when it goes on.
    bool After(bool won) {
        if (won) {
            game.seconds += pace_.tailSeconds;
            game.end = PlayerEnd::Won;
            return false;
        }
        return game.moves < kPlayerGivesUpAfter;
    }
    void Lost() { game.end = PlayerEnd::BoardLost; }

    PlayerGame game;

private:
    const PlayerPace& pace_;
    const PlayerSettings& settings_;
    double speed_ = 1;
    double pending_ = 0;
};

// Picks the move the player makes on board s (as the player sees it, under rules): each move
// judged by the board it leaves (a win above all, a loss below all, else the rules' Score),
// the best `breadth` of them also by the best board one more move can reach; then the best
// with chance takeBest, else the next best, and so on among `choices` (equal-looking moves
// share a place, one of them at random). False when there is no move.
template <Rules R>
class MoveChooser {
public:
    using Move = typename R::Move;

    bool Choose(const R& rules, const uint8_t* s, const PlayerSettings& p, PlayerRng& rng,
                Move& out) {
        return Choose(
            rules, s, p, rng, out, [&](const uint8_t* t) { return rules.Score(t); },
            [](const Move&) { return true; });
    }

    // The same with the kind's own judgement of a board (higher is better) in place of the
    // rules' Score, which is written for the solver's search rather than for a person, and
    // only among the moves a person would consider (consider(move) true), when there are any.
    template <class Judge, class Consider>
    bool Choose(const R& rules, const uint8_t* s, const PlayerSettings& p, PlayerRng& rng,
                Move& out, Judge&& judge, Consider&& consider) {
        const size_t bytes = rules.StateBytes();
        child_.resize(bytes);
        grand_.resize(bytes);
        moves_.clear();
        rules.Moves(s, moves_);
        if (moves_.empty()) return false;
        judged_.clear();
        for (int pass = 0; pass < 2 && judged_.empty(); ++pass)
            for (const Move& m : moves_) {
                if (pass == 0 && !consider(m)) continue;
                std::memcpy(child_.data(), s, bytes);
                judged_.push_back({m, Value(rules, child_.data(), m, judge), 0});
            }
        // Which of the equal-looking moves the player looks past is a matter of chance.
        for (size_t i = judged_.size(); i > 1; --i)
            std::swap(judged_[i - 1], judged_[static_cast<size_t>(rng.Below(static_cast<int>(i)))]);
        std::stable_sort(judged_.begin(), judged_.end(),
                         [](const Judged& a, const Judged& b) { return a.value > b.value; });
        size_t keep = judged_.size();
        if (p.lookahead >= 2 && judged_[0].value < kWin) {
            keep = std::min(keep, static_cast<size_t>(std::max(1, p.breadth)));
            for (size_t i = 0; i < keep; ++i) {
                Judged& j = judged_[i];
                if (j.value <= kLoss) continue;
                std::memcpy(child_.data(), s, bytes);
                rules.Apply(child_.data(), j.move);
                next_.clear();
                rules.Moves(child_.data(), next_);
                int64_t best = j.value;
                for (const Move& m : next_) {
                    std::memcpy(grand_.data(), child_.data(), bytes);
                    best = std::max(best, Value(rules, grand_.data(), m, judge));
                }
                j.value = best;
            }
            judged_.resize(keep);
            std::stable_sort(judged_.begin(), judged_.end(),
                             [](const Judged& a, const Judged& b) { return a.value > b.value; });
        }
        // Places: runs of equal value.
        int place = 0;
        for (size_t i = 0; i < judged_.size(); ++i) {
            if (i > 0 && judged_[i].value != judged_[i - 1].value) ++place;
            judged_[i].place = place;
        }
        // A move that loses is taken only when every move does.
        int lastPlace = place;
        if (judged_[0].value > kLoss)
            while (lastPlace > 0 && judged_.back().value <= kLoss &&
                   judged_[judged_.size() - 1].place == lastPlace)
                --lastPlace, judged_.pop_back();
        const int places = std::min(lastPlace + 1, std::max(1, p.choices));
        int pick = 0;
        while (pick + 1 < places && !rng.Chance(p.takeBest)) ++pick;
        size_t first = 0, count = 0;
        while (judged_[first].place < pick) ++first;
        while (first + count < judged_.size() && judged_[first + count].place == pick) ++count;
        out = judged_[first + static_cast<size_t>(rng.Below(static_cast<int>(count)))].move;
        return true;
    }

    // Every legal move of s, for a kind's slips.
    const std::vector<Move>& LastMoves() const { return moves_; }

private:
    static constexpr int64_t kWin = std::numeric_limits<int64_t>::max() / 4;
    static constexpr int64_t kLoss = -kWin;

    // Plays m on t (a copy of the board) and judges the board it leaves.
    template <class Judge>
    static int64_t Value(const R& rules, uint8_t* t, const Move& m, Judge& judge) {
        if (!rules.Apply(t, m)) return kLoss;
        if (rules.Won(t)) return kWin;
        return judge(static_cast<const uint8_t*>(t));
    }

    struct Judged {
        Move move;
        int64_t value;
        int place;
    };
    std::vector<uint8_t> child_, grand_;
    std::vector<Move> moves_, next_;
    std::vector<Judged> judged_;
};

// What many games of one level came to.
struct PlayerStats {
    int games = 0;
    int wins = 0;
    double winRate = 0;
    double low = 0, high = 0;  // its 95 % interval (Wilson's)
    // Medians over the won games (over all games when none was won).
    double medianMoves = 0;
    double medianSeconds = 0;
    int ends[5] = {};  // games per PlayerEnd
};

// The games as played under limits: a game won with more moves than the budget, or later than
// the countdown, is lost to that limit, and so is a lost one that had run past it.
PlayerGame UnderLimits(const PlayerGame& game, const PlayerLimits& limits);
PlayerStats Summarise(const std::vector<PlayerGame>& games, const PlayerLimits& limits = {});
// The tightest limit under which at least a share `rate` of the games is won: a move budget
// (-1 when too few are won at all) and a countdown in seconds (-1 likewise).
int BudgetForRate(const std::vector<PlayerGame>& games, double rate);
double CountdownForRate(const std::vector<PlayerGame>& games, double rate);
// The 95 % interval of a rate of wins out of games (Wilson's score interval).
void WilsonInterval(int wins, int games, double& low, double& high);

// A line that wins from the rules' start, for the expert: the fast search's, shortened by the
// exact search within limits.
template <Rules R>
std::vector<typename R::Move> PlanForExpert(const R& rules, const Limits& limits = {}) {
    auto fast = SolveFast(rules);
    auto exact = SolveExact(rules, limits, fast.found ? &fast.line : nullptr);
    if (!exact.line.empty()) return exact.line;
    return fast.line;
}

}  // namespace jam::game::search
