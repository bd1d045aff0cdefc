// The search's memo of generator calls. A threat search reaches the same position by
// many move orders (a four and its block played in either order, the null-window test
// of a four and its re-search), and the generator's answer for a node depends only on
// the stones, the side to move and the node's request: its width, and whether the node
// may be a leaf. The memo keeps, per position, what a node reads of that answer, so that
// a position met again skips the triage, the threat ladder and the selection.
//
// An entry holds the position itself (both stone sets), not only a hash of it, so a hit
// is exact. Its parts:
// - the outcome: a win, a quiet position or the block of a five decide the node's list
//   whatever the request; otherwise the forced-reply flags, the defence count and
//   whether the position could be a leaf (no five, four or four-three threat in the
//   lists). An answer neither decided nor forced is the wide candidate marking's, so
//   the width a request gets there follows from the flags and is not stored;
// - the inner list: the moves of the last non-leaf request, the width it ran with, and
//   which of its moves make a four (the node's extension test reads no more of the board).
//   The selection takes cells best first until the width is reached or no candidate is
//   left, so a list serves every width up to its own, and any width when it ended
//   before its width;
// - the leaf part: the leaf list's length and the leaf value without the path term,
//   which depends on the node's path counters and is added again on a hit.
// The memo lives for one root search (an epoch), since the leaf width and the root side
// belong to the search.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "common/engine.h"

namespace pentad {

constexpr int GEN_MEMO_BITS = 16;
constexpr int GEN_MEMO_MOVES = 32;  // room for the widest inner list (24 cells)

// One position of the memo: the position (the stone sets of X and O and the side to move),
// the epoch of the root search that wrote it, and what a node reads of the generator's
// answer there.
struct GenMemoEntry {
    uint64_t stones[2][STONE_WORDS];
    uint32_t epoch;      // 0: never written
    uint8_t side;
    uint8_t flags;       // GenMemoFlag bits
    int16_t defence_count;
    int32_t leaf_base;   // leaf value without the path term
    uint8_t inner_width; // width the inner list was selected with
    uint8_t count;       // cells of the inner list, or of the decided list
    uint8_t leaf_count;  // cells of the leaf list
    uint32_t four_mask;  // bit i - 1: moves[i] makes a four for the side to move
    int16_t moves[GEN_MEMO_MOVES];
};

// The memo: 12.5 MiB of entries, which a program keeps for all its decisions. It comes
// from calloc, whose zero pages a run that does not search never touches; the type has
// no constructor, so the zeroes are its values (the allocation creates it implicitly).
struct GenMemo {
    uint32_t epoch;  // the running root search's epoch; entries of others are stale
    GenMemoEntry entries[1 << GEN_MEMO_BITS];
};
static_assert(std::is_trivially_default_constructible_v<GenMemo> && std::is_trivially_destructible_v<GenMemo>,
              "a GenMemo may live in zeroed storage without a constructor");

struct GenMemoFree {
    void operator()(GenMemo* m) const;
};
using GenMemoPtr = std::unique_ptr<GenMemo, GenMemoFree>;
// A fresh memo, every entry never written.
GenMemoPtr make_gen_memo();

// What a node reads of its generator call, from the generator or from the memo.
struct NodeGen {
    bool win_found;
    bool quiet_position;
    bool forced_reply;
    bool leaf_node;
    bool five_threat;  // the opponent threatens a five: list 2
    bool four_answer;  // the opponent has a straight four to answer: list 6
    int32_t defence_count;
    int32_t leaf_eval;
    uint32_t four_mask;  // bit i - 1: move i makes a four for the side to move (inner lists)
    bool wide_list;      // the list is a whole list of the wide fallback's width
};
constexpr int FOUR_MASK_MOVES = 32;  // the moves four_mask covers

// Starts the memo for one root search: a new epoch, the stone sets taken from the board.
void gen_memo_begin(Engine& e);
// Ends it: later node searches outside a root search run without the memo.
inline void gen_memo_end(Engine& e) { e.search.memo_live = 0; }

// The memo's answer to the request (side, budget, ply, path counts, room for the moves)
// in the position that mover's stone on the empty cell move makes, asked before the stone
// is placed: a node that the answer decides (a win, a quiet position, no move, a leaf)
// then never touches the board. Fills req.moves (room for MOVE_LIST_CAPACITY cells) and
// g; false when the memo has no answer.
bool recall_node(Engine& e, int move, int mover, const GenRequest& req, NodeGen& g);
// The generator's answer to the request for the board as it stands, remembered for the
// position when the memo is live. Fills req.moves and g; the board, codes and scores must
// be those of the position.
void generate_for_node(Engine& e, const GenRequest& req, NodeGen& g);

}  // namespace pentad
