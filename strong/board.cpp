// Incremental board state: a stone changes the key of the 32 cells that see it in their
// line windows, and each of them that is empty gets the shape of that line again for
// both sides, its threat and its value; the counts and sums follow the differences.
#include "strong/board.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace pentad::strong {

namespace {

// Advances state by a fixed step and mixes the sum into one key. Each call depends on the state
// left by the one before, so the order of the calls decides which cell gets which key.
constexpr uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// One key for each cell and side, at index s * SIDES + side: cell 10 with a stone of side 1 uses
// entry 21. The separate side key is in the hash exactly while side 1 is to move.
struct ZobristKeys {
    std::array<uint64_t, GRID * SIDES> stone{};
    uint64_t side = 0;
};

constexpr ZobristKeys make_zobrist() {
    ZobristKeys z;
    uint64_t state = 0x50656E74616453ull;  // any fixed seed: keys are the same in every run
    for (auto& k : z.stone) k = splitmix(state);
    z.side = splitmix(state);
    return z;
}

// Built at compile time, so the keys exist before any Board is constructed, static ones included.
constexpr ZobristKeys ZOBRIST = make_zobrist();

// The cells that a stone makes candidates: the 5 x 5 square around it (its own cell
// counts too, harmlessly: a cell's count matters only while it is empty) and the cells
// three steps along its lines. The square's rows are counted five bytes at a time.
constexpr int SQUARE = 2;
// Three steps lie just outside the square of two, so no cell is counted twice for one stone.
constexpr std::array<int, 8> LINE_THREE = {3 * DIR_STEP[0],  -3 * DIR_STEP[0], 3 * DIR_STEP[1], -3 * DIR_STEP[1],
                                           3 * DIR_STEP[2],  -3 * DIR_STEP[2], 3 * DIR_STEP[3], -3 * DIR_STEP[3]};

// Adds Sign to the count of every cell near s. On a little-endian machine eight bytes are loaded
// from s - 2 to s + 5 in each row, but only the low five change; the other three are written back
// as they were. The padding of the grid must therefore have room for that overhang as well as for
// three steps along each line.
template <int Sign>
inline void count_near(uint8_t* near, Sq s) {
    for (int dy = -SQUARE; dy <= SQUARE; ++dy) {
        uint8_t* row = near + s + dy * STRIDE - SQUARE;
        if constexpr (std::endian::native == std::endian::little) {
            constexpr uint64_t FIVE_ONES = 0x0101010101ull;
            uint64_t bytes;
            std::memcpy(&bytes, row, sizeof bytes);
            bytes = Sign > 0 ? bytes + FIVE_ONES : bytes - FIVE_ONES;  // no byte carries: counts stay below 256
            std::memcpy(row, &bytes, sizeof bytes);
        } else {
            for (int dx = 0; dx <= 2 * SQUARE; ++dx) row[dx] = static_cast<uint8_t>(row[dx] + Sign);
        }
    }
    for (int off : LINE_THREE) near[s + off] = static_cast<uint8_t>(near[s + off] + Sign);
}

}  // namespace

uint64_t zobrist(Sq s, int side) { return ZOBRIST.stone[s * SIDES + side]; }
uint64_t zobrist_side() { return ZOBRIST.side; }

// Starts from the empty board, so that keys, counts and sums agree with each other before the
// first set_position.
Board::Board(const PatternTables& tables, const Weights& weights) : tables_(&tables), weights_(&weights) {
    const uint8_t none[CELLS] = {};
    set_position(none, 0);
}

