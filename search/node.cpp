// The recursive alpha-beta search below the root. A node plays its move, asks the
// generator for the replies of the side to move and either scores itself at once (a win,
// a quiet position, no move, a statically evaluated leaf) or searches the replies,
// sharing its node budget among them. Moves that make a four and look promising get a
// deeper re-search with the node's whole budget. Values near +-32000 count the plies
// to a forced result. The best line below the node is kept in the shared line buffer.
//
// Stack: a frame holds the two counter copies, a 63-cell move list and one saved line,
// about 500 bytes in an optimised build and 700 with AddressSanitizer; the generator's
// frame (about 2 KB) sits only on top of the deepest node. Even one ply per empty cell,
// 400 plies, stays below 300 KB, far inside the default 8 MB stack, so the search runs
// on the program's own thread.
#include "search/node.h"

#include <cstdint>

#include "board/place_stone.h"
#include "common/checks.h"
#include "common/random.h"
#include "movegen/width.h"
#include "search/gen_memo.h"
#include "search/move_order.h"
#include "search/time_budget.h"

namespace pentad {

namespace {

constexpr int LINE_PLIES = 20;          // plies 1..20 are recorded in the line buffer
constexpr uint32_t LEAF_NOISE = 100;    // a leaf's value is its static value +-100 at random
constexpr int MAX_EXTENSIONS = 2;       // extension re-searches open on one path at most
constexpr int32_t EXTENSION_PLIES = 2;  // an extension re-search raises the depth limit by two

}  // namespace

bool makes_four(const Engine& e, int cell, int side) {
    const uint16_t* codes = side == SIDE_X ? e.pos.code_x[cell] : e.pos.code_o[cell];
    for (int d = 0; d < 4; ++d)
        if (e.tables.line_class[codes[d]] < FIRST_THREE_CLASS) return true;  // five, straight four or four
    return false;
}

int32_t child_budget(const Engine& e, int32_t budget, int count, bool forced_reply,
                     int32_t defence_count) {
    // The budget is divided by the width, not by the number of moves: every move is
    // searched, the later ones on the same share.
    int32_t n = width_for_budget(e, budget);
    if (count < n) n = count;
    if (forced_reply) {
        const int32_t answers = defence_count + (count - defence_count) / 2;
        if (answers < n) n = answers;
    }
    return budget / n;
}

void put_line_on_board(Engine& e) {
    for (int i = e.search.placed_stones; i < e.search.line_stones; ++i) place_stone(e, e.search.line_cell[i], e.search.line_side[i]);
    e.search.placed_stones = e.search.line_stones;
}

int32_t search_node(Engine& e, int move, int side, int depth, int32_t alpha, int32_t beta,
                    int32_t budget, Line& line, const int16_t* path_counts, uint8_t& flag,
                    const int16_t* wide_counts) {
    PENTAD_LINE_GUARD(e);
    ++e.search.nodes;
    const int o = side ^ 3;

    // Own copies of the counters: changes reach only this node's descendants.
    int16_t a[3] = {path_counts[0], path_counts[1], path_counts[2]};
    int16_t b[3] = {wide_counts[0], wide_counts[1], wide_counts[2]};

    a[0] = b[side];

    // Everything the node needs from the generator is read at once, before any child
    // calls it again: from the memo of the position, or from the generator. The node's
    // stone joins the search line; it goes on the board, with the stones of the line
    // still off it, only when a generator call needs the board: a node the memo answers
    // leaves it off, and so does every node above a subtree that the memo answers whole.
    CellList<MOVE_LIST_CAPACITY> list;
    NodeGen g;
    const int index = e.search.line_stones++;
    e.search.line_cell[index] = static_cast<int16_t>(move);
    e.search.line_side[index] = static_cast<uint8_t>(o);
    if (recall_node(e, move, o, side, budget, depth, a, list.data(), g)) {
        e.pos.stone_bits[o][move >> 6] |= uint64_t{1} << (move & 63);
    } else {
        put_line_on_board(e);
        generate_for_node(e, side, budget, depth, a, list.data(), g);
    }
    const auto take_back = [&] {
        e.search.line_stones = index;
        if (e.search.placed_stones > index) {
            remove_stone(e, move);
            e.search.placed_stones = index;
        } else {
            e.pos.stone_bits[o][move >> 6] &= ~(uint64_t{1} << (move & 63));
        }
    };
    const int count = list[0];
    const bool five_threat = g.five_threat;  // move made a four
    if (count == WIDE_FALLBACK_WIDTH) ++b[side];
    if (five_threat) ++a[o];
    if (g.four_answer && side != e.search.root_side) ++a[0];
    flag = five_threat ? 1 : 0;

    if (g.win_found) {
        take_back();
        if (depth < LINE_PLIES) line[depth + 1] = list[1];
        return WIN_SCORE - depth;
    }
    if (g.quiet_position) {
        take_back();
        return 0;
    }
    if (count == 0) {
        take_back();
        return LOSS_SCORE + depth;
    }
    if (g.leaf_node) {
        take_back();
        return g.leaf_eval + static_cast<int32_t>(LEAF_NOISE) - static_cast<int32_t>(rand16(e) % (2 * LEAF_NOISE + 1));
    }
    const bool forced = g.forced_reply;
    const int32_t defence_count = g.defence_count;

    // Past the depth limit, and where no value inside the window is still reachable at
    // this distance, only lines whose alpha is itself a loss beyond the limit go on.
    if (depth >= e.search.depth_limit || alpha + depth >= WIN_SCORE || beta - depth <= LOSS_SCORE) {
        if (beta <= depth + LOSS_SCORE) {
            take_back();
            return beta;
        }
        if (alpha > e.search.depth_limit + LOSS_SCORE) {
            take_back();
            return alpha;
        }
    }

    // Moves that do not make a four; an extension needs at least one of them. The cells
    // that make one, from the answer's mask (the board may still lack the line's stones).
    uint64_t four_cells[STONE_WORDS] = {};
    int four_free = 0;
    for (int i = 1; i <= count; ++i) {
        const int c = list[i];
        const bool four = i <= FOUR_MASK_MOVES ? (g.four_mask >> (i - 1) & 1) != 0 : makes_four(e, c, side);
        if (four) four_cells[c >> 6] |= uint64_t{1} << (c & 63);
        else ++four_free;
    }
    if (count <= 1) four_free = 0;

    const int32_t share = child_budget(e, budget, count, forced, defence_count);

    Line saved = line;
    if (depth < LINE_PLIES) line[0] = static_cast<int16_t>(depth);

    for (int i = 1; i <= count; ++i) {
        const int m = list[i];
        if (depth < LINE_PLIES) {
            line[depth + 1] = static_cast<int16_t>(m);
            line[0] = static_cast<int16_t>(depth + 1);
        }
        uint8_t child_flag = 0;
        int32_t v;
        bool taken = true;
        if (count > 1 && e.search.extension_count < MAX_EXTENSIONS && four_free > 0 && (four_cells[m >> 6] >> (m & 63) & 1)) {
            // A null-window test first; only a four that beats alpha is searched again,
            // deeper and with the whole budget of this node.
            v = -search_node(e, m, o, depth + 1, -alpha - 1, -alpha, share, line, a,
                             child_flag, b);
            if (v <= alpha) {
                taken = false;
            } else {
                e.search.depth_limit += EXTENSION_PLIES;
                e.search.extension_count += 1;
                v = -search_node(e, m, o, depth + 1, -beta, -alpha, budget, line, a, child_flag, b);
                e.search.depth_limit -= EXTENSION_PLIES;
                e.search.extension_count -= 1;
            }
        } else {
            v = -search_node(e, m, o, depth + 1, -beta, -alpha, share, line, a, child_flag, b);
        }
        if (taken && v > alpha) {
            saved = line;
            alpha = v;
            // After a four and its forced answer, the side to move's next move of the line
            // is tried right after m.
            if (child_flag == 1 && saved[0] >= depth + 3)
                promote_move(list.data(), i + 1, saved[depth + 3]);
        }
        if (alpha >= beta || i == count || time_up(e)) break;
    }

    line = saved;
    take_back();
    return alpha;
}

}  // namespace pentad
