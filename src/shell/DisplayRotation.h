#pragma once
#include <vector>

namespace jam::shell {

enum class DisplayType { Sequential = 0, Random = 1 };

// The order in which the loading screen's tips and pictures follow each other. Random shows
// every entry once per cycle in random order and never the same entry twice in a row.
struct DisplayRotation {
    DisplayType displayType = DisplayType::Sequential;
    std::vector<bool> Checked;
    bool FreeBit = false;
    int index = -1;  // the entry shown now

    void Reset(int count);
    // Moves to the next entry and returns it; -1 for an empty list. A single entry stays.
    int Next(int count);
};

}  // namespace jam::shell
