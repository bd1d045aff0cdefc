#include "strong/tt.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <new>

namespace pentad::strong {

void TranspositionTable::Free::operator()(void* p) const { std::free(p); }

void TranspositionTable::resize(std::size_t bytes) {
    if (bytes < MIN_BYTES) bytes = MIN_BYTES;
    // The block holds the clusters and the slack to align them.
    const std::size_t clusters = (bytes - sizeof(Cluster)) / sizeof(Cluster);
    if (clusters == clusters_) return;
    block_.reset();
    table_ = nullptr;
    clusters_ = 0;
    void* block = std::calloc(clusters + 1, sizeof(Cluster));
    if (!block) {
        // No room for all of it: a smaller table, down to none at all.
        if (bytes > MIN_BYTES) resize(bytes / 2);
        return;
    }
    block_.reset(block);
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    table_ = reinterpret_cast<Cluster*>((address + sizeof(Cluster) - 1) / sizeof(Cluster) * sizeof(Cluster));
    clusters_ = clusters;
    age_ = 0;
    stored_ = false;
}

void TranspositionTable::clear() {
    // An unused table stays untouched, so that its pages are not made resident for nothing.
    if (clusters_ && stored_) std::memset(static_cast<void*>(table_), 0, clusters_ * sizeof(Cluster));
    stored_ = false;
    age_ = 0;
}

const TTEntry* TranspositionTable::probe(uint64_t key) const {
    if (!clusters_) return nullptr;
    const Cluster* c = cluster_of(key);
    const uint32_t check = static_cast<uint32_t>(key);
    for (const TTEntry& e : c->entry)
        if (e.key == check && e.bound() != BOUND_NONE) return &e;
    return nullptr;
}

void TranspositionTable::store(uint64_t key, Value value, Value eval, Sq move, int depth, Bound bound, bool pv) {
    if (!clusters_) return;
    stored_ = true;
    Cluster* c = cluster_of(key);
    const uint32_t check = static_cast<uint32_t>(key);
    TTEntry* target = &c->entry[0];
    int worst = INT32_MAX;
    for (TTEntry& e : c->entry) {
        if (e.key == check || e.bound() == BOUND_NONE) {
            target = &e;
            break;
        }
        // Older searches' entries go first, then the shallowest.
        const int age_gap = ((age_ - (e.age_bound & TT_AGE_MASK)) & TT_AGE_MASK) / TT_AGE_STEP;
        const int worth = e.depth8 - 8 * age_gap;
        if (worth < worst) {
            worst = worth;
            target = &e;
        }
    }
    // A deeper entry of the same position keeps its move when the new one has none.
    if (target->key == check && move == NO_SQ) move = target->move;
    const int depth8 = std::clamp(depth + TT_DEPTH_OFFSET, 1, 255);
    if (target->key == check && bound != BOUND_EXACT && depth8 + 2 < target->depth8 &&
        (target->age_bound & TT_AGE_MASK) == age_)
        return;
    target->key = check;
    target->value = static_cast<int16_t>(value);
    target->eval = static_cast<int16_t>(eval);
    target->move = move;
    target->depth8 = static_cast<uint8_t>(depth8);
    target->age_bound = static_cast<uint8_t>(age_ | (pv ? TT_PV_FLAG : 0) | bound);
}

}  // namespace pentad::strong
