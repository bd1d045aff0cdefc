/*
 * Holds a fixed table of test positions as text and turns them into board arrays and yes/no
 * answers on demand. A caller walks the table through tactics_suite, hands an entry to
 * tactic_position to get the stones and the side to move, and checks a chosen cell with
 * tactic_answer. Both parsers read pairs through next_cell and number a cell as SIZE * y + x, so
 * an index into the filled board can go straight to tactic_answer. The only shared state is the
 * constant table, so the calls may come in any order.
 */
#include "strong/tactics.h"

#include <cstdio>

#include "strong/types.h"

namespace pentad::strong {

namespace {

// Grouped by kind. A stone list must hold as many X as O, or one X more, and name no cell twice,
// or tactic_position rejects it. In defence-00882 six X face five O, so O is to move, and the
// answer 7,14 is the next cell on the diagonal of X's 9,12 and 8,13.
constexpr Tactic SUITE[] = {
    {"vcf-01079", TACTIC_WIN_BY_FOURS,
     "X8,2 X2,3 X6,3 X4,4 X6,4 X8,4 X5,5 X6,5 X7,5 X6,6 X7,6 X8,6 X10,6 X3,7 X4,7 X7,7 X9,7 X3,8 X4,8 X6,8 X7,8 X9,8 X12,8 X5,9 X9,9 X7,10 X8,10 X6,11 X8,11 X4,12 X9,12 X11,12 X12,12 X7,13 X8,13 X10,13 X8,14 X9,14 X10,14 X8,15 X9,15 X13,15 X8,16 X7,17 O5,1 O6,2 O3,3 O5,3 O7,3 O3,4 O7,4 O2,5 O4,5 O9,5 O3,6 O5,6 O9,6 O5,7 O6,7 O8,7 O5,8 O8,8 O10,8 O14,8 O6,9 O7,9 O8,9 O10,9 O12,9 O4,10 O6,10 O9,10 O5,11 O9,11 O12,11 O7,12 O8,12 O10,12 O9,13 O11,13 O7,14 O11,14 O12,14 O7,16 O10,16 O8,17 O6,18",
     "3,5 10,10 10,11"},
    {"vcf-01665", TACTIC_WIN_BY_FOURS,
     "X9,5 X11,6 X10,7 X12,7 X13,8 X10,9 X12,9 X13,9 X10,10 X11,11 O8,4 O15,4 O10,5 O10,6 O11,7 O11,8 O12,8 O11,9 O11,10 O9,11",
     "14,9 15,10 10,11"},
    {"vcf-02709", TACTIC_WIN_BY_FOURS,
     "X9,8 X7,9 X10,9 X11,9 X8,10 X12,10 X12,11 X10,12 X2,13 X5,13 X8,13 X9,13 X11,13 X13,13 X6,14 X8,14 X11,14 X5,15 X7,15 X12,15 X7,16 X8,16 X9,16 X10,16 X4,17 X5,17 X10,17 X12,17 X6,18 X7,18 O11,8 O12,9 O11,10 O9,11 O11,11 O13,11 O4,12 O12,12 O6,13 O7,13 O10,13 O3,14 O7,14 O9,14 O10,14 O12,14 O4,15 O6,15 O8,15 O10,15 O11,15 O5,16 O6,16 O11,16 O6,17 O7,17 O8,17 O9,17 O8,18 O8,19",
     "9,9 8,11 8,12"},
    {"vcf-00991", TACTIC_WIN_BY_FOURS,
     "X15,5 X11,6 X13,6 X14,6 X10,7 X13,7 X16,7 X9,8 X10,8 X12,8 X13,8 X8,9 X13,9 X9,10 X14,10 X12,11 X15,11 X9,12 X17,12 O16,4 O12,5 O13,5 O12,6 O11,7 O14,7 O11,8 O14,8 O15,8 O9,9 O11,9 O12,9 O14,9 O7,10 O13,10 O11,12 O13,12 O16,12",
     "15,3 14,4 11,11 15,12"},
    {"vcf-00565", TACTIC_WIN_BY_FOURS,
     "X9,8 X11,9 X10,11 X7,12 X12,12 X8,13 X9,13 X10,13 X11,13 X12,14 X8,15 X13,15 X9,16 X15,17 O8,12 O9,12 O10,12 O7,13 O12,13 O9,14 O11,14 O9,15 O10,15 O11,15 O12,15 O11,16 O14,16",
     "14,11 13,12 11,17 12,17 13,18"},
    {"vcf-02129", TACTIC_WIN_BY_FOURS,
     "X6,9 X7,9 X9,10 X10,10 X11,10 X12,10 X14,10 X7,11 X12,11 X8,12 X11,12 X7,13 X12,13 X9,14 X11,14 X12,14 X13,14 X6,15 X7,15 X9,15 X10,15 X8,16 X9,16 X12,16 O7,10 O8,10 O13,10 O8,11 O9,11 O10,11 O11,11 O9,12 O10,12 O12,12 O13,12 O15,12 O8,13 O9,13 O10,13 O11,13 O6,14 O7,14 O8,14 O10,14 O8,15 O11,15 O11,16 O8,17",
     "15,14 14,15 9,17 12,17 9,18"},
    {"vcf-00018", TACTIC_WIN_BY_FOURS,
     "X8,9 X13,9 X8,10 X9,10 X9,11 X7,12 X8,12 X9,12 X10,12 X7,13 X9,13 X6,14 X7,15 O15,7 O14,8 O7,9 O9,9 O10,10 O12,10 O7,11 O8,11 O6,12 O11,12 O9,14 O5,15 O6,16",
     "11,11 11,13 7,14 8,14 7,16"},
    {"vcf-00104", TACTIC_WIN_BY_FOURS,
     "X11,4 X8,5 X8,6 X10,7 X11,7 X8,8 X11,8 X13,8 X10,9 X11,9 X12,9 X13,9 X10,10 X15,10 X11,11 X14,11 X11,12 X12,12 X13,14 X14,14 O10,5 O9,6 O11,6 O12,6 O8,7 O12,7 O10,8 O12,8 O9,9 O14,9 O11,10 O12,10 O13,10 O14,10 O12,11 O13,11 O10,12 O13,12 O13,13",
     "8,3 9,4 12,4 12,5 13,6 16,7 7,8 15,8 6,9 14,13 15,14"},
    {"vct-00006", TACTIC_WIN_BY_THREATS,
     "X8,9 X13,9 X7,12 X8,12 X9,12 X10,12 X7,13 O15,7 O14,8 O12,10 O7,11 O8,11 O6,12 O11,12",
     "9,11"},
    {"vct-00060", TACTIC_WIN_BY_THREATS,
     "X9,8 X10,8 X12,9 X10,11 O12,10 O13,10 O12,11 O12,12",
     "11,8 11,10"},
    {"vct-00119", TACTIC_WIN_BY_THREATS,
     "X8,8 X8,9 X9,9 X9,10 X11,12 O7,9 O8,10 O10,11 O12,11 O14,12",
     "9,11"},
    {"vct-00168", TACTIC_WIN_BY_THREATS,
     "X10,7 X7,8 X9,8 X9,9 X11,10 X7,11 X12,11 X13,11 X7,12 X8,12 X9,12 X10,12 X12,12 X12,13 X10,14 O10,8 O10,9 O11,9 O7,10 O9,10 O12,10 O8,11 O9,11 O10,11 O11,11 O6,12 O11,12 O9,13 O9,14 O9,15",
     "12,5 11,6 11,13 12,14"},
    {"vct-00274", TACTIC_WIN_BY_THREATS,
     "X12,4 X13,5 X12,6 X11,7 X12,7 X9,8 X10,8 X14,11 X12,12 O14,4 O12,5 O10,7 O11,8 O9,9 O10,9 O10,10 O14,12 O15,15",
     "14,6"},
    {"vct-00391", TACTIC_WIN_BY_THREATS,
     "X9,9 X12,9 X9,10 X11,11 X11,12 X13,12 X10,13 X10,14 X12,14 X15,15 O10,9 O10,10 O11,10 O12,10 O12,11 O12,12 O11,13 O12,13 O14,14",
     "9,8 10,8 13,10 14,10"},
    {"vct-00031", TACTIC_WIN_BY_THREATS,
     "X7,9 X8,9 X13,9 X7,11 X8,12 X10,12 O15,7 O14,8 O9,9 O8,10 O12,10 O9,12",
     "7,8 5,9 6,10 7,10 7,12 9,13 10,14"},
    {"vct-00037", TACTIC_WIN_BY_THREATS,
     "X7,8 X7,9 X8,9 X13,9 X7,10 X9,10 X7,11 X8,12 X10,12 O7,7 O15,7 O14,8 O9,9 O8,10 O12,10 O10,11 O7,12 O9,12",
     "5,6 6,7 10,7 9,8 5,9 6,10 6,11 5,12"},
    {"defence-00093", TACTIC_ONLY_DEFENCE,
     "X8,5 X8,6 X10,7 X8,8 X11,8 X10,9 X11,9 X12,9 X13,9 X10,10 X11,11 X11,12 X12,12 X14,14 O9,6 O8,7 O12,7 O10,8 O12,8 O9,9 O14,9 O11,10 O12,10 O14,10 O12,11 O13,11 O10,12 O13,13",
     "14,11"},
    {"defence-00254", TACTIC_ONLY_DEFENCE,
     "X15,7 X5,8 X7,8 X9,8 X11,8 X10,9 X12,9 X13,10 X8,11 X10,11 X13,11 X16,11 X10,12 X11,12 X12,12 X13,12 X9,13 X10,13 X11,13 X8,14 X9,14 X11,14 X13,14 X7,15 X11,15 X8,16 X9,16 X10,17 X10,18 O10,7 O12,7 O8,8 O14,8 O8,9 O13,9 O15,9 O10,10 O11,10 O9,11 O11,11 O12,11 O9,12 O14,12 O15,12 O8,13 O12,13 O13,13 O7,14 O10,14 O8,15 O9,15 O10,15 O6,16 O10,16 O11,16 O9,17 O11,17 O12,17",
     "9,10"},
    {"defence-00320", TACTIC_ONLY_DEFENCE,
     "X9,9 X11,12 X15,14 X15,15 O12,12 O15,13 O12,14 O14,14",
     "13,15"},
    {"defence-00590", TACTIC_ONLY_DEFENCE,
     "X9,8 X11,9 X13,9 X14,9 X10,11 O12,9 O11,10 O13,10 O11,12 O12,12",
     "12,10"},
    {"defence-00760", TACTIC_ONLY_DEFENCE,
     "X8,8 X11,8 X14,8 X11,10 X11,12 O9,8 O12,8 O13,8 O11,9 O12,9",
     "13,9"},
    {"defence-00882", TACTIC_ONLY_DEFENCE,
     "X9,8 X12,8 X9,12 X8,13 X8,14 X9,14 O11,8 O13,8 O14,8 O7,12 O9,13",
     "7,14"},
    {"defence-00982", TACTIC_ONLY_DEFENCE,
     "X11,6 X13,6 X10,7 X13,7 X16,7 X9,8 X10,8 X12,8 X13,8 X13,9 X9,10 X14,10 X15,11 X9,12 O12,5 O13,5 O12,6 O11,7 O14,7 O11,8 O14,8 O15,8 O9,9 O11,9 O12,9 O14,9 O13,10 O16,12",
     "8,9"},
    {"defence-01064", TACTIC_ONLY_DEFENCE,
     "X8,2 X6,3 X4,4 X6,4 X5,5 X6,5 X7,5 X6,6 X7,6 X8,6 X10,6 X7,7 X9,7 X3,8 X4,8 X6,8 X7,8 X9,8 X5,9 X9,9 X7,10 X8,10 X6,11 X8,11 X4,12 X9,12 X11,12 X12,12 X7,13 X8,13 X10,13 X8,14 X9,14 X10,14 X8,15 X9,15 O6,2 O3,3 O5,3 O7,3 O7,4 O4,5 O9,5 O5,6 O9,6 O5,7 O6,7 O8,7 O5,8 O8,8 O10,8 O14,8 O6,9 O7,9 O8,9 O10,9 O12,9 O4,10 O6,10 O9,10 O5,11 O9,11 O12,11 O7,12 O8,12 O10,12 O9,13 O11,13 O7,14 O11,14 O7,16 O10,16",
     "8,16"},
};

// The next "x,y" of text at p, or false at the end.
bool next_cell(const char*& p, int& x, int& y) {
    while (*p == ' ') ++p;
    if (!*p) return false;
    int used = 0;
    // The %n adds nothing to sscanf's count, so 2 means that both numbers were read. It stores how
    // many characters they took: for "11,8 11,10" used becomes 4 and p stops at the space before
    // the second pair.
    if (std::sscanf(p, "%d,%d%n", &x, &y, &used) != 2) return false;
    p += used;
    // A pair off the board gives false just as the end of the text does, though p has already
    // moved past it. tactic_position takes either as an error, tactic_answer as the end of its
    // list.
    return on_board(x, y);
}

}  // namespace

// The span views a constant of static lifetime, so callers may keep it for the whole run.
std::span<const Tactic> tactics_suite() { return SUITE; }

// Clears the caller's CELLS bytes, then fills them while parsing. After false they may hold part
// of a position, and side_to_move has not been written.
bool tactic_position(const Tactic& t, uint8_t stones[CELLS], int& side_to_move) {
    for (int c = 0; c < CELLS; ++c) stones[c] = 0;
    int count[2] = {};
    for (const char* p = t.stones; *p;) {
        while (*p == ' ') ++p;
        if (!*p) break;
        const char letter = *p++;
        int x, y;
        // The tests must run in this order: x and y have values only once next_cell succeeds. A
        // nonzero cell was already given, to either side, so a duplicate is refused.
        if ((letter != 'X' && letter != 'O') || !next_cell(p, x, y) || stones[SIZE * y + x]) return false;
        const int side = letter == 'X' ? 0 : 1;
        // Sides are 0 and 1; adding one keeps 0 for empty, so O10,10 stores 2 at cell 210.
        stones[SIZE * y + x] = static_cast<uint8_t>(side + 1);
        ++count[side];
    }
    // X starts, so it is level or one ahead: 4 against 4 gives X the move, 6 against 5 gives O.
    if (count[0] != count[1] && count[0] != count[1] + 1) return false;
    side_to_move = count[0] == count[1] ? 0 : 1;
    return true;
}

// Parses the list afresh on each call and stops at the first match: in defence-00320 the answer
// 13,15 is cell 20 * 15 + 13 = 313.
bool tactic_answer(const Tactic& t, int cell) {
    int x, y;
    for (const char* p = t.answers; next_cell(p, x, y);)
        if (SIZE * y + x == cell) return true;
    return false;
}

}  // namespace pentad::strong
