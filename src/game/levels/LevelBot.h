#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace jam::game {

// A bot that plays the level in play through the pointer, as a player would. Each level kind has
// one; --autoplay and the level checker run it and read how it fared.
class LevelBot : public jam::Component {
public:
    int movesMade = 0;
    int plans = 0;
    // Set when the bot sees no winning line from the board in play and stops.
    bool gaveUp = false;
};

// What every bot does once it has nothing left to press: it waits until the board has been at
// rest for three frames, reads it, keeps to its line while the board is what the line expected
// (or plans a new one), and hands the next move of the line to the bot to press. Sim is the
// kind's rules simulation: Move, Apply, Key and won.
template <class Sim>
class BotLine {
public:
    using Move = typename Sim::Move;

    // atRest() says the board rests; read(board) fills it, false when there is nothing to play;
    // plan(board) gives a winning line, or none; press(move) queues the move's pointer steps,
    // false when it cannot (the line is dropped and made anew from the next rest).
    template <class AtRest, class Read, class Plan, class Press>
    void Step(LevelBot& bot, AtRest&& atRest, Read&& read, Plan&& plan, Press&& press) {
        if (bot.gaveUp || !atRest()) {
            restFrames_ = 0;
            return;
        }
        if (++restFrames_ < 3) return;
        restFrames_ = 0;
        Sim board;
        if (!read(board) || board.won()) return;
        if (next_ >= line_.size() || board.Key() != expected_) {
            ++bot.plans;
            std::optional<std::vector<Move>> r = plan(board);
            if (!r || r->empty()) {
                jam::Log::Warning("Bot: no winning line from this board; stopping");
                bot.gaveUp = true;
                return;
            }
            line_ = std::move(*r);
            next_ = 0;
        }
        const Move m = line_[next_++];
        Sim after = board;
        after.Apply(m);
        expected_ = after.Key();
        if (!press(m)) {
            line_.clear();
            return;
        }
        ++bot.movesMade;
    }

private:
    std::vector<Move> line_;
    size_t next_ = 0;
    std::string expected_;  // the board's key once the last pressed move is done
    int restFrames_ = 0;
};

}  // namespace jam::game
