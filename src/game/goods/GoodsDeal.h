#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/goods/GoodsSim.h"
#include "platform/core/Random.h"

namespace jam::game::goods {

// Dealing goods again over a board's stacks, as the re-create does: what to deal, where, and
// the board it deals onto.
struct GoodsDeal {
    // The board with the stacks to deal emptied: its vehicles, seats taken and waiting goods, and
    // any goods that stay where they are.
    GoodsSim board;
    std::vector<int> goods;   // the kinds to deal
    std::vector<int> depths;  // per container in board order: how deep it is dealt (0: not)
    // Per container: its goods are dealt behind an empty front, as a move inside its shelf had
    // left it (the free front stays free). Missing entries are false.
    std::vector<bool> open;

    bool operator==(const GoodsDeal& o) const;

    // A new order: the goods that the vehicles still to come take first stand nearer the
    // front, each straying from its vehicle's turn by a normal amount of spread vehicles, and
    // each layer is dealt over its containers in random order. Stacks are front first, one per
    // container of the board; goods beyond the depths go to the shallowest dealt stacks.
    std::vector<std::vector<int>> Shuffled(float spread, jam::Rng& rng) const;
    // The goods as they stood in before (stacks front first, per container): every container
    // dealt gets back what it held that is still to deal, the rest go to the shallowest stacks.
    std::vector<std::vector<int>> AsBefore(const std::vector<std::vector<int>>& before) const;
    // The board once these stacks are dealt: a row of equals dealt to a front goes at once.
    GoodsSim With(const std::vector<std::vector<int>>& stacks) const;
    // One new order (Shuffled) that the exact search, within maxStates boards, finds a winning
    // line from; none when it finds none.
    std::optional<std::vector<std::vector<int>>> TryWinnable(float spread, int64_t maxStates,
                                                             jam::Rng& rng) const;
};

}  // namespace jam::game::goods
