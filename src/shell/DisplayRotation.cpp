#include "shell/DisplayRotation.h"

#include "platform/core/Random.h"

namespace jam::shell {

void DisplayRotation::Reset(int count) {
    Checked.assign(count > 0 ? count : 0, false);
    FreeBit = false;
    index = -1;
}

int DisplayRotation::Next(int count) {
    if (count <= 0) return index = -1;
    if (count == 1) return index = 0;
    if (displayType == DisplayType::Sequential) return index = (index + 1) % count;

    if (static_cast<int>(Checked.size()) != count) Checked.assign(count, FreeBit);
    auto eligible = [&] {
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            if (Checked[i] == FreeBit && i != index) out.push_back(i);
        return out;
    };
    std::vector<int> candidates = eligible();
    if (candidates.empty()) {
        // Every entry was shown in this cycle: flipping the mark frees them all again.
        FreeBit = !FreeBit;
        candidates = eligible();
    }
    // Drawing among the eligible entries gives each the same chance as redrawing until one
    // fits, without the risk of never finding one.
    int pick = candidates[jam::Random::Range(0, static_cast<int>(candidates.size()))];
    Checked[pick] = !FreeBit;
    return index = pick;
}

}  // namespace jam::shell
