// The numbers with a meaning that several subsystems share: the threat lists the
// generator sorts cells into, the levels of a line class and the category rule, and the
// bounds of the search's scores.
#pragma once

#include <cstdint>

namespace pentad {

// ---- threat lists: threat_lists[l], l = 1..22 (list 0 is never used). "Own" is the side
// to move of the generator call, "opponent" the other side; a cell joins the list of what
// a stone of that side there would make.
enum ThreatList : int {
    OWN_FIVE = 1,              // own fives: the first is played at once
    OPP_FIVE = 2,              // the opponent's five points: the first is blocked at once
    OWN_STRAIGHT_FOUR = 3,     // played at once
    OWN_DOUBLE_FOUR = 4,       // played at once
    OWN_FOUR_THREE = 5,        // played when confirm_four_three finds no counter-four
    OPP_STRAIGHT_FOUR = 6,     // answered by the defence set
    OPP_DOUBLE_FOUR = 7,       // answered by the defence set
    OPP_FOUR_THREE = 8,        // answered where defend_four_three confirms the threat
    OWN_DOUBLE_THREE = 9,      // played when the opponent has no four and nothing to defend
    OWN_FOUR = 10,             // own other fours: candidates, merit, the leaf value
    OPP_DOUBLE_THREE = 11,     // a bonus in the selection
    OPP_FOUR = 12,             // the opponent's other fours: merit, the leaf value
    OWN_OPEN_THREE = 13,       // own other open threes: candidates, merit
    OPP_OPEN_THREE = 14,       // merit around the opponent's open threes
    OWN_WEAKER = 15,           // anything weaker than an open three: kept, never read
    OPP_WEAKER = 16,           // the same in the opponent's view
    FIVE_WITH_REST = 17,       // categories 1..9, which the class tables never produce
    NEVER_FILLED = 18,         // no category leads here
    OWN_COMBO_VIA_THREE = 19,  // a four beside a three (category 24): combo_via_three
    OWN_COMBO_VIA_TWO = 20,    // a four beside an open two (category 25): combo_via_two
    OPP_COMBO_VIA_THREE = 21,  // the opponent's: defended where defend_combo_via_three confirms
    OPP_COMBO_VIA_TWO = 22,    // the opponent's: defended where defend_combo_via_two confirms
};
constexpr int THREAT_LISTS = 23;  // threat_lists[0..22]
constexpr int LAST_THREAT_LIST = 22;

// ---- line classes: a class byte is 10 * level + rest, the rest being the level the line
// keeps after the opponent's best reply in it. Lower is stronger.
enum LineLevel : int {
    LEVEL_FIVE = 0,
    LEVEL_STRAIGHT_FOUR = 1,
    LEVEL_FOUR = 2,
    LEVEL_OPEN_THREE = 3,
    LEVEL_THREE = 4,
    LEVEL_OPEN_TWO = 5,
    LEVEL_TWO = 6,
    LEVEL_OPEN_ONE = 7,
    LEVEL_ONE = 8,
    LEVEL_DEAD = 9,
};
constexpr int LEVELS = 10;
constexpr int CLASSES = 100;  // class bytes and categories are 0..99

constexpr int class_of(int level, int rest) { return 10 * level + rest; }
constexpr int level_of(int cls) { return cls / 10; }
constexpr int rest_of(int cls) { return cls % 10; }

// The classes a detector tells apart by more than their level.
constexpr int FOUR_KEEPING_THREE = class_of(LEVEL_FOUR, LEVEL_THREE);              // 24
constexpr int OPEN_THREE_KEEPING_THREE = class_of(LEVEL_OPEN_THREE, LEVEL_THREE);  // 34
// Every class below this makes a five, a straight four or a four.
constexpr int FIRST_THREE_CLASS = class_of(LEVEL_OPEN_THREE, 0);  // 30

// The threat category of a cell whose two lowest line classes are best and second: the
// best line's level, then the stronger of its rest and the second line's level. It uses
// the class encoding: category 24 is a four beside a three, 25 a four beside an open two.
constexpr int threat_category_of(int best, int second) {
    const int level10 = best / 10 * 10, rest = best - level10, level2 = second / 10;
    return level10 + (rest < level2 ? rest : level2);
}
constexpr int CATEGORY_COMBO_VIA_THREE = class_of(LEVEL_FOUR, LEVEL_THREE);  // 24
constexpr int CATEGORY_COMBO_VIA_TWO = class_of(LEVEL_FOUR, LEVEL_OPEN_TWO);  // 25

// ---- search scores, from the side to move's point of view
constexpr int32_t WIN_SCORE = 32000;    // a win at ply d scores WIN_SCORE - d
constexpr int32_t LOSS_SCORE = -32000;  // no move at ply d scores LOSS_SCORE + d
constexpr int32_t DECIDED_SCORE = 20000;      // a value this far from 0 is a forced result
constexpr int32_t BOOK_SCORE = WIN_SCORE - 1;  // the book move played outright
constexpr int32_t NO_SCORE = -32750;           // below every value a search returns

// ---- cell values and marks
constexpr int16_t SCORE_SENTINEL = 32000;  // the slot after the 400 cell scores
constexpr int16_t MARK_SENTINEL = 32767;   // the slot after the 400 marks, for a pick over them
constexpr int16_t CANDIDATE_THRESHOLD = 22;  // a pick takes only values above it

}  // namespace pentad
