// The compact stone text: "X7,9 O6,8 ...".
#include "common/stone_text.h"

#include <cstring>

namespace pentad {

namespace {

// Stones are read left to right through one pointer that read_coordinate advances;
// stone_text_letters then lays the parsed list out as board letters.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A coordinate, 0 to BOARD_SIZE - 1, in decimal digits; p moves past it.
bool read_coordinate(const char*& p, int& value) {
    if (!is_digit(*p)) return false;
    value = 0;
    while (is_digit(*p)) {
        value = 10 * value + (*p++ - '0');
        // Tested after every digit, so a long number stops before value can overflow: 19 passes,
        // 20 fails at its second digit.
        if (value >= BOARD_SIZE) return false;
    }
    return true;
}

}  // namespace

bool parse_stone_text(const char* text, std::vector<TextStone>& stones) {
    for (const char* p = text; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const char letter = *p++;
        int x = 0, y = 0;
        if ((letter != 'X' && letter != 'O') || !read_coordinate(p, x) || *p != ',') return false;
        ++p;
        if (!read_coordinate(p, y) || (*p && *p != ' ')) return false;
        // The row comes second in the text but weighs most: "X7,9" gives 20 * 9 + 7 = 187.
        stones.push_back({letter == 'X' ? SIDE_X : SIDE_O, BOARD_SIZE * y + x});
    }
    return true;
}

bool stone_text_letters(const char* text, char letters[CELLS]) {
    std::vector<TextStone> stones;
    if (!parse_stone_text(text, stones)) return false;
    std::memset(letters, '-', CELLS);
    // Duplicates are not rejected: the later stone on a cell wins.
    for (const TextStone& s : stones) letters[s.cell] = s.side == SIDE_X ? 'X' : 'O';
    return true;
}

}  // namespace pentad
