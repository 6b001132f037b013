#pragma once
#include <map>

#include <gtest/gtest.h>

#include "game/goods/GoodsBot.h"
#include "game/goods/GoodsSim.h"

namespace jam::test {

// Every good still to seat is on the shelves or waiting, kind by kind, just as many as the
// vehicles still to fill want, and the waiting area has not failed.
inline void ExpectEveryGoodAccountedFor() {
    game::goods::GoodsSim now;
    ASSERT_TRUE(game::goods::GoodsBot::ReadBoard(now));
    std::map<int, int> left, wanted;
    for (auto& shelf : now.shelves)
        for (auto& container : shelf)
            for (int id : container.stack) ++left[id];
    for (int id : now.waiting) ++left[id];
    for (int v = now.vehicle; v < static_cast<int>(now.vehicles.size()); ++v)
        wanted[now.vehicles[v].id] +=
            now.vehicles[v].seats - (v == now.vehicle ? now.seatsTaken : 0);
    std::erase_if(wanted, [](const auto& kv) { return kv.second == 0; });
    EXPECT_EQ(left, wanted);
    EXPECT_FALSE(now.failed);
}

}  // namespace jam::test
