// The strong brain's board: stones on the padded grid, the line key of every cell and
// direction, and for every empty cell its shapes and threat for both sides, kept
// incrementally stone by stone. It also keeps, per side, how many empty cells carry each
// threat, a bit set of the cells of every threat from the open three up (the threat
// searches walk them), the Zobrist key, the stones' bounding box and the candidate cells
// near the stones; and each empty cell's combination of shapes per side with the sums of
// the trained tables over them (strong/weights.h), for the evaluation, and the sums of the
// position before every play. play and undo are exact inverses; the position's own stones
// are put on by set_position.
#pragma once

#include <bit>
#include <cstdint>

#include "strong/patterns.h"
#include "strong/types.h"
#include "strong/weights.h"

namespace pentad::strong {

// The Zobrist key of a stone of side on s, and of side 1 to move.
uint64_t zobrist(Sq s, int side);
uint64_t zobrist_side();

// The threats whose cells the board keeps in bit sets.
constexpr Threat FIRST_TRACKED = THREAT_OPEN_THREE;
constexpr int TRACKED = THREATS - FIRST_TRACKED;
constexpr int SET_WORDS = (GRID + 63) / 64;

// The trained tables summed over the empty cells, per phase of the tables and side: own
// and their are the sums of Weights::own and ::their over the side's combinations, pair
// the sum of Weights::pair over the cells' threats with the side as the side to move.
struct EvalSums {
    int32_t own[PHASES][SIDES], their[PHASES][SIDES], pair[PHASES][SIDES];
};

class Board {
public:
    explicit Board(const PatternTables& tables = pattern_tables(), const Weights& weights = default_weights());

    // stones: per cell (20 * row + column) 0 empty, 1 a stone of side 0, 2 of side 1.
    void set_position(const uint8_t stones[CELLS], int side_to_move);

    // The side to move puts a stone on the empty cell s / the last play is taken back.
    void play(Sq s);
    void undo();
    // The side to move passes (the search's null move) / takes the pass back.
    void pass() {
        side_ ^= 1;
        hash_ ^= zobrist_side();
    }
    void unpass() { pass(); }

    int side_to_move() const { return side_; }
    int stones() const { return stones_; }
    int plays() const { return plays_; }  // plays since set_position
    Sq last_play(int back = 0) const { return plays_ > back ? history_[plays_ - 1 - back].sq : NO_SQ; }
    uint64_t hash() const { return hash_; }

    Stone at(Sq s) const { return stone_[s]; }
    bool empty(Sq s) const { return stone_[s] == EMPTY; }
    // A candidate for a move: empty and near a stone.
    bool candidate(Sq s) const { return stone_[s] == EMPTY && near_[s] != 0; }

    Threat threat(Sq s, int side) const { return static_cast<Threat>(cell_[s].threat[side]); }
    Shape shape(Sq s, int side, int dir) const { return shape_in(cell_[s].code[side], dir); }
    uint16_t key(Sq s, int dir) const { return key_[s][dir]; }
    uint16_t combo(Sq s, int side) const { return cell_[s].combo[side]; }
    // The sums now, and before the last play (the sums now when nothing was played), with
    // the stones then.
    const EvalSums& sums() const { return sums_; }
    const EvalSums& sums_before() const { return plays_ ? history_[plays_ - 1].sums : sums_; }
    int stones_before() const { return plays_ ? stones_ - 1 : stones_; }
    const Weights& weights() const { return *weights_; }
    // The cell's value for side: its shapes' values and its threat's.
    int value(Sq s, int side) const;

    // Over the empty cells: how many carry threat t for side.
    int count(int side, Threat t) const { return count_[side][t]; }
    int count_at_least(int side, Threat t) const;

    // The rows and columns that hold stones, widened by `margin` and clipped to the board.
    struct Area {
        int x0, y0, x1, y1;
    };
    Area area(int margin) const;

