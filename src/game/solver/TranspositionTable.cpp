/*
 * Maps 64-bit keys to node numbers in two parallel arrays, where a zero key marks a free slot.
 * Find and Insert start at the key's low bits and step forward, wrapping at the end, until they
 * meet the key or a free slot. Entries are never removed singly, so no probe chain is cut.
 */
#include "game/solver/TranspositionTable.h"

#include <algorithm>

namespace jam::game::search {

namespace {
constexpr size_t kFirstCapacity = 1 << 12;
}

TranspositionTable::TranspositionTable(size_t maxBytes) : maxBytes_(maxBytes) {
    capacity_ = kFirstCapacity;
    keys_ = std::make_unique<uint64_t[]>(capacity_);
    nodes_ = std::make_unique<uint32_t[]>(capacity_);
}

// The loop needs no counter, because the fill limit in Insert guarantees a free slot.
uint32_t TranspositionTable::Find(uint64_t hash) const {
    const uint64_t key = Key(hash);
    for (size_t i = key & (capacity_ - 1);; i = (i + 1) & (capacity_ - 1)) {
        if (keys_[i] == key) return nodes_[i];
        if (keys_[i] == 0) return kNone;
    }
}

bool TranspositionTable::Insert(uint64_t hash, uint32_t node) {
    // With 4096 slots, the 2868th entry is the first to ask for growth (28680 > 28672).
    const uint64_t key = Key(hash);
    // Kept at most 70% full, so a probe is short and always ends at a free slot.
    if ((used_ + 1) * 10 > capacity_ * 7 && !Grow()) {
        // At the cap a known key can still be replaced; only a new one is refused.
        for (size_t i = key & (capacity_ - 1); keys_[i] != 0; i = (i + 1) & (capacity_ - 1))
            if (keys_[i] == key) return nodes_[i] = node, true;
        return false;
    }
    size_t i = key & (capacity_ - 1);
    for (; keys_[i] != 0; i = (i + 1) & (capacity_ - 1))
        if (keys_[i] == key) return nodes_[i] = node, true;
    keys_[i] = key;
    nodes_[i] = node;
    ++used_;
    return true;
}

void TranspositionTable::Clear() {
    // Old nodes may stay, since they are read only after a key matches.
    std::fill(keys_.get(), keys_.get() + capacity_, 0);
    used_ = 0;
}

bool TranspositionTable::Grow() {
    const size_t bigger = capacity_ * 2;
    // Going from 4096 to 8192 slots needs 12288 * 12 = 147456 bytes.
    if ((capacity_ + bigger) * kSlotBytes > maxBytes_) return false;
    auto keys = std::make_unique<uint64_t[]>(bigger);
    auto nodes = std::make_unique<uint32_t[]>(bigger);
    for (size_t j = 0; j < capacity_; ++j) {
        if (keys_[j] == 0) continue;
        // The wider mask can move a key's home slot, so entries are reinserted, not copied in
        // place.
        size_t i = keys_[j] & (bigger - 1);
        while (keys[i] != 0) i = (i + 1) & (bigger - 1);
        keys[i] = keys_[j];
        nodes[i] = nodes_[j];
    }
    keys_ = std::move(keys);
    nodes_ = std::move(nodes);
    capacity_ = bigger;
    return true;
}

}  // namespace jam::game::search
