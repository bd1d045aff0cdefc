// Winning-combination detectors for the side to move S (opponent T = S ^ 3):
// - confirm_four_three: a four-three wins unless the forced block of the four gives T a
//   four of his own;
// - the two-step tests: play a four (via a three or an open two next to it), T blocks its
//   five point, then a follow-up cell makes a four and an open three (or two fours).
// All work is on line codes and the mask tables; trial stones are always taken back.
#include "threats/combos.h"

#include "board/trial.h"
#include "common/checks.h"

namespace pentad {

using threat_detail::first_key_point;

template <int S>
bool confirm_four_three(Engine& e, int a, int16_t* moves) {
    PENTAD_STATE_GUARD(e);
    constexpr int T = S ^ 3;
    moves[1] = static_cast<int16_t>(a);
    const int five = first_key_point<S>(e, a, rank_lines<S>(e, a).ranked_dir[0]);
    const LineRanking block = rank_lines<T>(e, five);
    const int block_level = level_of(block.ranked_class[0]);
    if (block_level > LEVEL_FOUR) return true;  // the forced block makes T no four
    if (block_level == LEVEL_FOUR) {
        // T's block makes a plain four: its five point is worth defending
        const int q = first_key_point<T>(e, five, block.ranked_dir[0]);
        if (q >= 0) add_to_mark(e.gen.cell_mark[q], e.tables.params.counter_five_bonus);
    }
    add_to_mark(e.gen.cell_mark[a], 1);
    return false;
}

template <int S>
bool test_combo_via_three(Engine& e, int a, ComboCells& found) {
    constexpr int T = S ^ 3;
    const LineRanking at_a = rank_lines<S>(e, a);
    const int c0 = at_a.ranked_class[0], c1 = at_a.ranked_class[1];
    const int d0 = at_a.ranked_dir[0], d1 = at_a.ranked_dir[1];
    const int five = first_key_point<S>(e, a, d0);
    if (level_of(best_class<T>(e, five)) <= LEVEL_FOUR) return false;  // T's block would make a four

    int f = -1, dir_s = d0;
    if (c0 == FOUR_KEEPING_THREE) {
        // The four's own line holds a three: after the block, its second-four cells make a
        // new four in this line. The last one that also makes an open three elsewhere wins.
        const int m = e.tables.second_four[own_codes<S>(e.pos)[a][d0]];
        const int n = e.tables.bit_count[m];
        for (int r = 0; r < n; ++r) {
            const int g = a + e.tables.mask_cell_delta[r][m][d0];
            const LineRanking at_g = rank_lines<S>(e, g);
            const int other = at_g.ranked_dir[0] != d0 ? at_g.ranked_class[0] : at_g.ranked_class[1];
            if (level_of(other) <= LEVEL_OPEN_THREE) f = g;
        }
    }
    if (f < 0) {
        // The second line is a three: its four-making cells, the first that also makes an
        // open three in another line.
        if (level_of(c1) > LEVEL_THREE) return false;
        const int m = e.tables.key_points[own_codes<S>(e.pos)[a][d1]];
        const int n = e.tables.bit_count[m];
        for (int r = 0; r < n; ++r) {
            const int g = a + e.tables.mask_cell_delta[r][m][d1];
            const LineRanking at_g = rank_lines<S>(e, g);
            const int other = at_g.ranked_dir[0] != d1 ? at_g.ranked_class[0] : at_g.ranked_class[1];
            if (level_of(other) <= LEVEL_OPEN_THREE) {
                f = g;
                dir_s = d1;
                break;
            }
        }
        if (f < 0) return false;
    }

    put_trial_stone<S>(e, a);
    put_trial_stone<T>(e, five);
    const LineRanking at_f = rank_lines<S>(e, f);
    if (level_of(at_f.ranked_class[1]) <= LEVEL_OPEN_THREE) {
        const int dir_f2 = at_f.ranked_dir[1];
        const int h = first_key_point<S>(e, f, dir_s);
        if (h >= 0) {
            const LineRanking reply = rank_lines<T>(e, h);
            const int reply_level = level_of(reply.ranked_class[0]);
            bool win = reply_level > LEVEL_FOUR;
            if (reply_level == LEVEL_FOUR) {
                // T's block at h makes him a four; still a win when his five point is the
                // cell that completes S's second threat at f.
                const int q = first_key_point<T>(e, h, reply.ranked_dir[0]);
                const int q2 = first_key_point<S>(e, f, dir_f2);
                win = q >= 0 && q == q2;
            }
            if (win) {
                found = ComboCells{five, f, h, dir_s, dir_f2};
                return true;
            }
        }
    }
    take_trial_stone<T>(e, five);
    take_trial_stone<S>(e, a);
    return false;
}

template <int S>
bool test_combo_via_two(Engine& e, int a, ComboCells& found) {
    constexpr int T = S ^ 3;
    const LineRanking at_a = rank_lines<S>(e, a);
    const int c1 = at_a.ranked_class[1];
    const int d0 = at_a.ranked_dir[0], d1 = at_a.ranked_dir[1];
    const int five = first_key_point<S>(e, a, d0);
    if (level_of(best_class<T>(e, five)) <= LEVEL_FOUR) return false;  // T's block would make a four
    if (level_of(c1) > LEVEL_OPEN_TWO) return false;

    // The open two's open-three cells: the first that also makes a four in another line.
    int f = -1, dir_f = 0;
    const int m = e.tables.key_points[own_codes<S>(e.pos)[a][d1]];
    const int n = e.tables.bit_count[m];
    for (int r = 0; r < n; ++r) {
        const int g = a + e.tables.mask_cell_delta[r][m][d1];
        const LineRanking at_g = rank_lines<S>(e, g);
        if (level_of(at_g.ranked_class[0]) <= LEVEL_FOUR && at_g.ranked_dir[0] != d1) {
            f = g;
            dir_f = at_g.ranked_dir[0];
            break;
        }
    }
    if (f < 0) return false;

    put_trial_stone<S>(e, a);
    put_trial_stone<T>(e, five);
    // T's stone on e can lie on f's four and leave it without a five point: no win then.
    const int h = first_key_point<S>(e, f, dir_f);
    if (h >= 0 && level_of(best_class<T>(e, h)) > LEVEL_FOUR) {
        found = ComboCells{five, f, h, dir_f, -1};
        return true;
    }
    take_trial_stone<T>(e, five);
    take_trial_stone<S>(e, a);
    return false;
}

namespace {

// Runs a two-step test over the cells of one threat list; the first success is written
// as {a, e, f} and its trial stones are taken back.
template <int S, bool (*Test)(Engine&, int, ComboCells&)>
bool combo_over_list(Engine& e, const int16_t* list, int16_t* moves) {
    const int n = list[0];
    for (int i = 1; i <= n; ++i) {
        const int a = list[i];
        ComboCells found;
        if (Test(e, a, found)) {
            moves[0] = 3;
            moves[1] = static_cast<int16_t>(a);
            moves[2] = static_cast<int16_t>(found.e);
            moves[3] = static_cast<int16_t>(found.f);
            take_trial_stone<S ^ 3>(e, found.e);
            take_trial_stone<S>(e, a);
            return true;
        }
    }
    return false;
}

}  // namespace

template <int S>
bool combo_via_three(Engine& e, int16_t* moves) {
    PENTAD_STATE_GUARD(e);
    return combo_over_list<S, test_combo_via_three<S>>(e, e.gen.threat_lists[OWN_COMBO_VIA_THREE].data(), moves);
}

template <int S>
bool combo_via_two(Engine& e, int16_t* moves) {
    PENTAD_STATE_GUARD(e);
    return combo_over_list<S, test_combo_via_two<S>>(e, e.gen.threat_lists[OWN_COMBO_VIA_TWO].data(), moves);
}

#define PENTAD_INST(S)                                                      \
    template bool confirm_four_three<S>(Engine&, int, int16_t*);            \
    template bool test_combo_via_three<S>(Engine&, int, ComboCells&);       \
    template bool test_combo_via_two<S>(Engine&, int, ComboCells&);         \
    template bool combo_via_three<S>(Engine&, int16_t*);                    \
    template bool combo_via_two<S>(Engine&, int16_t*);
PENTAD_INST(1)
PENTAD_INST(2)
#undef PENTAD_INST

}  // namespace pentad
