// The transposition table: clusters of five 12-byte entries in one 64-byte line, found
// by the high bits of the Zobrist key and checked by its low 32 bits. It is allocated
// once, at the size the manager allows, and kept across the moves of a process so that
// a game's searches reuse each other's work; entries of older searches are replaced
// first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "strong/types.h"

namespace pentad::strong {

enum Bound : uint8_t { BOUND_NONE = 0, BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3 };

// Depths are stored with an offset, so that the four-search below the horizon (depths
// under zero) keeps its results too.
constexpr int TT_DEPTH_OFFSET = 32;

// An entry's age_bound: the search's age in the high five bits, the PV flag, the bound in
// the low two.
constexpr uint8_t TT_BOUND_MASK = 3;
constexpr uint8_t TT_PV_FLAG = 4;
constexpr uint8_t TT_AGE_STEP = 8;
constexpr uint8_t TT_AGE_MASK = 0xF8;

struct TTEntry {
    uint32_t key;
    int16_t value;
    int16_t eval;
    Sq move;
    uint8_t depth8;
    uint8_t age_bound;

    Bound bound() const { return static_cast<Bound>(age_bound & TT_BOUND_MASK); }
    bool pv() const { return age_bound & TT_PV_FLAG; }
    int depth() const { return depth8 - TT_DEPTH_OFFSET; }
};

class TranspositionTable {
public:
    static constexpr int CLUSTER_ENTRIES = 5;
    static constexpr std::size_t MIN_BYTES = 1 << 20;

    // Room for as many clusters as fit in `bytes` (at least MIN_BYTES); less when the
    // memory is not there.
    void resize(std::size_t bytes);
    std::size_t bytes() const { return clusters_ ? (clusters_ + 1) * sizeof(Cluster) : 0; }  // with the slack
    void clear();
    void new_search() { age_ = static_cast<uint8_t>((age_ + TT_AGE_STEP) & TT_AGE_MASK); }

    // The entry of the key, or nullptr.
    const TTEntry* probe(uint64_t key) const;
    void store(uint64_t key, Value value, Value eval, Sq move, int depth, Bound bound, bool pv);
    // Fetches the key's cluster into the cache ahead of its probe.
    void prefetch(uint64_t key) const {
        if (clusters_) __builtin_prefetch(cluster_of(key));
    }

    // Mate values are kept relative to the node, not to the root.
    static Value to_tt(Value v, int ply) { return v >= DECIDED ? v + ply : v <= -DECIDED ? v - ply : v; }
    static Value from_tt(Value v, int ply) { return v >= DECIDED ? v - ply : v <= -DECIDED ? v + ply : v; }

private:
    struct alignas(64) Cluster {
        TTEntry entry[CLUSTER_ENTRIES];
        uint8_t pad[64 - CLUSTER_ENTRIES * sizeof(TTEntry)];
    };
    static_assert(sizeof(TTEntry) == 12 && sizeof(Cluster) == 64);

    // The cluster of a key: its high bits scaled to the table, (key * clusters) >> 64
    // in 32-bit halves (no 128-bit type on every target).
    Cluster* cluster_of(uint64_t key) const {
        const uint64_t n = clusters_, key_high = key >> 32, key_low = key & 0xFFFFFFFFu;
        const uint64_t n_high = n >> 32, n_low = n & 0xFFFFFFFFu;
        const uint64_t cross = key_high * n_low + ((key_low * n_low) >> 32);
        const uint64_t high = key_high * n_high + (cross >> 32) + ((key_low * n_high + (cross & 0xFFFFFFFFu)) >> 32);
        return &table_[static_cast<std::size_t>(high)];
    }

    struct Free {
        void operator()(void* p) const;
    };
    // Fresh zeroed pages from calloc, so that a large table costs nothing until it is used;
    // table_ is the first cache-line boundary in the block.
    std::unique_ptr<void, Free> block_;
    Cluster* table_ = nullptr;
    std::size_t clusters_ = 0;
    uint8_t age_ = 0;
    bool stored_ = false;  // anything stored since the table was fresh: clear() then has work
};

}  // namespace pentad::strong