// Builds the full state for a board of walls and empty cells only, then adds the stones one by one
// through put, so a position set up here and one reached by play come from the same update code.
// The stones are put without a record: they are not plays, and undo cannot take them back.
void Board::set_position(const uint8_t stones[CELLS], int side_to_move) {
    for (Sq s = 0; s < GRID; ++s) {
        stone_[s] = on_board(sq_x(s), sq_y(s)) ? EMPTY : WALL;
        near_[s] = 0;
    }
    for (Sq s = 0; s < GRID; ++s) {
        for (int d = 0; d < DIRS; ++d) {
            uint16_t key = 0;
            if (stone_[s] != WALL) {
                // Only the empty cells and the walls around the board are in the key at this
                // point. The stones are added to it later by put.
                for (int k = -WINDOW; k <= WINDOW; ++k)
                    if (k) key = static_cast<uint16_t>(key | stone_[s + k * DIR_STEP[d]] << key_shift(k));
            }
            key_[s][d] = key;
        }
    }
    for (auto& side_counts : count_)
        for (auto& c : side_counts) c = 0;
    for (auto& side_sets : sets_)
        for (auto& set : side_sets)
            for (auto& w : set) w = 0;
    sums_ = EvalSums{};
    for (Sq s = 0; s < GRID; ++s) {
        for (int side = 0; side < SIDES; ++side) {
            uint16_t code = 0;
            if (stone_[s] == EMPTY)
                for (int d = 0; d < DIRS; ++d) code = shape_code_with(code, d, tables_->shape(side, key_[s][d]));
            read_cell(s, side, code);
        }
        if (stone_[s] == EMPTY) add_cell(s);
    }
    hash_ = 0;
    stones_ = plays_ = 0;
    // An inside-out box: the first stone's min and max set all four edges, and x1_ below zero
    // marks a board without stones.
    x0_ = y0_ = SIZE;
    x1_ = y1_ = -1;
    for (int cell = 0; cell < CELLS; ++cell)
        if (stones[cell] == 1 || stones[cell] == 2) put(cell_to_sq(cell), stones[cell] - 1, nullptr);
    side_ = side_to_move;
    if (side_) hash_ ^= zobrist_side();
}

// Computes all four directions at once. The kind is the plain sum of the four shapes' weights,
// which is what lets refresh_side exchange a single summand later and reach the same number.
void Board::read_cell(Sq s, int side, uint16_t code) {
    int kind = 0;
    for (int d = 0; d < DIRS; ++d) kind += tables_->kind_weight[shape_in(code, d)];
    CellState& c = cell_[s];
    c.code[side] = code;
    c.kind[side] = static_cast<uint16_t>(kind);
    c.threat[side] = tables_->threat_of[kind];
    c.combo[side] = tables_->combo[code];
}

// The first index of the pair table is the threat of the side to move, so the cell is entered
// twice, once from each side's view, with the two threats swapped.
inline void Board::add_pair(Sq s, int sign) {
    const int t0 = cell_[s].threat[0], t1 = cell_[s].threat[1];
    for (int p = 0; p < PHASES; ++p) {
        sums_.pair[p][0] += sign * weights_->pair[p][t0][t1];
        sums_.pair[p][1] += sign * weights_->pair[p][t1][t0];
    }
}

void Board::add_cell(Sq s) {
    for (int side = 0; side < SIDES; ++side) {
        const CellState& c = cell_[s];
        ++count_[side][c.threat[side]];
        set_bit(side, c.threat[side], s);
        for (int p = 0; p < PHASES; ++p) {
            sums_.own[p][side] += weights_->own[p][c.combo[side]];
            sums_.their[p][side] += weights_->their[p][c.combo[side]];
        }
    }
    add_pair(s, 1);
}

// The exact opposite of add_cell. It subtracts what cell_[s] says now, so it must run before that
// state changes, or the counts and sums would drift.
void Board::remove_cell(Sq s) {
    for (int side = 0; side < SIDES; ++side) {
        const CellState& c = cell_[s];
        --count_[side][c.threat[side]];
        clear_bit(side, c.threat[side], s);
        for (int p = 0; p < PHASES; ++p) {
            sums_.own[p][side] -= weights_->own[p][c.combo[side]];
            sums_.their[p][side] -= weights_->their[p][c.combo[side]];
        }
    }
    add_pair(s, -1);
}