    // Calls f(s) for every empty cell of area(WINDOW), row by row: every cell whose threat
    // is above THREAT_NONE lies there.
    template <class F>
    void for_each_empty(F&& f) const {
        const Area a = area(WINDOW);
        for (int y = a.y0; y <= a.y1; ++y)
            for (Sq s = make_sq(a.x0, y), end = make_sq(a.x1, y); s <= end; ++s)
                if (stone_[s] == EMPTY) f(s);
    }

    // Calls f(s) for every cell where side has a threat in [low, high] (both at least
    // FIRST_TRACKED), in grid order.
    template <class F>
    void for_each_threat(int side, Threat low, Threat high, F&& f) const {
        for (int w = 0; w < SET_WORDS; ++w) {
            uint64_t bits = 0;
            for (int t = low; t <= high; ++t) bits |= sets_[side][t - FIRST_TRACKED][w];
            while (bits) {
                f(static_cast<Sq>(64 * w + std::countr_zero(bits)));
                bits &= bits - 1;
            }
        }
    }

    // The first cell (in grid order) where side has threat t (at least FIRST_TRACKED), or
    // NO_SQ.
    Sq find(int side, Threat t) const {
        const uint64_t* set = sets_[side][t - FIRST_TRACKED];
        for (int w = 0; w < SET_WORDS; ++w)
            if (set[w]) return static_cast<Sq>(64 * w + std::countr_zero(set[w]));
        return NO_SQ;
    }
    // Up to `room` such cells; returns how many were found.
    int find_all(int side, Threat t, Sq* out, int room) const;

    const PatternTables& tables() const { return *tables_; }

private:
    // What the board keeps of an empty cell, per side.
    struct CellState {
        uint16_t code[SIDES];   // the four shapes, a nibble each
        uint16_t kind[SIDES];   // their kind code
        uint16_t combo[SIDES];  // their combination
        uint8_t threat[SIDES];
        uint16_t unused = 0;
    };
    static_assert(sizeof(CellState) == 16);
    static constexpr int TOUCHED = 2 * DIRS * WINDOW;  // the cells whose windows see a stone

    // A play, as undo restores it: the state before it of the played cell and of the empty
    // cells around it.
    struct PlayRecord {
        EvalSums sums;          // before the play
        Sq sq;
        int8_t x0, y0, x1, y1;  // the stones' box before the play
        uint8_t saved_count;
        CellState own;
        Sq saved_sq[TOUCHED];
        CellState saved[TOUCHED];
    };

    void put(Sq s, int side, PlayRecord* record);  // a stone and all incremental state, saved to record
    void take(const PlayRecord& r);                 // its inverse
    void refresh_line(Sq s, int dir);
    template <int Side>
    void refresh_side(Sq s, int dir, Shape now);
    void read_cell(Sq s, int side, uint16_t code);  // the shapes of a cell, all at once
    void add_pair(Sq s, int sign);  // the cell's pair of threats into the sums, or out
    void add_cell(Sq s);        // an empty cell's threats and values enter the sums
    void remove_cell(Sq s);
    void move_bit(int side, int from, int to, Sq s) {
        clear_bit(side, from, s);
        set_bit(side, to, s);
    }
    void set_bit(int side, int t, Sq s) {
        if (t >= FIRST_TRACKED) sets_[side][t - FIRST_TRACKED][s >> 6] |= uint64_t{1} << (s & 63);
    }
    void clear_bit(int side, int t, Sq s) {
        if (t >= FIRST_TRACKED) sets_[side][t - FIRST_TRACKED][s >> 6] &= ~(uint64_t{1} << (s & 63));
    }

    const PatternTables* tables_;
    const Weights* weights_;
    Stone stone_[GRID];
    uint16_t key_[GRID][DIRS];
    CellState cell_[GRID];
    uint8_t near_[GRID];
    EvalSums sums_{};
    int32_t count_[SIDES][THREATS];
    uint64_t sets_[SIDES][TRACKED][SET_WORDS];
    uint64_t hash_ = 0;
    int side_ = 0;
    int stones_ = 0;
    int plays_ = 0;
    int8_t x0_ = SIZE, y0_ = SIZE, x1_ = -1, y1_ = -1;
    PlayRecord history_[CELLS];
};

}  // namespace pentad::strong
