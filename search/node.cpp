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
#include "common/cell_bits.h"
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

// The node's stone on the search line, from the node's start to its return. It goes on
// the board only when a generator call needs the board (put_line_on_board); leaving takes
// it off the board, or out of the stone sets alone when it never went on.
class LineStone {
public:
    LineStone(Engine& e, int move, int mover) : e_(e), move_(move), mover_(mover), index_(e.search.line_stones++) {
        e.search.line_cell[index_] = static_cast<int16_t>(move);
        e.search.line_side[index_] = static_cast<uint8_t>(mover);
    }
    ~LineStone() {
        e_.search.line_stones = index_;
        if (e_.search.placed_stones > index_) {
            remove_stone(e_, move_);
            e_.search.placed_stones = index_;
        } else {
            remove_cell(e_.pos.stone_bits[mover_], move_);
        }
    }
    LineStone(const LineStone&) = delete;
    LineStone& operator=(const LineStone&) = delete;

private:
    Engine& e_;
    const int move_, mover_, index_;
};

// Everything the node needs from the generator, read at once before any child calls it
// again: from the memo of the position, where the node's stone joins the stone sets
// alone, or from the generator, with the stones of the line still off the board put on it.
NodeGen generate(Engine& e, int move, int mover, const GenRequest& req) {
    NodeGen g;
    if (recall_node(e, move, mover, req, g)) {
        add_cell(e.pos.stone_bits[mover], move);
    } else {
        put_line_on_board(e);
        generate_for_node(e, req, g);
    }
    return g;
}

// The value of a node that is not searched on: a win of the side to move (its winning
// move recorded at the next ply), a quiet position, no move, or a leaf's static value
// with noise. False for a node whose moves are to be searched.
bool settled_value(Engine& e, const NodeGen& g, const int16_t* list, int depth, Line& line, int32_t& value) {
    if (g.win_found) {
        if (depth < LINE_PLIES) line[depth + 1] = list[1];
        value = WIN_SCORE - depth;
    } else if (g.quiet_position) {
        value = 0;
    } else if (list[0] == 0) {
        value = LOSS_SCORE + depth;
    } else if (g.leaf_node) {
        value = g.leaf_eval + static_cast<int32_t>(LEAF_NOISE) - static_cast<int32_t>(rand16(e) % (2 * LEAF_NOISE + 1));
    } else {
        return false;
    }
    return true;
}

// Past the depth limit, and where no value inside the window is still reachable at this
// distance, only lines whose alpha is itself a loss beyond the limit go on. True, with
// the value, for a node cut here.
bool horizon_cut(const Engine& e, int depth, Window w, int32_t& value) {
    const int32_t limit = e.search.depth_limit;
    if (depth < limit && w.alpha + depth < WIN_SCORE && w.beta - depth > LOSS_SCORE) return false;
    if (w.beta <= depth + LOSS_SCORE) {
        value = w.beta;
        return true;
    }
    if (w.alpha > limit + LOSS_SCORE) {
        value = w.alpha;
        return true;
    }
    return false;
}

// The moves of the list that make a four, from the answer's mask (the board may still
// lack the line's stones), and how many do not: an extension needs one of those.
struct FourMoves {
    uint64_t fours[CELL_WORDS];
    int four_free;
};
FourMoves four_moves(const Engine& e, const NodeGen& g, const int16_t* list, int side) {
    FourMoves f{};
    for (int i = 1; i <= list[0]; ++i) {
        const int c = list[i];
        const bool four = i <= FOUR_MASK_MOVES ? (g.four_mask >> (i - 1) & 1) != 0 : makes_four(e, c, side);
        if (four) add_cell(f.fours, c);
        else ++f.four_free;
    }
    return f;
}

// The re-search of an extension: two plies deeper, with the budget of the parent node.
NodeResult extended(Engine& e, NodeMove child, Window w, int32_t budget, Line& line, const LineCounts& counts) {
    e.search.depth_limit += EXTENSION_PLIES;
    e.search.extension_count += 1;
    const NodeResult r = search_node(e, child, w, budget, line, counts);
    e.search.depth_limit -= EXTENSION_PLIES;
    e.search.extension_count -= 1;
    return r;
}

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
    SearchState& s = e.search;
    for (int i = s.placed_stones; i < s.line_stones; ++i) place_stone(e, s.line_cell[i], s.line_side[i]);
    s.placed_stones = s.line_stones;
}

NodeResult search_node(Engine& e, const NodeMove node, Window window, const int32_t budget, Line& line,
                       LineCounts counts) {
    PENTAD_LINE_GUARD(e);
    ++e.search.nodes;
    const int side = node.side, depth = node.depth, mover = side ^ 3;
    counts.path_counts[0] = counts.wide_counts[side];

    CellList<MOVE_LIST_CAPACITY> list;
    const LineStone stone(e, node.move, mover);
    const GenRequest req{.side = side, .budget = budget, .ply = depth, .moves = list.data(),
                         .path_counts = counts.path_counts, .width = 0};
    const NodeGen g = generate(e, node.move, mover, req);
    if (g.wide_list) ++counts.wide_counts[side];
    if (g.five_threat) ++counts.path_counts[mover];  // the move made a four
    if (g.four_answer && side != e.search.root_side) ++counts.path_counts[0];

    int32_t value;
    if (settled_value(e, g, list.data(), depth, line, value) || horizon_cut(e, depth, window, value))
        return {value, g.five_threat};

    const int count = list[0];
    const FourMoves fours = four_moves(e, g, list.data(), side);
    const int32_t share = child_budget(e, budget, count, g.forced_reply, g.defence_count);
    int32_t& alpha = window.alpha;
    const int32_t beta = window.beta;

    Line saved = line;
    if (depth < LINE_PLIES) line[0] = static_cast<int16_t>(depth);
    for (int i = 1; i <= count; ++i) {
        const int m = list[i];
        if (depth < LINE_PLIES) {
            line[depth + 1] = static_cast<int16_t>(m);
            line[0] = static_cast<int16_t>(depth + 1);
        }
        const NodeMove child{m, mover, depth + 1};
        NodeResult r;
        bool taken = true;
        if (count > 1 && e.search.extension_count < MAX_EXTENSIONS && fours.four_free > 0 && has_cell(fours.fours, m)) {
            // A null-window test first; only a four that beats alpha is searched again,
            // deeper and with the whole budget of this node.
            r = search_node(e, child, {-alpha - 1, -alpha}, share, line, counts);
            if (-r.value <= alpha) taken = false;
            else r = extended(e, child, {-beta, -alpha}, budget, line, counts);
        } else {
            r = search_node(e, child, {-beta, -alpha}, share, line, counts);
        }
        const int32_t v = -r.value;
        if (taken && v > alpha) {
            saved = line;
            alpha = v;
            // After a four and its forced answer, the side to move's next move of the line
            // is tried right after m.
            if (r.made_four && saved[0] >= depth + 3) promote_move(list.data(), i + 1, saved[depth + 3]);
        }
        if (alpha >= beta || i == count || time_up(e)) break;
    }

    line = saved;
    return {alpha, g.five_threat};
}

}  // namespace pentad