// Replaces one direction's shape for one side and passes the change on: code, combination and its
// sums, kind, threat, and last the count and bit set. It stops as soon as nothing further can
// differ. The pair sums are left to refresh_line, since they depend on both sides' threats.
template <int Side>
inline void Board::refresh_side(Sq s, int dir, Shape now) {
    const PatternTables& t = *tables_;
    CellState& c = cell_[s];
    const uint16_t old = c.code[Side];
    const Shape was = shape_in(old, dir);
    if (now == was) return;
    const uint16_t code = shape_code_with(old, dir, now);
    c.code[Side] = code;
    const int old_combo = c.combo[Side], new_combo = t.combo[code];
    c.combo[Side] = static_cast<uint16_t>(new_combo);
    const Weights& w = *weights_;
    for (int p = 0; p < PHASES; ++p) {
        sums_.own[p][Side] += w.own[p][new_combo] - w.own[p][old_combo];
        sums_.their[p][Side] += w.their[p][new_combo] - w.their[p][old_combo];
    }
    const int kind = c.kind[Side] + t.kind_weight[now] - t.kind_weight[was];
    c.kind[Side] = static_cast<uint16_t>(kind);
    const int old_threat = c.threat[Side];
    const int new_threat = t.threat_of[kind];
    if (new_threat == old_threat) return;
    c.threat[Side] = static_cast<uint8_t>(new_threat);
    --count_[Side][old_threat];
    ++count_[Side][new_threat];
    move_bit(Side, old_threat, new_threat, s);
}

// Inlined into put: the hottest code of the search.
[[gnu::always_inline]] inline void Board::refresh_line(Sq s, int dir) {
    // One table byte holds both sides' shapes: 0x53 gives shape 3 to side 0 and shape 5 to side 1.
    const uint8_t shapes = tables_->shapes[key_[s][dir]];
    CellState& c = cell_[s];
    // Both old threats are read before either side is refreshed. The pair sums then move once,
    // from the old pair to the new one, even when both threats change.
    const int t0 = c.threat[0], t1 = c.threat[1];
    refresh_side<0>(s, dir, static_cast<Shape>(shapes & 0xF));
    refresh_side<1>(s, dir, static_cast<Shape>(shapes >> 4));
    const int n0 = c.threat[0], n1 = c.threat[1];
    if (n0 != t0 || n1 != t1) {
        const Weights& w = *weights_;
        for (int p = 0; p < PHASES; ++p) {
            sums_.pair[p][0] += w.pair[p][n0][n1] - w.pair[p][t0][t1];
            sums_.pair[p][1] += w.pair[p][n1][n0] - w.pair[p][t1][t0];
        }
    }
}

// Puts a stone on the empty cell s and brings all incremental state up to date. With a record it
// saves what take needs; the sums and the box are saved by play, before this call.
void Board::put(Sq s, int side, PlayRecord* record) {
    if (record) {
        record->own = cell_[s];
        record->saved_count = 0;
    }
    // From here on s is no longer an empty cell, so its share leaves the counts and sums while
    // cell_[s] still matches what was added.
    remove_cell(s);
    stone_[s] = stone_of(side);
    hash_ ^= zobrist(s, side);
    const int bits = stone_of(side);
    // The state is saved before the refresh overwrites it. Each cell around s lies on just one of
    // its lines, at one distance, so it is saved at most once and TOUCHED entries are enough.
    auto touch = [&](Sq c, int d) {
        if (stone_[c] != EMPTY) return;
        if (record) {
            record->saved_sq[record->saved_count] = c;
            record->saved[record->saved_count++] = cell_[c];
        }
        refresh_line(c, d);
    };
    for (int d = 0; d < DIRS; ++d) {
        for (int k = 1; k <= WINDOW; ++k) {
            // The cell k steps ahead sees s k steps behind it, and the other way round.
            const Sq ahead = static_cast<Sq>(s + k * DIR_STEP[d]);
            const Sq behind = static_cast<Sq>(s - k * DIR_STEP[d]);
            // Keys change for occupied cells and walls too, although only empty cells are
            // refreshed. When a stone is later taken off, its cell's key already knows about the
            // stones still around it.
            key_[ahead][d] = static_cast<uint16_t>(key_[ahead][d] + (bits << key_shift(-k)));
            key_[behind][d] = static_cast<uint16_t>(key_[behind][d] + (bits << key_shift(k)));
            touch(ahead, d);
            touch(behind, d);
        }
    }
    count_near<1>(near_, s);
    const int x = sq_x(s), y = sq_y(s);
    x0_ = static_cast<int8_t>(std::min<int>(x0_, x));
    x1_ = static_cast<int8_t>(std::max<int>(x1_, x));
    y0_ = static_cast<int8_t>(std::min<int>(y0_, y));
    y1_ = static_cast<int8_t>(std::max<int>(y1_, y));
    ++stones_;
}

