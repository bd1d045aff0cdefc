// The search's memo of generator calls (see gen_memo.h).
#include "search/gen_memo.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "common/cell_bits.h"
#include "eval/evaluation.h"
#include "movegen/gen_interface.h"
#include "movegen/generator.h"
#include "movegen/width.h"
#include "search/node.h"

namespace pentad {

namespace {

enum GenMemoFlag : uint8_t {
    WIN = 1,           // the list is decided: a win, a quiet position or a five to block
    QUIET = 2,
    FIVE_THREAT = 4,
    FORCED = 8,
    FOUR_ANSWER = 16,
    NO_FORCING = 32,   // no threat in lists 2..8: a node of small budget is a leaf
    HAS_INNER = 64,
    HAS_LEAF = 128,
};
constexpr uint8_t DECIDED = WIN | QUIET | FIVE_THREAT;

static_assert(sizeof(GenMemoEntry::stones) == 2 * sizeof(Position::stone_bits[0]), "both stone sets");

// The entry of the position: the products of each word pair with fixed odd keys, summed,
// then the high bits of a multiplicative mix, so that every stone moves the index.
GenMemoEntry& entry_for(Engine& e, int side) {
    static constexpr uint64_t KX[STONE_WORDS] = {0x9E3779B97F4A7C15, 0xC2B2AE3D27D4EB4F, 0x165667B19E3779F9,
                                                 0xD6E8FEB86659FD93, 0xFF51AFD7ED558CCD, 0xC4CEB9FE1A85EC53,
                                                 0x94D049BB133111EB};
    static constexpr uint64_t KO[STONE_WORDS] = {0xBF58476D1CE4E5B9, 0x2545F4914F6CDD1D, 0x27D4EB2F165667C5,
                                                 0x85EBCA77C2B2AE63, 0xA0761D6478BD642F, 0xE7037ED1A0B428DB,
                                                 0x8EBC6AF09C88C6E3};
    const uint64_t* x = e.pos.stone_bits[SIDE_X];
    const uint64_t* o = e.pos.stone_bits[SIDE_O];
    uint64_t h = static_cast<uint64_t>(side);
    for (int i = 0; i < STONE_WORDS; ++i) h += (x[i] + KX[i]) * (o[i] + KO[i]);
    h = (h ^ (h >> 31)) * 0x9E3779B97F4A7C15;
    return e.memo.entries[h >> (64 - GEN_MEMO_BITS)];
}

bool same_position(const Engine& e, const GenMemoEntry& m, int side) {
    return m.epoch == e.memo.epoch && m.side == side &&
           std::memcmp(m.stones[0], e.pos.stone_bits[SIDE_X], sizeof m.stones[0]) == 0 &&
           std::memcmp(m.stones[1], e.pos.stone_bits[SIDE_O], sizeof m.stones[1]) == 0;
}

void read_flags(const GenMemoEntry& m, NodeGen& g) {
    g.win_found = m.flags & WIN;
    g.quiet_position = m.flags & QUIET;
    g.five_threat = m.flags & FIVE_THREAT;
    g.forced_reply = m.flags & FORCED;
    g.four_answer = m.flags & FOUR_ANSWER;
    g.defence_count = m.defence_count;
    g.leaf_eval = 0;
    g.four_mask = 0;
    g.wide_list = false;
}

// The memo's answer to the request, or false when it has none.
bool recall(const Engine& e, const GenMemoEntry& m, const GenRequest& req, NodeGen& g) {
    int16_t* moves = req.moves;
    if (m.flags & DECIDED) {
        read_flags(m, g);
        g.leaf_node = false;  // not read: a decided node returns or plays its one move
        moves[0] = m.count;
        moves[1] = m.moves[1];
        return true;
    }
    const bool leaf = req.budget < LEAF_BUDGET && (m.flags & NO_FORCING);
    if (leaf) {
        if (!(m.flags & HAS_LEAF)) return false;
        read_flags(m, g);
        g.leaf_node = true;
        g.leaf_eval = m.leaf_base + leaf_path_term(e, m.side, req.path_counts);
        moves[0] = m.leaf_count;  // the leaf's cells are never read, only their number
        return true;
    }
    if (!(m.flags & HAS_INNER)) return false;
    int32_t width = request_width(e, req.budget, req.ply);
    if (!(m.flags & FORCED) && wide_fallback(req.ply, req.path_counts)) width = WIDE_FALLBACK_WIDTH;
    // A list cut by its width serves the widths up to it; a list that ran out of
    // candidates first serves every width.
    if (m.count == m.inner_width && width > m.inner_width) return false;
    read_flags(m, g);
    g.leaf_node = false;
    const int n = m.count < width ? m.count : width;
    g.four_mask = m.four_mask;
    g.wide_list = width == WIDE_FALLBACK_WIDTH && n == WIDE_FALLBACK_WIDTH;
    moves[0] = static_cast<int16_t>(n);
    std::memcpy(moves + 1, m.moves + 1, static_cast<std::size_t>(n) * sizeof(int16_t));
    return true;
}

}  // namespace

void GenMemoFree::operator()(GenMemo* m) const { std::free(m); }

GenMemoPtr make_gen_memo() {
    void* p = std::calloc(1, sizeof(GenMemo));
    if (!p) throw std::bad_alloc();
    return GenMemoPtr(static_cast<GenMemo*>(p));
}

void gen_memo_begin(Engine& e) {
    ++e.memo.epoch;
    if (e.memo.epoch == 0) {  // wrapped: no entry may pass for the new epoch
        std::memset(e.memo.entries, 0, sizeof e.memo.entries);
        e.memo.epoch = 1;
    }
    std::memset(e.pos.stone_bits, 0, sizeof e.pos.stone_bits);
    for (int c = 0; c < CELLS; ++c)
        if (e.pos.board[c] == SIDE_X || e.pos.board[c] == SIDE_O) add_cell(e.pos.stone_bits[e.pos.board[c]], c);
    e.search.line_stones = e.search.placed_stones = 0;  // the root's own stones are all on the board
    e.search.memo_live = e.search.memo_off ? 0 : 1;
}

bool recall_node(Engine& e, int move, int mover, const GenRequest& req, NodeGen& g) {
    if (!e.search.memo_live) return false;
    // The position with the stone, for the moment of the look-up.
    add_cell(e.pos.stone_bits[mover], move);
    const GenMemoEntry& m = entry_for(e, req.side);
    const bool answered = same_position(e, m, req.side) && recall(e, m, req, g);
    remove_cell(e.pos.stone_bits[mover], move);
    return answered;
}

namespace {

// What the node reads of the generator call just made.
void read_answer(const Engine& e, const GenRequest& req, NodeGen& g) {
    const auto& lists = e.gen.threat_lists;
    const int16_t* moves = req.moves;
    g.win_found = e.gen.win_found;
    g.quiet_position = e.gen.quiet_position;
    g.five_threat = lists[OPP_FIVE][0] != 0;
    g.forced_reply = e.gen.forced_reply;
    g.four_answer = lists[OPP_STRAIGHT_FOUR][0] != 0;
    g.defence_count = e.gen.defence_count;
    // leaf_node is set only when the triage ran to its end; a decided node never reads it.
    const bool decided = g.win_found || g.quiet_position || g.five_threat;
    g.leaf_node = !decided && e.gen.leaf_node;
    g.leaf_eval = e.gen.leaf_eval;
    g.wide_list = req.width == WIDE_FALLBACK_WIDTH && moves[0] == WIDE_FALLBACK_WIDTH;
    g.four_mask = 0;
    if (!decided && !g.leaf_node) {
        const int n = moves[0] < FOUR_MASK_MOVES ? moves[0] : FOUR_MASK_MOVES;  // nodes offer at most 24 moves
        for (int i = 1; i <= n; ++i)
            if (makes_four(e, moves[i], req.side)) g.four_mask |= uint32_t{1} << (i - 1);
    }
}

// The answer into the position's entry. The flags are the position's own; the parts go
// in beside those already there.
void remember(const Engine& e, GenMemoEntry& m, const GenRequest& req, const NodeGen& g) {
    const int16_t* moves = req.moves;
    std::memcpy(m.stones[0], e.pos.stone_bits[SIDE_X], sizeof m.stones[0]);
    std::memcpy(m.stones[1], e.pos.stone_bits[SIDE_O], sizeof m.stones[1]);
    m.epoch = e.memo.epoch;
    m.side = static_cast<uint8_t>(req.side);
    uint8_t parts = m.flags & (HAS_INNER | HAS_LEAF);
    uint8_t flags = (g.win_found ? WIN : 0) | (g.quiet_position ? QUIET : 0) | (g.five_threat ? FIVE_THREAT : 0) |
                    (g.forced_reply ? FORCED : 0) | (g.four_answer ? FOUR_ANSWER : 0);
    m.defence_count = static_cast<int16_t>(g.defence_count);
    if (flags & DECIDED) {
        m.count = static_cast<uint8_t>(moves[0]);
        m.moves[1] = moves[1];
        m.flags = flags;
        return;
    }
    if (no_forcing_threat(e.gen.threat_lists)) flags |= NO_FORCING;
    if (g.leaf_node) {
        m.leaf_count = static_cast<uint8_t>(moves[0]);
        m.leaf_base = g.leaf_eval - leaf_path_term(e, req.side, req.path_counts);
        parts |= HAS_LEAF;
    } else if (req.width <= GEN_MEMO_MOVES - 1 && (!(parts & HAS_INNER) || req.width > m.inner_width)) {
        m.inner_width = static_cast<uint8_t>(req.width);
        m.count = static_cast<uint8_t>(moves[0]);
        m.four_mask = g.four_mask;
        std::memcpy(m.moves + 1, moves + 1, static_cast<std::size_t>(moves[0]) * sizeof(int16_t));
        parts |= HAS_INNER;
    }
    m.flags = flags | parts;
}

}  // namespace

void generate_for_node(Engine& e, const GenRequest& request, NodeGen& g) {
    GenMemoEntry* m = nullptr;
    if (e.search.memo_live) {
        m = &entry_for(e, request.side);
        if (!same_position(e, *m, request.side)) m->flags = 0;  // the entry goes to this position
    }
    GenRequest& req = e.gen.gen_request;
    req = request;
    gen_moves_for(e, req);
    read_answer(e, req, g);
    if (m) remember(e, *m, req, g);
}

}  // namespace pentad
