// The threat-space solver: does the side to move have a forced win by continuous fours
// (VCF), or by fours and open threes (VCT)? The attacker plays only threats; the
// defender's answers are the forced ones: the block of a four, and against an open
// three every cell that spoils it or a four of the defender's own. A defender's five, or
// an open four while the attacker has only made a three, refutes the line. Failures are
// remembered by position and remaining depth, so that the many move orders of a threat
// sequence are searched once. Fixed memory, allocated once; searches are bounded in
// threats and in nodes.
#pragma once

#include <cstdint>
#include <memory>

#include "common/platform.h"
#include "strong/board.h"
#include "strong/movegen.h"

namespace pentad::strong {

struct ThreatLine {
    int length = 0;
    Sq moves[MAX_PLY];  // the attacker's first move first, the defender's replies between
    int plies_to_five = 0;  // from the position to the attacker's five: the line's length
                            // and the open four's two plies when it ends with one
};

class ThreatSolver {
public:
    ThreatSolver();

    // A win by at most `threats` attacking moves for the side to move, within about
    // `node_limit` nodes. line, when given and the answer is yes, gets a winning line.
    // A local VCF tries, after its first four, only fours near the attacker's last one
    // (most continuous fours build on the four before): much faster, not complete.
    bool vcf(Board& b, int threats, uint64_t node_limit, ThreatLine* line = nullptr, bool local = false);
    bool vct(Board& b, int threats, uint64_t node_limit, ThreatLine* line = nullptr);

    // Nodes of the last call, and whether it ran out of nodes (its "no" is then unproven).
    uint64_t nodes() const { return nodes_; }
    bool aborted() const { return aborted_; }

    void clear();

    // Also stop when the clock passes deadline_ms (checked every few hundred nodes); a null
    // clock for none.
    void set_deadline(Platform* clock, int64_t deadline_ms) {
        clock_ = clock;
        deadline_ms_ = deadline_ms;
    }

private:
    enum Kind : uint64_t {
        KIND_VCF = 0x9A3F5C7E1D2B4F68ull,
        KIND_LOCAL_VCF = 0x6C2E8B41F7A3D095ull,
        KIND_VCT = 0x35D1E6A97C0B2F48ull
    };

    void begin(uint64_t node_limit);
    bool vcf_attack(Board& b, int depth, int ply);
    bool vcf_defend(Board& b, int depth, int ply);
    bool vct_attack(Board& b, int depth, int ply);
    bool vct_defend(Board& b, int depth, int ply);
    // The attacker's threats in `moves`, best first, each answered by `Defend`; a position
    // none of them wins is remembered under `key` as failed to `depth`.
    template <bool (ThreatSolver::*Defend)(Board&, int, int)>
    bool try_threats(Board& b, ScoredMove* moves, int n, int depth, int ply, uint64_t key);
    bool count_node();
    // The line so far, `ply` moves, is a winning line; the five comes `more` plies after it.
    void found(int ply, int more = 0);
    // The defender to move faces two fives of `attacker`: the line ends with a block and
    // the other five.
    void found_two_fives(const Board& b, int attacker, int ply);
    bool failed_before(uint64_t key, int depth) const;
    void remember_failure(uint64_t key, int depth);

    struct Failure {
        uint64_t key;
        int32_t depth;
    };
    static constexpr int CACHE_BITS = 16;
    std::unique_ptr<Failure[]> cache_;

    Sq stack_[MAX_PLY];
    ThreatLine best_;
    uint64_t nodes_ = 0, limit_ = 0;
    bool aborted_ = false;
    bool local_ = false;
    Platform* clock_ = nullptr;
    int64_t deadline_ms_ = 0;
};

// Whether two cells are near: within two cells in both coordinates, or on one line within
// four cells.
bool near_each_other(Sq a, Sq b);

}  // namespace pentad::strong
