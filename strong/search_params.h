// The strong search's margins, reductions and extensions, each fixed by matches at a
// fast control (one change at a time against the version before). Depths are in plies,
// values in evaluation units (VALUE_PER_LOGIT of them make one unit of the logistic).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "strong/types.h"

namespace pentad::strong::params {

constexpr int CLOCK_MASK = 255;  // the clock is read every 256 nodes

// Root
constexpr Value ASPIRATION_WINDOW = 24;
constexpr int ASPIRATION_DEPTH = 5;

// Forced blocks: the block of a five costs no depth.
constexpr float FIVE_BLOCK_EXTENSION = 1.0f;

// Razoring into the four-search below alpha, at shallow depths.
constexpr float RAZOR_DEPTH = 3.0f;
constexpr Value razor_margin(float d) { return static_cast<Value>(20 + 60 * d); }

// Reverse futility: the static value far above beta.
constexpr float FUTILITY_DEPTH = 6.0f;
constexpr Value futility_margin(float d, bool improving) { return static_cast<Value>(60 * (d - (improving ? 1 : 0))); }

// Null move.
constexpr float NULL_MOVE_DEPTH = 4.0f;
constexpr Value null_move_margin(float d) { return static_cast<Value>(std::max(0.0f, 120 - 10 * d)); }
constexpr float null_move_reduction(float d) { return 3.5f + 0.15f * d; }

// Internal iterative reduction: a PV node without a table move.
constexpr float IIR_PV = 0.5f;
constexpr float IIR_CUT_DEPTH = 6.0f;
constexpr float IIR_CUT = 1.0f;

// Move-count pruning and the pruning of moves with no threat at all.
inline int futility_move_count(float d, bool improving) {
    static const auto counts = [] {
        std::array<int, 64> c{};
        for (int i = 0; i < 64; ++i) c[i] = 3 + static_cast<int>(std::pow(i, 1.3));
        return c;
    }();
    const int i = std::clamp(static_cast<int>(d), 0, 63);
    return improving ? counts[i] : counts[i] * 2 / 3;
}
constexpr float TRIVIAL_PRUNE_DEPTH = 4.0f;
constexpr int DISTRACT_DISTANCE = 4;  // farther from both last moves: a move that distracts

// Late-move reductions: about ln(depth) ln(move), then adjusted.
inline float base_reduction(float d, int move_count) {
    static const auto logs = [] {
        std::array<float, 256> l{};
        for (int i = 1; i < 256; ++i) l[i] = static_cast<float>(std::log(i));
        return l;
    }();
    return 1.0f * logs[std::clamp(static_cast<int>(d), 1, 255)] * logs[std::clamp(move_count, 1, 255)];
}
constexpr float LMR_PV = 1.0f;
constexpr float LMR_TT_PV = 0.5f;
constexpr float LMR_CUT_NODE = 1.5f;
constexpr float LMR_NOT_IMPROVING = 0.5f;
constexpr float LMR_USELESS_DEFENCE_FAR = 1.5f;  // a defence far from the opponent's last move
constexpr float LMR_USELESS_DEFENCE_OWN = 0.75f; // and from one's own
constexpr float LMR_CONTINUED_ATTACK = 0.75f;    // an attack that follows one's attack
constexpr float LMR_STRONG_THREAT = 1.0f;        // a four-three or a double three
constexpr float LMR_DISTRACT = 0.5f;
constexpr int LMR_HISTORY_DIVISOR = 6000;
// A move whose ordering score lies far below the node's best is reduced more: a ply for
// every POLICY_GAP_PER_PLY of the gap, up to POLICY_MAX_REDUCTION.
constexpr float POLICY_GAP_PER_PLY = 300.0f;
constexpr float POLICY_MAX_REDUCTION = 2.0f;

// Extensions.
constexpr float TT_MOVE_EXTENSION_PV = 0.25f;
constexpr float SINGULAR_DEPTH = 7.0f;
constexpr float SINGULAR_TT_DEPTH = 3.0f;
constexpr Value singular_margin(float d) { return static_cast<Value>(1.0f * d); }
constexpr float MAX_EXTRA_EXTENSION = 8.0f;

// The four-search below the horizon.
constexpr int VCF_MAX_PLIES = 24;       // attacking fours in a row at most
constexpr Value VCF_DELTA_MARGIN = 1200;

// History.
constexpr int HISTORY_LIMIT = 16000;
constexpr int history_bonus(int depth) { return std::min(32 * depth * depth, 2000); }

}  // namespace pentad::strong::params
