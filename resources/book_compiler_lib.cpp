// The opening book compiler's parser, checks and record encoder (the program's
// main is in book_compiler.cpp; the tests use this part directly).
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "resources/book_compiler.h"

namespace pentad::book_source {

namespace {

std::string point_text(Point p) { return std::to_string(p.first) + "," + std::to_string(p.second); }

// "c,r" with two decimal numbers of at most three digits.
bool parse_point(std::string_view token, Point& p) {
    // Splits at the first comma; a second comma lands in the second number and fails there as a
    // non-digit, and "7," fails because its second half is empty. On failure p may already be
    // partly written, so callers must drop it.
    const std::size_t comma = token.find(',');
    if (comma == std::string_view::npos) return false;
    auto number = [](std::string_view s, int& v) {
        // The three-digit limit keeps the value at 999 or less, so the int cannot overflow. Signs
        // are refused as non-digits, so no coordinate is negative; the upper bound is left to
        // in_window.
        if (s.empty() || s.size() > 3) return false;
        v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            v = 10 * v + (c - '0');
        }
        return true;
    };
    return number(token.substr(0, comma), p.first) && number(token.substr(comma + 1), p.second);
}

// Parses one non-blank line; returns an empty string or the reason it is rejected.
std::string parse_line(std::string_view text, Entry& entry) {
    // The tokens are views into the caller's text, valid only as long as that text. The caller
    // must pass a line with at least one non-blank character, because tokens[0] is read unchecked
    // below.
    std::vector<std::string_view> tokens;
    for (std::size_t pos = 0;;) {
        pos = text.find_first_not_of(" \t\r", pos);
        if (pos == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \t\r", pos), text.size());
        tokens.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    auto quoted = [](std::string_view t) {
        std::string q(1, '"');
        q.append(t).push_back('"');
        return q;
    };

    std::size_t i = 0;
    if (tokens[i] != "X") return "a position starts with \"X\", found " + quoted(tokens[i]);
    // An empty X list passes here, as does an empty O list below; check_entry rejects them by
    // count.
    for (++i; i < tokens.size() && tokens[i] != "O" && tokens[i] != "->"; ++i) {
        Point p;
        if (!parse_point(tokens[i], p)) return "bad X stone " + quoted(tokens[i]) + " (expected column,row)";
        entry.x.push_back(p);
    }
    if (i == tokens.size() || tokens[i] != "O") return "missing \"O\" and the O stones";
    // Only "->" ends the O list, so a second "X" or "O" is reported as a bad stone.
    for (++i; i < tokens.size() && tokens[i] != "->"; ++i) {
        Point p;
        if (!parse_point(tokens[i], p)) return "bad O stone " + quoted(tokens[i]) + " (expected column,row)";
        entry.o.push_back(p);
    }
    if (i == tokens.size()) return "missing \"->\" and the answer";
    if (i + 1 == tokens.size()) return "missing the answer after \"->\"";
    if (!parse_point(tokens[i + 1], entry.answer))
        return "bad answer " + quoted(tokens[i + 1]) + " (expected column,row)";
    if (i + 2 != tokens.size()) return "unexpected " + quoted(tokens[i + 2]) + " after the answer";
    return {};
}

bool in_window(Point p) { return p.first >= 0 && p.first < WINDOW && p.second >= 0 && p.second < WINDOW; }

// The checks on one parsed position (all but the duplicate check).
std::string check_entry(const Entry& entry) {
    // The window check comes before encoding because cell_byte fits a byte only for coordinates
    // 0..14.
    for (const auto* list : {&entry.x, &entry.o})
        for (Point p : *list)
            if (!in_window(p)) return "stone " + point_text(p) + " outside the window (0..14)";
    if (!in_window(entry.answer)) return "answer " + point_text(entry.answer) + " outside the window (0..14)";

    std::vector<Point> all = entry.x;
    all.insert(all.end(), entry.o.begin(), entry.o.end());
    std::vector<Point> sorted = all;
    // Sorting both colours together puts equal cells side by side, so a cell held by X and O is
    // caught as well as one repeated within a colour.
    std::sort(sorted.begin(), sorted.end());
    const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
    if (twice != sorted.end()) return "stone " + point_text(*twice) + " given twice";
    if (std::find(all.begin(), all.end(), entry.answer) != all.end())
        return "answer " + point_text(entry.answer) + " on a stone";

    if (entry.x.size() != entry.o.size())
        return std::to_string(entry.x.size()) + " X and " + std::to_string(entry.o.size()) +
               " O stones: X is to move only with as many X as O stones";
    // The counts are equal by now, so an empty X list means an empty board.
    if (entry.x.empty()) return "no stones";
    if (all.size() > static_cast<std::size_t>(MAX_STONES))
        return std::to_string(all.size()) + " stones: the lookup takes at most 50";
    return {};
}

// For cells in the window the result runs from 17 for 0,0 to 255 for 14,14; 7,7 gives 16 * 8 + 8 =
// 136. A cell may thus equal the end byte, which is told apart by standing where a length (at most
// 51) is expected.
uint8_t cell_byte(Point p) { return static_cast<uint8_t>(16 * (p.second + 1) + (p.first + 1)); }

// Row-major order: by row, then by column.
bool row_major(Point a, Point b) { return a.second != b.second ? a.second < b.second : a.first < b.first; }

// Needs an entry that passed check_entry: o is indexed by the size of x. "X 7,7 O 8,7 -> 7,8"
// becomes 3, 136, 137, 152. The sort is done on copies, so the entry keeps its source order.
std::vector<uint8_t> encode(const Entry& entry) {
    std::vector<Point> x = entry.x, o = entry.o;
    std::sort(x.begin(), x.end(), row_major);
    std::sort(o.begin(), o.end(), row_major);
    std::vector<uint8_t> record;
    record.push_back(static_cast<uint8_t>(x.size() + o.size() + 1));
    for (std::size_t i = 0; i < x.size(); ++i) {
        record.push_back(cell_byte(x[i]));
        record.push_back(cell_byte(o[i]));
    }
    record.push_back(cell_byte(entry.answer));
    return record;
}

}  // namespace

std::vector<int> canonical_key(const std::vector<Point>& x, const std::vector<Point>& o) {
    // Under each of the eight symmetries, the stones shifted to the corner and sorted,
    // X before O; the smallest of the eight is the key.
    std::vector<int> best, key;
    // X stones fill the front and O stones the rest, so index x.size() is where the colours meet.
    std::vector<Point> moved(x.size() + o.size());
    for (int t = 0; t < 8; ++t) {
        int min_a = 1 << 30, min_b = 1 << 30;
        for (std::size_t i = 0; i < moved.size(); ++i) {
            int a = i < x.size() ? x[i].first : o[i - x.size()].first;
            int b = i < x.size() ? x[i].second : o[i - x.size()].second;
            if (t >= 4) b = -b;                                    // mirror
            // make_pair copies both old values before tie assigns them, so b is not lost; one turn
            // takes (2,1) to (1,-2).
            for (int r = 0; r < t % 4; ++r) std::tie(a, b) = std::make_pair(b, -a);  // quarter turns
            moved[i] = {a, b};
            min_a = std::min(min_a, a), min_b = std::min(min_b, b);
        }
        key.clear();
        for (std::size_t i = 0; i < moved.size(); ++i) {
            if (i == x.size()) key.push_back(-1);
            // The factor 64 exceeds the widest span in the window, 14, so different cells get
            // different numbers. With X 7,7 and O 8,7 the unturned key is 0, -1, 1; with O at 7,8
            // instead, a quarter turn gives the same key.
            key.push_back((moved[i].second - min_b) * 64 + (moved[i].first - min_a));
        }
        // Without O stones the loop never reaches the boundary index; the separator is still
        // needed, as the second sort starts one past it.
        if (x.size() == moved.size()) key.push_back(-1);
        // Each colour is sorted on its own side of the -1, so the order of stones in the source
        // does not affect the key.
        std::sort(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(x.size()));
        std::sort(key.begin() + static_cast<std::ptrdiff_t>(x.size()) + 1, key.end());
        // The t == 0 test is needed because the initially empty best compares less than every key.
        if (t == 0 || key < best) best = key;
    }
    return best;
}

Result compile(const std::string& text) {
    Result result;
    std::map<std::vector<int>, int> seen;  // canonical key -> line
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a newline ends at the text's size; start then passes the end and the
        // loop stops.
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        std::string_view line(text.data() + start, newline - start);
        start = newline + 1;
        // Counted before blank and comment lines are skipped, so reported numbers match the source
        // file.
        ++number;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;

        Entry entry;
        entry.line = number;
        std::string reason = parse_line(line, entry);
        if (reason.empty()) reason = check_entry(entry);
        if (reason.empty()) {
            // The answer is not part of the key, so the same stones with a different answer also
            // count as a duplicate. emplace keeps the existing value, so the message names the
            // first accepted line; lines rejected earlier never enter the map.
            const auto [it, fresh] = seen.emplace(canonical_key(entry.x, entry.o), number);
            if (!fresh) reason = "position given twice (the same as line " + std::to_string(it->second) + ")";
        }
        if (!reason.empty()) {
            result.errors.push_back({number, reason});
            continue;
        }
        result.entries.push_back(std::move(entry));
    }
    // All lines are checked before giving up, so one run reports every rejected line; bytes is
    // still empty here.
    if (!result.errors.empty()) return result;

    std::vector<std::vector<uint8_t>> records;
    for (const Entry& entry : result.entries) records.push_back(encode(entry));
    // Stability keeps source order among records of equal length.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.size() < b.size(); });
    for (const auto& r : records) result.bytes.insert(result.bytes.end(), r.begin(), r.end());
    result.bytes.push_back(255);
    // The size tested includes the end byte. On overflow the accepted entries stay in the result
    // and only the bytes are cleared.
    if (result.bytes.size() > MAX_BYTES) {
        result.errors.push_back({0, "the compiled book has " + std::to_string(result.bytes.size()) +
                                        " bytes, more than 65535"});
        result.bytes.clear();
    }
    return result;
}

}  // namespace pentad::book_source
