#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace jam::game::search {

// Board hash to node index, open addressing with linear probing. It grows by doubling while
// the old and the new table together stay within maxBytes; past that, Insert refuses and the
// caller stops with what it has proven. A 64-bit hash stands for the board: two boards
// sharing one would be taken for one, which at the few million boards a search sees is about
// one chance in ten million.
class TranspositionTable {
public:
    static constexpr uint32_t kNone = 0xffffffffu;

    explicit TranspositionTable(size_t maxBytes);

    // The node stored for the hash, or kNone.
    uint32_t Find(uint64_t hash) const;
    // Stores (or replaces) the node for the hash; false when the table is full at its cap.
    bool Insert(uint64_t hash, uint32_t node);
    // Forgets every entry and keeps the table's size.
    void Clear();
    size_t size() const { return used_; }
    size_t bytes() const { return capacity_ * kSlotBytes; }

private:
    static constexpr size_t kSlotBytes = sizeof(uint64_t) + sizeof(uint32_t);
    static uint64_t Key(uint64_t hash) { return hash == 0 ? 1 : hash; }  // 0 marks a free slot
    bool Grow();

    size_t maxBytes_;
    size_t capacity_ = 0;  // a power of two
    size_t used_ = 0;
    std::unique_ptr<uint64_t[]> keys_;
    std::unique_ptr<uint32_t[]> nodes_;
};

}  // namespace jam::game::search
