// The rules that produce the four line tables straight from the definitions.
//
// A window is identified with its line code: eight base-3 digits, digit position p
// describing offset -(p-3) for p = 7..4 (i.e. -4..-1) and 4-p for p = 3..0 (+1..+4);
// digit 0 empty, 1 own, 2 blocked. The centre always holds an own stone. Filling an
// empty cell of digit position p with an own stone adds 3^p to the code, blocking it
// adds 2*3^p, so every window with extra stones is again a line code and the level is
// memoised per code (the recursion ends because each step adds a stone).
#include "resources/patterns.h"

#include <cstring>

namespace pentad {

namespace {

constexpr int NCODES = 6561;
constexpr int POW3[8] = {1, 3, 9, 27, 81, 243, 729, 2187};

inline int digit(int code, int p) { return code / POW3[p] % 3; }
// Signed offset from the centre of digit position p.
inline int offset_of(int p) { return p >= 4 ? -(p - 3) : 4 - p; }

// The run of own stones through the centre is at least five long.
bool is_five(int code) {
    int run = 1;
    for (int p = 4; p <= 7 && digit(code, p) == 1; ++p) ++run;  // behind: -1..-4
    for (int p = 3; p >= 0 && digit(code, p) == 1; --p) ++run;  // ahead: +1..+4
    return run >= 5;
}

// Mask (bit p = digit position p) of the empty cells that, filled, make five.
int five_points(int code) {
    int m = 0;
    for (int p = 0; p < 8; ++p)
        if (digit(code, p) == 0 && is_five(code + POW3[p])) m |= 1 << p;
    return m;
}

int popcount8(int m) {
    int n = 0;
    for (; m; m &= m - 1) ++n;
    return n;
}

struct Producer {
    signed char level_memo[NCODES];

    Producer() { std::memset(level_memo, -1, sizeof level_memo); }

    int level(int code) {
        if (level_memo[code] >= 0) return level_memo[code];
        int l = compute_level(code);
        level_memo[code] = static_cast<signed char>(l);
        return l;
    }

    int compute_level(int code) {
        if (is_five(code)) return 0;
        int fp = five_points(code);
        int n = popcount8(fp);
        if (n >= 2) {
            int lo = 5, hi = -5;
            for (int p = 0; p < 8; ++p)
                if (fp >> p & 1) {
                    int o = offset_of(p);
                    if (o < lo) lo = o;
                    if (o > hi) hi = o;
                }
            if (hi - lo == 5) return 1;
        }
        if (n >= 1) return 2;
        bool three_open = false, three = false;
        int best = 10;
        for (int p = 0; p < 8; ++p) {
            if (digit(code, p) != 0) continue;
            int filled = code + POW3[p];
            int k = popcount8(five_points(filled));
            if (k >= 2) three_open = true;
            if (k >= 1) three = true;
            int l = level(filled);
            if (l < best) best = l;
        }
        if (three_open) return 3;
        if (three) return 4;
        switch (best) {
            case 3: return 5;
            case 4: return 6;
            case 5: return 7;
            case 6: return 8;
            default: return 9;
        }
    }

    int rest(int code, int l) {
        if (l == 0) return 0;
        int r = -1;
        for (int p = 0; p < 8; ++p) {
            if (digit(code, p) != 0) continue;
            int lv = level(code + 2 * POW3[p]);
            if (lv > r) r = lv;
        }
        return r < 0 ? 9 : r;
    }

    // Cells that, filled with an own stone, give a level of at most `limit`.
    int fills_at_most(int code, int limit) {
        int m = 0;
        for (int p = 0; p < 8; ++p)
            if (digit(code, p) == 0 && level(code + POW3[p]) <= limit) m |= 1 << p;
        return m;
    }

    // Cells that, filled with an own stone, give at least `k` five points.
    static int fills_five_points(int code, int k) {
        int m = 0;
        for (int p = 0; p < 8; ++p)
            if (digit(code, p) == 0 && popcount8(five_points(code + POW3[p])) >= k) m |= 1 << p;
        return m;
    }

    int key(int code, int l) {
        switch (l) {
            case 0: case 9: return 0;
            case 1: case 2: return five_points(code);
            case 3: return fills_five_points(code, 2);
            case 4: return fills_five_points(code, 1);
            default: return fills_at_most(code, l - 2);
        }
    }

    int lift(int code, int l) {
        if (l == 0 || l == 9) return 0;
        int tier = (l + 1) / 2;
        return fills_at_most(code, 2 * tier - 2);
    }

    int second(int code, int cls) {
        if (cls != 24) return 0;
        int fp = five_points(code);
        int p = 0;
        while (!(fp >> p & 1)) ++p;
        return fills_five_points(code + 2 * POW3[p], 1);
    }
};

}  // namespace

void produce_pattern_tables(uint8_t* line_class, uint8_t* key_points, uint8_t* lift_points,
                            uint8_t* second_four) {
    Producer pr;
    for (int code = 0; code < NCODES; ++code) {
        int l = pr.level(code);
        int r = pr.rest(code, l);
        int cls = 10 * l + r;
        line_class[code] = static_cast<uint8_t>(cls);
        key_points[code] = static_cast<uint8_t>(pr.key(code, l));
        lift_points[code] = static_cast<uint8_t>(pr.lift(code, l));
        second_four[code] = static_cast<uint8_t>(pr.second(code, cls));
    }
}

}  // namespace pentad
