// Reading and writing the trained tables' text, and the embedded tables. Before the
// first training the tables were seeded from the hand-set cell values of the move
// ordering (strong/patterns.h); a program built without the resource still gets those.
#include "strong/weights.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/resources.h"

namespace pentad::strong {

namespace {

// One array of a Weights seen as a flat run of 16-bit values, so that the parser and the formatter
// need no code of their own for each table's dimensions. It points into the Weights and owns
// nothing.
struct Table {
    const char* name;
    int16_t* data;
    int count;
};

// The tables of w in the order of the text.
constexpr int TABLES = 6;  // as many as for_each_table lists
// Calls f for the tables one by one. Reading and writing both go through here, so names, sizes and
// order cannot drift apart. The const_cast lets a const Weights be walked too: f may write through
// data only when w itself is not const, as in parse_weights. A table added here needs TABLES
// raised with it, since seen is indexed by position in this list.
template <class W, class F>
void for_each_table(W& w, F&& f) {
    f(Table{"own", const_cast<int16_t*>(&w.own[0][0]), PHASES * COMBOS});
    f(Table{"their", const_cast<int16_t*>(&w.their[0][0]), PHASES * COMBOS});
    f(Table{"pair", const_cast<int16_t*>(&w.pair[0][0][0]), PHASES * THREATS * THREATS});
    f(Table{"mask", const_cast<int16_t*>(w.mask), THREAT_MASKS});
    f(Table{"order_own", const_cast<int16_t*>(w.order_own), COMBOS});
    f(Table{"order_their", const_cast<int16_t*>(w.order_their), COMBOS});
}

// Splits the text into words without copying it whole. The text must outlive the reader but needs
// no terminating zero, as each read is bounded by end_.
class Reader {
public:
    Reader(const char* text, std::size_t size) : at_(text), end_(text + size) {}

    // The next word, or an empty one at the end; comments are skipped.
    std::string word() {
        for (;;) {
            while (at_ < end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
            if (at_ < end_ && *at_ == '#') {
                while (at_ < end_ && *at_ != '\n') ++at_;
                continue;
            }
            break;
        }
        const char* begin = at_;
        while (at_ < end_ && *at_ != ' ' && *at_ != '\t' && *at_ != '\n' && *at_ != '\r' && *at_ != '#') ++at_;
        return std::string(begin, at_);
    }

    // Succeeds only when the whole next word is a decimal number within lo to hi: "12x" fails
    // because strtol stops at the x, and a number too long for strtol comes back clamped, outside
    // the ranges used here.
    bool number(long lo, long hi, long& value) {
        const std::string w = word();
        if (w.empty()) return false;
        char* stop = nullptr;
        value = std::strtol(w.c_str(), &stop, 10);
        return *stop == 0 && value >= lo && value <= hi;
    }

private:
    const char* at_;
    const char* end_;
};

// Both phases get the same values; pair, mask and two_ply stay zero from the memset.
void seed(Weights& w) {
    std::memset(&w, 0, sizeof w);
    const PatternTables& t = pattern_tables();
    for (int c = 0; c < COMBOS; ++c) {
        const uint16_t code = t.combo_code[c];
        Shape shapes[DIRS];
        int v = 0;
        for (int d = 0; d < DIRS; ++d) {
            shapes[d] = shape_in(code, d);
            v += t.shape_value[shapes[d]];
        }
        v += t.threat_value[combine_shapes(shapes)];
        w.order_own[c] = static_cast<int16_t>(v);
        w.order_their[c] = static_cast<int16_t>(v / 2);
        for (int p = 0; p < PHASES; ++p) {
            // The cap keeps the scaled value within 16 bits: v = 511 gives 32704, while v = 512
            // would give 32768 and is stored as 32767.
            w.own[p][c] = static_cast<int16_t>(std::min(v * CELL_SCALE, int{INT16_MAX}));
            w.their[p][c] = static_cast<int16_t>(std::min(v * CELL_SCALE / 2, int{INT16_MAX}));
        }
    }
}

}  // namespace

// Works on words, not lines, so tables may come in any order and layout; a table given twice keeps
// its later values.
std::string parse_weights(const char* text, std::size_t size, Weights& out) {
    Reader r(text, size);
    // On the heap: the tables are too large for a small stack (the web build's).
    const auto held = std::make_unique<Weights>();
    Weights& w = *held;
    bool seen[TABLES] = {};
    bool two_ply_seen = false;
    for (std::string name = r.word(); !name.empty(); name = r.word()) {
        long n = 0;
        if (name == "two_ply") {
            if (!r.number(0, 1, n)) return "two_ply: 0 or 1 expected";
            w.two_ply = n == 1;
            two_ply_seen = true;
            continue;
        }
        int index = 0;
        std::string error;
        bool known = false;
        // The walk cannot be left early, so known turns the remaining calls into no-ops.
        for_each_table(w, [&](const Table& t) {
            const int k = index++;
            if (known || name != t.name) return;
            known = true;
            long count = 0;
            if (!r.number(0, 1 << 20, count) || count != t.count) {
                error = name + ": " + std::to_string(t.count) + " values expected";
                return;
            }
            for (int i = 0; i < t.count; ++i) {
                long v = 0;
                if (!r.number(INT16_MIN, INT16_MAX, v)) {
                    error = name + ": value " + std::to_string(i) + " is no 16-bit number";
                    return;
                }
                t.data[i] = static_cast<int16_t>(v);
            }
            seen[k] = true;
        });
        if (!known) return "unknown table " + name;
        if (!error.empty()) return error;
    }
    int index = 0;
    std::string missing;
    for_each_table(w, [&](const Table& t) {
        if (!seen[index++] && missing.empty()) missing = t.name;
    });
    if (!missing.empty()) return "no table " + missing;
    if (!two_ply_seen) return "no two_ply";
    // Reached only when everything was read, so on an error out keeps its old contents.
    out = w;
    return "";
}

std::string format_weights(const Weights& w, const std::string& header) {
    std::string out;
    for (std::size_t at = 0; at < header.size();) {
        const std::size_t end = header.find('\n', at);
        out += "# " + header.substr(at, end == std::string::npos ? std::string::npos : end - at) + "\n";
        at = end == std::string::npos ? header.size() : end + 1;
    }
    out += "two_ply " + std::to_string(w.two_ply ? 1 : 0) + "\n";
    for_each_table(w, [&](const Table& t) {
        out += std::string(t.name) + " " + std::to_string(t.count);
        // A line break comes before every twentieth value, starting with the first: 45 values make
        // lines of 20, 20 and 5.
        for (int i = 0; i < t.count; ++i) out += (i % 20 ? " " : "\n") + std::to_string(t.data[i]);
        out += "\n";
    });
    return out;
}

// The static is set up once, on the first call, even with several threads. A missing resource and
// one that fails to parse both end in the seeded tables, with the error text dropped.
const Weights& default_weights() {
    static const auto weights = [] {
        auto w = std::make_unique<Weights>();
        const Resource* r = find_resource("strong_weights");
        if (!r || !parse_weights(reinterpret_cast<const char*>(r->data), r->size, *w).empty()) seed(*w);
        return w;
    }();
    return *weights;
}

}  // namespace pentad::strong
