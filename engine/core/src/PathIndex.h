#pragma once
// The document list's positions by the hash of their path, so that adding a
// document need not compare its path with every entry. One array of slots
// (open addressing, linear probing), each slot the upper half of a path's
// hash beside the position + 1 (0: empty): eight bytes a slot and no
// allocation per entry, where a node-based map spent some fifty. Positions
// fit in the lower half: a list of four billion entries would not fit in
// memory anyway.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PathIndex {
public:
    void clear() {
        slots_.clear();
        used_ = 0;
    }

    // Room for `count` positions in all without growing.
    void reserve(std::size_t count) {
        std::size_t capacity = kSmallest;
        while (capacity * 3 < count * 4) capacity *= 2;
        if (capacity > slots_.size()) rehash(capacity);
    }

    void add(std::size_t hash, std::size_t position) {
        reserve(used_ + 1);
        place(tagOf(hash) | (static_cast<std::uint64_t>(position) + 1));
        ++used_;
    }

    // Whether `matches(position)` holds for a position added with this hash.
    template <class Matches>
    bool contains(std::size_t hash, const Matches& matches) const {
        if (slots_.empty()) return false;
        const std::uint64_t tag = tagOf(hash);
        for (std::size_t at = home(tag);; at = (at + 1) & (slots_.size() - 1)) {
            const std::uint64_t slot = slots_[at];
            if (slot == 0) return false;
            if ((slot & kTagMask) == tag && matches(static_cast<std::size_t>((slot & ~kTagMask) - 1))) return true;
        }
    }

private:
    static constexpr std::size_t kSmallest = 16;
    static constexpr std::uint64_t kTagMask = 0xFFFFFFFF00000000ull;

    static std::uint64_t tagOf(std::size_t hash) { return static_cast<std::uint64_t>(hash) & kTagMask; }

    // The tag decides the first slot too (Fibonacci hashing of its bits), so
    // that growing needs no other part of the hash.
    std::size_t home(std::uint64_t tag) const {
        return static_cast<std::size_t>(((tag >> 32) * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }

    void place(std::uint64_t slot) {
        std::size_t at = home(slot & kTagMask);
        while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
        slots_[at] = slot;
    }

    void rehash(std::size_t capacity) {
        std::vector<std::uint64_t> old(capacity, 0);
        old.swap(slots_);
        for (const std::uint64_t slot : old)
            if (slot != 0) place(slot);
    }

    std::vector<std::uint64_t> slots_;
    std::size_t used_ = 0;
};

}  // namespace engine
