#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/levels/LevelKind.h"
#include "game/solver/PlayerModel.h"

namespace jam::game {

// The three settings of a kind's modelled player: how a casual player of the kind plays, and
// the expert and careless players made from it (game/solver/PlayerModel.h).
enum class ModelledPlayer { Casual, Expert, Careless };
const char* ModelledPlayerName(ModelledPlayer p);
search::PlayerSettings SettingsOf(const LevelKind& kind, ModelledPlayer p);

// The limits of a level file, as the modelled player's games are held against them.
search::PlayerLimits PlayerLimitsOf(const LevelLimits& limits);

// Plays games of a level file with its kind's modelled player, each to its end with no limit
// (hold them against the level's limits with search::Summarise), on threads threads (0: one
// per core). Game i plays from seed + i, so the games do not depend on the number of threads.
// None when the kind has no player or the file is refused.
std::vector<search::PlayerGame> PlayLevel(const LevelKind& kind, std::string_view text,
                                          const search::PlayerSettings& settings,
                                          const search::PlayerPace& pace, int games,
                                          int threads = 0, uint64_t seed = 1);

}  // namespace jam::game