// The cells come back as they were; the counts and bit sets follow the threats that
// change back. The sums come back whole with the record.
void Board::take(const PlayRecord& r) {
    const Sq s = r.sq;
    const int side = stone_[s] - 1;
    const int bits = stone_[s];
    for (int d = 0; d < DIRS; ++d) {
        for (int k = 1; k <= WINDOW; ++k) {
            const Sq ahead = static_cast<Sq>(s + k * DIR_STEP[d]);
            const Sq behind = static_cast<Sq>(s - k * DIR_STEP[d]);
            key_[ahead][d] = static_cast<uint16_t>(key_[ahead][d] - (bits << key_shift(-k)));
            key_[behind][d] = static_cast<uint16_t>(key_[behind][d] - (bits << key_shift(k)));
        }
    }
    for (int i = 0; i < r.saved_count; ++i) {
        const Sq c = r.saved_sq[i];
        CellState& now = cell_[c];
        const CellState& was = r.saved[i];
        for (int sd = 0; sd < SIDES; ++sd) {
            if (now.threat[sd] == was.threat[sd]) continue;
            --count_[sd][now.threat[sd]];
            ++count_[sd][was.threat[sd]];
            move_bit(sd, now.threat[sd], was.threat[sd], c);
        }
        now = was;
    }
    count_near<-1>(near_, s);
    stone_[s] = EMPTY;
    hash_ ^= zobrist(s, side);
    cell_[s] = r.own;
    for (int sd = 0; sd < SIDES; ++sd) {
        ++count_[sd][r.own.threat[sd]];
        set_bit(sd, r.own.threat[sd], s);
    }
    --stones_;
}

// The sums and the box are stored before put changes them. The box has to be stored because min
// and max cannot shrink it again. The cell s must be empty; history_ has one record per cell, as
// many as there can be plays.
void Board::play(Sq s) {
    PlayRecord& r = history_[plays_++];
    r.sums = sums_;
    r.sq = s;
    r.x0 = x0_, r.y0 = y0_, r.x1 = x1_, r.y1 = y1_;
    put(s, side_, &r);
    side_ ^= 1;
    hash_ ^= zobrist_side();
}

// A pass made after the play must be taken back with unpass first, as passes leave no record and
// side_ is simply flipped here.
void Board::undo() {
    const PlayRecord& r = history_[--plays_];
    take(r);
    sums_ = r.sums;
    x0_ = r.x0;
    y0_ = r.y0;
    x1_ = r.x1;
    y1_ = r.y1;
    side_ ^= 1;
    hash_ ^= zobrist_side();
}

// Meant for empty cells: while a stone stands on s its cell state is not refreshed and dates from
// before the stone.
int Board::value(Sq s, int side) const {
    const PatternTables& t = *tables_;
    int v = t.threat_value[cell_[s].threat[side]];
    for (int d = 0; d < DIRS; ++d) v += t.shape_value[shape_in(cell_[s].code[side], d)];
    return v;
}

// Relies on the threats being numbered from weakest to strongest.
int Board::count_at_least(int side, Threat t) const {
    int n = 0;
    for (int k = t; k < THREATS; ++k) n += count_[side][k];
    return n;
}

// Without stones the first column is 10 and the last 9 on the board of 20, so loops over the area
// do not run. Otherwise columns 3 to 7 with a margin of 4 become 0 to 11, the left edge being
// clipped from -1.
Board::Area Board::area(int margin) const {
    if (x1_ < 0) return {SIZE / 2, SIZE / 2, SIZE / 2 - 1, SIZE / 2 - 1};  // no stone: nothing
    return {std::max(0, x0_ - margin), std::max(0, y0_ - margin), std::min(SIZE - 1, x1_ + margin),
            std::min(SIZE - 1, y1_ + margin)};
}

// Cells beyond room are passed over, so a result equal to room does not tell whether there were
// more; count does.
int Board::find_all(int side, Threat t, Sq* out, int room) const {
    int n = 0;
    for_each_threat(side, t, t, [&](Sq s) {
        if (n < room) out[n++] = s;
    });
    return n;
}

}  // namespace pentad::strong
