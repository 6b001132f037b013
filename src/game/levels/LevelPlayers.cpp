/*
 * Turns a level file into games of its kind's modelled player, and the file's limits into the form
 * those games are measured against. PlayLevel shares the games among threads that draw the next
 * index from one atomic counter; each thread makes its own player and writes only the slots it
 * drew, so the results need no lock.
 */
#include "game/levels/LevelPlayers.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using jam::game::flow::LevelType;

namespace jam::game {

const char* ModelledPlayerName(ModelledPlayer p) {
    switch (p) {
        case ModelledPlayer::Casual:
            return "casual";
        case ModelledPlayer::Expert:
            return "expert";
        case ModelledPlayer::Careless:
            return "careless";
    }
    return "casual";
}

search::PlayerSettings SettingsOf(const LevelKind& kind, ModelledPlayer p) {
    if (p == ModelledPlayer::Expert) return search::ExpertPlayer(kind.casualPlayer);
    if (p == ModelledPlayer::Careless) return search::CarelessPlayer(kind.casualPlayer);
    return kind.casualPlayer;
}

search::PlayerLimits PlayerLimitsOf(const LevelLimits& limits) {
    search::PlayerLimits out;
    if (limits.levelType == LevelType::MovesBased) out.maxMoves = limits.maxMoves;
    // Minutes become seconds, so 3 gives 180. Only the limit that fits the level's type is set;
    // the other keeps its default.
    if (limits.levelType == LevelType::TimeBased) out.countdown = limits.timeMinutes * 60.0;
    return out;
}

std::vector<search::PlayerGame> PlayLevel(const LevelKind& kind, std::string_view text,
                                          const search::PlayerSettings& settings,
                                          const search::PlayerPace& pace, int games, int threads,
                                          uint64_t seed) {
    if (!kind.player || games <= 0) return {};
    // hardware_concurrency may return 0 when the number of cores is unknown, hence the floor of
    // one.
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, games);
    std::vector<search::PlayerGame> played(static_cast<size_t>(games));
    std::atomic<int> next{0};
    std::atomic<bool> refused{false};
    auto work = [&] {
        LevelPlayer player = kind.player(text);
        if (!player) {
            refused = true;
            return;
        }
        // With seed 1 and 200 games, slot 0 plays seed 1 and slot 199 seed 200, whichever thread
        // draws them.
        for (int i = next++; i < games; i = next++)
            played[static_cast<size_t>(i)] =
                player(settings, pace, seed + static_cast<uint64_t>(i));
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so 4 threads start 3 here.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    if (refused) return {};
    return played;
}

}  // namespace jam::game
