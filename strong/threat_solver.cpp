/*
 * Proves forced wins by a recursion in which attacking and defending nodes alternate: an attacking
 * node needs one threat that wins, a defending node needs a win against each reply it tries. vcf
 * and vct reset the counters with begin, then play and undo moves on the caller's board. The
 * current line lives in stack_, indexed by ply, and found copies it to best_ when a branch wins.
 * The VCT runs the VCF at its own nodes before trying threes, and both draw on one failure cache
 * and one node budget. Once aborted_ is set, the pending calls unwind with false.
 */
#include "strong/threat_solver.h"

#include "strong/movegen.h"

namespace pentad::strong {

namespace {

// Fours the VCT tries at each attacking node before its threes.
constexpr int VCF_IN_VCT = 8;
constexpr uint64_t CLOCK_MASK = 127;

}  // namespace

ThreatSolver::ThreatSolver() : cache_(new Failure[std::size_t{1} << CACHE_BITS]) { clear(); }

// Depth -1 marks an empty slot: lookups come with a depth of at least 1, so even a key of zero
// finds no failure here.
void ThreatSolver::clear() {
    for (std::size_t i = 0; i < (std::size_t{1} << CACHE_BITS); ++i) cache_[i] = {0, -1};
}

// The top 16 bits of the key pick the slot, and the whole key is compared. A failure at depth 6
// also answers for 4, but not for 8.
bool ThreatSolver::failed_before(uint64_t key, int depth) const {
    const Failure& f = cache_[key >> (64 - CACHE_BITS)];
    return f.key == key && f.depth >= depth;
}

void ThreatSolver::remember_failure(uint64_t key, int depth) {
    if (aborted_) return;  // an aborted search proved nothing
    Failure& f = cache_[key >> (64 - CACHE_BITS)];
    if (f.key != key || f.depth < depth) f = {key, depth};
}

bool ThreatSolver::count_node() {
    if (++nodes_ > limit_) aborted_ = true;
    else if ((nodes_ & CLOCK_MASK) == 0 && clock_ && clock_->elapsed_ms() >= deadline_ms_) aborted_ = true;
    return !aborted_;
}

// Copies the line because later branches overwrite stack_. A defending node may get here for one
// reply and then be refuted by the next, so best_ counts only when the root call returns true.
void ThreatSolver::found(int ply, int more) {
    best_.length = ply;
    best_.plies_to_five = ply + more;
    for (int i = 0; i < ply; ++i) best_.moves[i] = stack_[i];
}

void ThreatSolver::begin(uint64_t node_limit) {
    nodes_ = 0;
    limit_ = node_limit;
    aborted_ = false;
    best_.length = 0;
}

void ThreatSolver::found_two_fives(const Board& b, int attacker, int ply) {
    Sq two[2];
    b.find_all(attacker, THREAT_FIVE, two, 2);
    stack_[ply] = two[0];  // any block; the other five follows
    stack_[ply + 1] = two[1];
    found(ply + 2);
}

bool near_each_other(Sq a, Sq b) {
    const int dx = sq_x(a) > sq_x(b) ? sq_x(a) - sq_x(b) : sq_x(b) - sq_x(a);
    const int dy = sq_y(a) > sq_y(b) ? sq_y(a) - sq_y(b) : sq_y(b) - sq_y(a);
    const int far = dx > dy ? dx : dy;
    return far <= 2 || ((dx == 0 || dy == 0 || dx == dy) && far <= WINDOW);
}

bool ThreatSolver::vcf(Board& b, int threats, uint64_t node_limit, ThreatLine* line, bool local) {
    begin(node_limit);
    local_ = local;
    const bool win = vcf_attack(b, threats, 0);
    if (win && line) *line = best_;
    return win;
}

bool ThreatSolver::vct(Board& b, int threats, uint64_t node_limit, ThreatLine* line) {
    begin(node_limit);
    // An earlier local VCF may have left this set, and the VCF run inside the VCT would then skip
    // distant fours.
    local_ = false;
    // Deepening: short wins first, and the failures of each depth prune the next.
    bool win = false;
    for (int depth = 1; depth <= threats && !win && !aborted_; ++depth) win = vct_attack(b, depth, 0);
    if (win && line) *line = best_;
    return win;
}

// ---- fours only

bool ThreatSolver::vcf_attack(Board& b, int depth, int ply) {
    if (!count_node() || ply >= MAX_PLY - 4) return false;
    const int us = b.side_to_move(), them = other(us);
    if (b.count(us, THREAT_FIVE)) {
        stack_[ply] = b.find(us, THREAT_FIVE);
        found(ply + 1);
        return true;
    }
    const int their_fives = b.count(them, THREAT_FIVE);
    if (their_fives >= 2) return false;
    if (their_fives == 1) {
        // The block must itself be a four, or the attack is over.
        const Sq block = b.find(them, THREAT_FIVE);
        if (b.threat(block, us) < THREAT_FOUR || depth <= 0) return false;
        stack_[ply] = block;
        b.play(block);
        const bool win = vcf_defend(b, depth - 1, ply + 1);
        b.undo();
        return win;
    }
    // Tested only once the opponent is known to have no five, which would come first. Found at ply
    // 2, the line is 3 moves long and plies_to_five is 5: the block and the five follow.
    if (b.count(us, THREAT_WIN_FOUR)) {
        stack_[ply] = b.find(us, THREAT_WIN_FOUR);
        found(ply + 1, 2);
        return true;
    }
    // Depth pays for threats, not for the finish: with none left, a five or an open four at hand
    // has already been taken above.
    if (depth <= 0) return false;
    // The searches share one cache, so the constant keeps a failure of one kind from answering for
    // another.
    const uint64_t key = b.hash() ^ (local_ ? KIND_LOCAL_VCF : KIND_VCF);
    if (failed_before(key, depth)) return false;
    ScoredMove moves[MAX_MOVES];
    int n = generate_threats(b, THREAT_FOUR, THREAT_FOUR_THREE, moves);
    if (local_ && ply >= 2) {
        const Sq last = stack_[ply - 2];
        int kept = 0;
        for (int i = 0; i < n; ++i)
            if (near_each_other(moves[i].sq, last)) moves[kept++] = moves[i];
        n = kept;
    }
    return try_threats<&ThreatSolver::vcf_defend>(b, moves, n, depth, ply, key);
}

template <bool (ThreatSolver::*Defend)(Board&, int, int)>
bool ThreatSolver::try_threats(Board& b, ScoredMove* moves, int n, int depth, int ply, uint64_t key) {
    sort_moves(moves, n);
    for (int i = 0; i < n; ++i) {
        stack_[ply] = moves[i].sq;
        b.play(moves[i].sq);
        const bool win = (this->*Defend)(b, depth - 1, ply + 1);
        b.undo();
        if (win) return true;
        if (aborted_) return false;
    }
    remember_failure(key, depth);
    return false;
}

bool ThreatSolver::vcf_defend(Board& b, int depth, int ply) {
    if (!count_node() || ply >= MAX_PLY - 4) return false;
    const int us = b.side_to_move(), them = other(us);  // us: the defender
    if (b.count(us, THREAT_FIVE)) return false;
    const int fives = b.count(them, THREAT_FIVE);
    if (fives >= 2) {
        found_two_fives(b, them, ply);
        return true;
    }
    if (fives == 0) return false;
    const Sq block = b.find(them, THREAT_FIVE);
    stack_[ply] = block;
    b.play(block);
    const bool win = vcf_attack(b, depth, ply + 1);
    b.undo();
    return win;
}

// ---- fours and threes

bool ThreatSolver::vct_attack(Board& b, int depth, int ply) {
    if (!count_node() || ply >= MAX_PLY - 4) return false;
    const int us = b.side_to_move(), them = other(us);
    if (b.count(us, THREAT_FIVE)) {
        stack_[ply] = b.find(us, THREAT_FIVE);
        found(ply + 1);
        return true;
    }
    const int their_fives = b.count(them, THREAT_FIVE);
    if (their_fives >= 2) return false;
    if (their_fives == 1) {
        // The block keeps the attack only when a threat of ours still stands after it.
        const Sq block = b.find(them, THREAT_FIVE);
        // Unlike in the VCF, the block need not be a four and costs no depth; vct_defend rejects
        // it when it leaves no threat.
        stack_[ply] = block;
        b.play(block);
        const bool win = vct_defend(b, depth, ply + 1);
        b.undo();
        return win;
    }
    if (b.count(us, THREAT_WIN_FOUR)) {
        stack_[ply] = b.find(us, THREAT_WIN_FOUR);
        found(ply + 1, 2);
        return true;
    }
    if (depth <= 0) return false;
    // The VCF may use its 8 fours whatever depth is left here. It goes on from the same ply, so
    // its win records the whole line from the root.
    if (vcf_attack(b, VCF_IN_VCT, ply)) return true;
    if (aborted_) return false;
    // Against a defender who can make an open four, a three is too slow.
    if (b.count(them, THREAT_WIN_FOUR)) return false;
    const uint64_t key = b.hash() ^ KIND_VCT;
    if (failed_before(key, depth)) return false;
    ScoredMove moves[MAX_MOVES];
    int n = generate_threats(b, THREAT_OPEN_THREE, THREAT_FOUR_THREE, moves);
    if (ply >= 2) {
        // A threat sequence builds on itself: after the first, a three must lie near one of
        // the attacker's last two moves; fours, which cost the defender a move, anywhere.
        int kept = 0;
        for (int i = 0; i < n; ++i)
            if (b.threat(moves[i].sq, us) >= THREAT_FOUR || near_each_other(moves[i].sq, stack_[ply - 2]) ||
                (ply >= 4 && near_each_other(moves[i].sq, stack_[ply - 4])))
                moves[kept++] = moves[i];
        n = kept;
    }
    return try_threats<&ThreatSolver::vct_defend>(b, moves, n, depth, ply, key);
}

bool ThreatSolver::vct_defend(Board& b, int depth, int ply) {
    if (!count_node() || ply >= MAX_PLY - 4) return false;
    const int us = b.side_to_move(), them = other(us);  // us: the defender
    if (b.count(us, THREAT_FIVE)) return false;
    const int fives = b.count(them, THREAT_FIVE);
    if (fives >= 2) {
        found_two_fives(b, them, ply);
        return true;
    }
    if (fives == 1) {
        const Sq block = b.find(them, THREAT_FIVE);
        stack_[ply] = block;
        b.play(block);
        const bool win = vct_attack(b, depth, ply + 1);
        b.undo();
        return win;
    }
    // Must follow the tests for fives: against a four the defender has to block and has no time
    // for an open four.
    if (b.count(us, THREAT_WIN_FOUR)) return false;
    if (b.count(them, THREAT_WIN_FOUR) == 0) return false;  // the attacker's move threatened nothing
    ScoredMove moves[MAX_MOVES];
    const int n = generate_defences(b, moves);
    if (n == 0) {
        // At ply 1 plies_to_five becomes 5: a free reply, the open four, a block and the five
        // follow the attacker's move.
        found(ply, 4);  // no defence: the open four comes next, then the five
        return true;
    }
    sort_moves(moves, n);
    // One reply that holds refutes the threat, so sorting the best replies first ends the loop
    // early. Replies cost no depth.
    for (int i = 0; i < n; ++i) {
        stack_[ply] = moves[i].sq;
        b.play(moves[i].sq);
        const bool win = vct_attack(b, depth, ply + 1);
        b.undo();
        if (!win) return false;
    }
    return true;
}

}  // namespace pentad::strong
