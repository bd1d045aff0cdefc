// The defences are found by trial: a defence must spoil every winning-four cell, so the
// cells to try are one winning-four cell and the cells of its four lines where a stone
// weakens them (the pattern tables know them); each is played and kept when the opponent
// has no winning-four cell left.
#include "strong/movegen.h"

#include <algorithm>
#include <bit>

namespace pentad::strong {

namespace {

// What a move is worth for ordering by the threat it makes, and by the opponent's
// threat on the same cell that it spoils.
constexpr int32_t MAKE_SCORE[THREATS] = {0, 120, 160, 420, 520, 900, 1300, 6000, 1000, 1600, 20000, 40000, 80000};
constexpr int32_t SPOIL_SCORE[THREATS] = {0, 80, 100, 300, 380, 600, 900, 3000, 400, 800, 5000, 30000, 60000};

}  // namespace

int32_t move_score(const Board& b, Sq s, int side) {
    const int them = other(side);
    return MAKE_SCORE[b.threat(s, side)] + SPOIL_SCORE[b.threat(s, them)] + 2 * b.value(s, side) + b.value(s, them);
}

int generate_all(const Board& b, ScoredMove* out) {
    const int us = b.side_to_move();
    int n = 0;
    b.for_each_empty([&](Sq s) {
        if (b.candidate(s)) out[n++] = {s, move_score(b, s, us)};
    });
    return n;
}

int generate_threats(const Board& b, Threat low, Threat high, ScoredMove* out) {
    const int us = b.side_to_move();
    int n = 0;
    b.for_each_threat(us, low, high, [&](Sq s) { out[n++] = {s, move_score(b, s, us)}; });
    return n;
}

int generate_defences(Board& b, ScoredMove* out) {
    const int us = b.side_to_move(), them = other(us);
    // A defence must spoil every winning-four cell, the first found among them.
    const Sq w = b.find(them, THREAT_WIN_FOUR);
    bool listed[GRID] = {};
    int n = 0;
    auto test = [&](Sq s) {
        if (listed[s] || !b.empty(s)) return;
        b.play(s);
        const bool defends = b.count(them, THREAT_WIN_FOUR) == 0;
        b.undo();
        if (!defends) return;
        listed[s] = true;
        out[n++] = {s, move_score(b, s, us)};
    };
    if (w != NO_SQ) {
        test(w);
        for (int d = 0; d < DIRS; ++d) {
            if (b.shape(w, them, d) < SHAPE_FOUR) continue;
            for (uint32_t m = b.tables().spoilers[them][b.key(w, d)]; m; m &= m - 1) {
                const int p = std::countr_zero(m);
                const int k = p < WINDOW ? p - WINDOW : p - WINDOW + 1;  // the offset of digit position p
                test(static_cast<Sq>(w + k * DIR_STEP[d]));
            }
        }
    }
    b.for_each_threat(us, THREAT_FOUR, THREAT_FOUR_THREE, [&](Sq s) {
        if (!listed[s]) out[n++] = {s, move_score(b, s, us)};
    });
    return n;
}

namespace {

// The cells of the line through s in direction dir, within the window, where a stone of
// `spoiler` would leave `owner`'s shape on s below `level`.
template <class F>
void for_each_spoiler(const Board& b, Sq s, int dir, int owner, Shape level, F&& f) {
    const PatternTables& t = b.tables();
    const uint16_t key = b.key(s, dir);
    const int bits = stone_of(other(owner));
    for (int k = -WINDOW; k <= WINDOW; ++k) {
        if (!k) continue;
        const Sq c = static_cast<Sq>(s + k * DIR_STEP[dir]);
        if (!b.empty(c)) continue;
        if (t.shape(owner, static_cast<uint16_t>(key | bits << key_shift(k))) < level) f(c);
    }
}

// The five point that a stone of owner on s would give the four owner has there in dir.
Sq five_point(const Board& b, Sq s, int dir, int owner) {
    const PatternTables& t = b.tables();
    const uint16_t key = b.key(s, dir);
    const int bits = stone_of(owner);
    for (int k = -WINDOW; k <= WINDOW; ++k) {
        if (!k) continue;
        const Sq c = static_cast<Sq>(s + k * DIR_STEP[dir]);
        if (b.empty(c) && t.shape(owner, static_cast<uint16_t>(key | bits << key_shift(k))) == SHAPE_FIVE) return c;
    }
    return NO_SQ;
}

}  // namespace

int generate_four_three_defences(const Board& b, ScoredMove* out) {
    const int us = b.side_to_move(), them = other(us);
    const Sq p = b.find(them, THREAT_FOUR_THREE);
    if (p == NO_SQ) return 0;
    bool listed[GRID] = {};
    int n = 0;
    auto add = [&](Sq c) {
        if (listed[c] || b.threat(c, us) >= THREAT_FOUR) return;  // own fours come apart
        listed[c] = true;
        out[n++] = {c, 0};
    };
    add(p);
    for (int d = 0; d < DIRS; ++d) {
        const Shape sh = b.shape(p, them, d);
        if (sh == SHAPE_OPEN_THREE || sh == SHAPE_OPEN_THREE_2) {
            for_each_spoiler(b, p, d, them, SHAPE_OPEN_THREE, add);
        } else if (sh == SHAPE_FOUR) {
            const Sq q = five_point(b, p, d, them);
            if (q == NO_SQ) continue;
            // Blocking q would make a four of ours: the four-three wins nothing.
            if (b.threat(q, us) >= THREAT_FOUR) return 0;
            for_each_spoiler(b, p, d, them, SHAPE_FOUR, add);
            // Cells from which our block on q would make a four: on q's lines, past our own stones.
            for (int e = 0; e < DIRS; ++e) {
                for (int sign = -1; sign <= 1; sign += 2) {
                    Sq c = q;
                    for (int k = 0; k < WINDOW; ++k) {
                        c = static_cast<Sq>(c + sign * DIR_STEP[e]);
                        if (b.at(c) == stone_of(us)) continue;
                        if (!b.empty(c) || b.shape(c, us, e) < SHAPE_THREE) break;
                        add(c);
                    }
                }
            }
        }
    }
    return n;
}

void sort_moves(ScoredMove* moves, int n) {
    std::stable_sort(moves, moves + n, [](const ScoredMove& a, const ScoredMove& b) { return a.score > b.score; });
}

}  // namespace pentad::strong
