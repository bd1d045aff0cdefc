// pentad-tool fit-eval GAMES.sgf... : fits the strong brain's trained tables
// (strong/weights.h) to game records in c-gomoku-cli's SGF. Every position from the
// fourth stone to the last but one of a game, but those already decided (a five to make
// or to block, an open four, a win by fours for the side to move), becomes a sample: the
// counts of the combinations of the empty cells for either side, of their pairs of
// threats, the board-wide threat index, and 1, 0 or 1/2 as the side to move won, lost or
// drew. A logistic fit by mini-batch Adam on the log loss (the value over
// VALUE_PER_LOGIT), its steps shrinking over the epochs, gives the evaluation's tables,
// starting from the tables in force (from zero with --from-zero); a fifth of the games (by
// a hash of their moves) is held out, and the losses of the tables in force and of the
// fitted ones are printed. With --order, the move-ordering tables are fitted
// as well: a softmax over the candidate cells of each position, to the move the game
// went on with (of the players whose names contain --order-player, when given).
// With --search-weight P, the fit aims at a mix of the result and of the strong brain's
// own searched value of the position (P % of it), read from the runner's messages.txt
// beside the SGF: the search's judgement is a steadier label than one game's result.
// --out writes the tables as the resource's text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/tool/commands.h"
#include "common/text.h"
#include "strong/board.h"
#include "strong/eval.h"
#include "strong/movegen.h"
#include "strong/threat_solver.h"
#include "strong/weights.h"

namespace pentad::tool {

namespace {

using namespace strong;

constexpr int FIRST_PLY = 3, LAST_PLIES_LEFT = 1;
constexpr int HELD_OUT_EVERY = 5;      // one game in five
constexpr int LEAF_VCF_FOURS = 12;     // a sample where the side to move wins by fours is no sample
constexpr uint64_t LEAF_VCF_NODES = 2000;
constexpr int BATCH = 4096;
// Adam's steps, in value units (ordering units), at the first epoch; they shrink
// geometrically to FINAL_RATE of that by the last. The cell tables are summed over
// hundreds of cells and take small steps; the board-wide table takes large ones.
constexpr double CELL_RATE = 1.0, MASK_RATE = 3.0, ORDER_RATE = 4.0;
constexpr double FINAL_RATE = 0.01;
constexpr double L2 = 1e-7;
constexpr double SEARCHED_CLIP = 2000;  // searched values past this (and wins) count as this

// Feature numbers: per phase of the tables, the side to move's combinations, the
// opponent's, the pairs.
constexpr int OWN = 0, THEIR = COMBOS, PAIR = 2 * COMBOS, PHASE_FEATURES = 2 * COMBOS + THREATS * THREATS,
              BASIC = PHASES * PHASE_FEATURES;
// The opponent's combinations are subtracted.
constexpr bool subtracted(int feature) {
    const int f = feature % PHASE_FEATURES;
    return f >= THEIR && f < PAIR;
}

struct Game {
    std::vector<int> cells;
    int winner;  // 0 first side, 1 second, -1 draw
    std::string players[SIDES];
    int number = 0;  // GN[], the runner's game number
    // The strong brain's searched value of the position before each move (from the
    // mover's view), by the number of stones then; SEARCHED_NONE where not known.
    std::vector<int> searched;
};
constexpr int SEARCHED_NONE = INT32_MIN;

std::string property(const std::string& g, const char* name) {
    const std::size_t at = g.find(std::string(name) + "[");
    if (at == std::string::npos) return "";
    const std::size_t begin = at + std::strlen(name) + 1, end = g.find(']', begin);
    return end == std::string::npos ? "" : g.substr(begin, end - begin);
}

// The games of an SGF file: the moves ;B[xy] / ;W[xy] (letters a.. from 0), RE[B+..] /
// RE[W+..], and the players PB[] / PW[].
std::vector<Game> read_games(const std::string& text) {
    std::vector<Game> games;
    for (std::size_t at = text.find("(;"); at != std::string::npos; at = text.find("(;", at + 2)) {
        const std::size_t end = text.find(')', at);
        const std::string g = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        Game game{{}, -1, {property(g, "PB"), property(g, "PW")}, 0, {}};
        game.number = std::atoi(property(g, "GN").c_str());
        const std::string re = property(g, "RE");
        if (!re.empty()) game.winner = re[0] == 'B' ? 0 : re[0] == 'W' ? 1 : -1;
        for (std::size_t m = g.find(";B["); m != std::string::npos;) {
            if (m + 5 < g.size() && g[m + 5] == ']' && g[m + 3] >= 'a' && g[m + 4] >= 'a') {
                const int x = g[m + 3] - 'a', y = g[m + 4] - 'a';
                if (x < 20 && y < 20) game.cells.push_back(20 * y + x);
            }
            const std::size_t b = g.find(";B[", m + 1), w = g.find(";W[", m + 1);
            m = std::min(b, w);
        }
        if (!game.cells.empty()) games.push_back(game);
    }
    return games;
}

// The runner's MESSAGE records (messages.txt beside the SGF): "Game ID: N" starts a
// game, and "K) NAME: score V ..." is the message of the move that made the K-th stone.
// The strong brain's values go into the games' searched values; its words (a decided
// move) and other engines' messages are left out.
void read_searched_values(const std::string& text, std::vector<Game>& games) {
    std::vector<Game*> by_number;
    for (Game& g : games) {
        if (g.number <= 0) continue;
        if (static_cast<int>(by_number.size()) <= g.number) by_number.resize(g.number + 1, nullptr);
        by_number[g.number] = &g;
    }
    Game* game = nullptr;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.rfind("Game ID: ", 0) == 0) {
            const int n = std::atoi(line.c_str() + 9);
            game = n > 0 && n < static_cast<int>(by_number.size()) ? by_number[n] : nullptr;
            continue;
        }
        const std::size_t paren = line.find(") "), score = line.find(": score ");
        if (!game || paren == std::string::npos || score == std::string::npos || paren > score) continue;
        const int stones = std::atoi(line.c_str());
        const char* v = line.c_str() + score + 8;
        if (stones < 1 || !((*v >= '0' && *v <= '9') || *v == '-')) continue;
        if (static_cast<int>(game->searched.size()) < stones) game->searched.resize(stones, SEARCHED_NONE);
        game->searched[stones - 1] = std::atoi(v);
    }
}

// One feature of a sample: its number and its counts in the position and in the one a
// ply before (for the tables of two plies).
struct Entry {
    uint16_t feature;
    int16_t now, before;
};

struct Sample {
    uint32_t begin, end;  // its entries
    uint16_t mask;
    float result;   // the game's, for the side to move
    float target;   // what the fit aims at: the result, or its mean with the searched value
    float current;  // the value of the tables in force
    bool held_out;
};

// One candidate of a position for the ordering fit.
struct Candidate {
    uint16_t own, their;
};
struct OrderSample {
    uint32_t begin, end;  // its candidates
    uint32_t played;      // the index of the move played among them
    bool held_out;
};

struct Data {
    std::vector<Entry> entries;
    std::vector<Sample> samples;
    std::vector<Candidate> candidates;
    std::vector<OrderSample> order;
};

// The counts of the features of b for the side us, in the phase of b.
void count_features(const Board& b, int us, std::vector<int>& counts) {
    std::fill(counts.begin(), counts.end(), 0);
    const int them = other(us);
    const int phase = phase_of(b.stones()) * PHASE_FEATURES;
    for (Sq s = 0; s < GRID; ++s) {
        if (!b.empty(s)) continue;
        ++counts[phase + OWN + b.combo(s, us)];
        ++counts[phase + THEIR + b.combo(s, them)];
        ++counts[phase + PAIR + THREATS * b.threat(s, us) + b.threat(s, them)];
    }
}

bool decided(const Board& b, ThreatSolver& solver) {
    const int us = b.side_to_move(), them = other(us);
    if (b.count(us, THREAT_FIVE) || b.count(them, THREAT_FIVE) || b.count(us, THREAT_WIN_FOUR)) return true;
    Board& scratch = const_cast<Board&>(b);  // the solver plays and takes back
    return !b.count(them, THREAT_WIN_FOUR) && solver.vcf(scratch, LEAF_VCF_FOURS, LEAF_VCF_NODES);
}

void add_game(const Game& g, bool held_out, bool order, const std::string& order_player, double search_weight,
              Data& data) {
    auto board = std::make_unique<Board>();
    ThreatSolver solver;
    std::vector<int> now(BASIC), before(BASIC);
    uint8_t stones[strong::CELLS] = {};
    for (int ply = 0; ply + LAST_PLIES_LEFT < static_cast<int>(g.cells.size()); ++ply) {
        if (stones[g.cells[ply]]) return;  // an illegal record ends here
        if (ply >= FIRST_PLY && !decided(*board, solver)) {
            const int us = board->side_to_move();
            count_features(*board, us, now);
            const Sq last = board->last_play();
            board->undo();
            count_features(*board, us, before);
            board->play(last);
            const float result = g.winner < 0 ? 0.5f : g.winner == us ? 1.0f : 0.0f;
            float target = result;
            const int searched = ply < static_cast<int>(g.searched.size()) ? g.searched[ply] : SEARCHED_NONE;
            if (searched != SEARCHED_NONE && search_weight > 0) {
                const double v = std::clamp<double>(searched, -SEARCHED_CLIP, SEARCHED_CLIP);
                target = static_cast<float>((1 - search_weight) * result +
                                            search_weight / (1 + std::exp(-v / VALUE_PER_LOGIT)));
            }
            Sample s{static_cast<uint32_t>(data.entries.size()), 0, static_cast<uint16_t>(threat_mask(*board, us)),
                     result, target, static_cast<float>(evaluate(*board)), held_out};
            for (int f = 0; f < BASIC; ++f)
                if (now[f] || before[f])
                    data.entries.push_back({static_cast<uint16_t>(f), static_cast<int16_t>(now[f]),
                                            static_cast<int16_t>(before[f])});
            s.end = static_cast<uint32_t>(data.entries.size());
            data.samples.push_back(s);
        }
        const Sq move = cell_to_sq(g.cells[ply]);
        if (order && ply >= FIRST_PLY && !board->count(other(board->side_to_move()), THREAT_FIVE) &&
            (order_player.empty() || g.players[board->side_to_move()].find(order_player) != std::string::npos)) {
            ScoredMove moves[MAX_MOVES];
            const int n = generate_all(*board, moves);
            OrderSample o{static_cast<uint32_t>(data.candidates.size()), 0, UINT32_MAX, held_out};
            const int us = board->side_to_move();
            for (int i = 0; i < n; ++i) {
                if (moves[i].sq == move) o.played = static_cast<uint32_t>(i);
                data.candidates.push_back({board->combo(moves[i].sq, us), board->combo(moves[i].sq, other(us))});
            }
            o.end = static_cast<uint32_t>(data.candidates.size());
            if (o.played == UINT32_MAX || n < 2) data.candidates.resize(o.begin);
            else data.order.push_back(o);
        }
        board->play(move);
        stones[g.cells[ply]] = 1;
    }
}

// Adam over a dense parameter vector, stepped with a sparse or dense gradient.
class Adam {
public:
    Adam(std::size_t n, double rate) : m_(n, 0), v_(n, 0), base_(rate), rate_(rate) {}
    // The step size of epoch e of `epochs`.
    void schedule(int e, int epochs) {
        rate_ = epochs > 1 ? base_ * std::pow(FINAL_RATE, static_cast<double>(e) / (epochs - 1)) : base_;
    }
    void step(std::vector<double>& w, const std::vector<double>& g) {
        ++t_;
        const double c1 = 1 - std::pow(0.9, t_), c2 = 1 - std::pow(0.999, t_);
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (g[i] == 0) continue;
            m_[i] = 0.9 * m_[i] + 0.1 * g[i];
            v_[i] = 0.999 * v_[i] + 0.001 * g[i] * g[i];
            w[i] -= rate_ * (m_[i] / c1) / (std::sqrt(v_[i] / c2) + 1e-9);
        }
    }

private:
    std::vector<double> m_, v_;
    double base_, rate_;
    int t_ = 0;
};

struct EvalModel {
    std::vector<double> basic = std::vector<double>(BASIC, 0);  // own, their (subtracted), pair
    std::vector<double> mask = std::vector<double>(THREAT_MASKS, 0);
    bool two_ply = false;

    double value(const Data& d, const Sample& s) const {
        double v = mask[s.mask];
        for (uint32_t i = s.begin; i < s.end; ++i) {
            const Entry& e = d.entries[i];
            const double x = two_ply ? 0.5 * (e.now + e.before) : e.now;
            v += (subtracted(e.feature) ? -basic[e.feature] : basic[e.feature]) * x;
        }
        return v;
    }
};

double log_loss(double value, double result) {
    const double q = std::clamp(1 / (1 + std::exp(-value / VALUE_PER_LOGIT)), 1e-9, 1 - 1e-9);
    return -(result * std::log(q) + (1 - result) * std::log(1 - q));
}

struct Losses {
    double train = 0, held_out = 0, sign_right = 0;
};

template <class F>
Losses losses_of(const Data& d, F&& value) {
    Losses l;
    int n_train = 0, n_held = 0, decisive = 0;
    for (const Sample& s : d.samples) {
        const double v = value(s);
        if (s.held_out) {
            l.held_out += log_loss(v, s.result);
            ++n_held;
            if (s.result != 0.5f) {
                ++decisive;
                l.sign_right += (v > 0) == (s.result > 0.5f);
            }
        } else {
            l.train += log_loss(v, s.result);
            ++n_train;
        }
    }
    if (n_train) l.train /= n_train;
    if (n_held) l.held_out /= n_held;
    if (decisive) l.sign_right /= decisive;
    return l;
}

// The indices of the samples a fit trains on: those not held out.
template <class S>
std::vector<uint32_t> training(const std::vector<S>& samples) {
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < samples.size(); ++i)
        if (!samples[i].held_out) order.push_back(i);
    return order;
}

// Mini-batch epochs over the samples of `order`, shuffled anew each epoch: batch(first,
// count) takes a gradient step on those samples; the Adams' steps follow their schedule.
template <class Batch>
void run_epochs(std::vector<uint32_t> order, int epochs, unsigned seed, std::initializer_list<Adam*> adams,
                Batch&& batch) {
    std::mt19937 rng(seed);
    for (int epoch = 0; epoch < epochs; ++epoch) {
        for (Adam* a : adams) a->schedule(epoch, epochs);
        std::shuffle(order.begin(), order.end(), rng);
        for (std::size_t at = 0; at < order.size(); at += BATCH)
            batch(&order[at], std::min<std::size_t>(order.size() - at, BATCH));
    }
}

void fit_eval(const Data& d, EvalModel& model, int epochs) {
    Adam basic_adam(BASIC, CELL_RATE), mask_adam(THREAT_MASKS, MASK_RATE);
    std::vector<double> g_basic(BASIC), g_mask(THREAT_MASKS);
    run_epochs(training(d.samples), epochs, 1, {&basic_adam, &mask_adam}, [&](const uint32_t* first, std::size_t count) {
        std::fill(g_basic.begin(), g_basic.end(), 0);
        std::fill(g_mask.begin(), g_mask.end(), 0);
        for (std::size_t k = 0; k < count; ++k) {
            const Sample& s = d.samples[first[k]];
            const double q = 1 / (1 + std::exp(-model.value(d, s) / VALUE_PER_LOGIT));
            const double err = (q - s.target) / VALUE_PER_LOGIT / static_cast<double>(count);
            g_mask[s.mask] += err;
            for (uint32_t i = s.begin; i < s.end; ++i) {
                const Entry& e = d.entries[i];
                const double x = model.two_ply ? 0.5 * (e.now + e.before) : e.now;
                g_basic[e.feature] += (subtracted(e.feature) ? -err : err) * x;
            }
        }
        for (int i = 0; i < BASIC; ++i) g_basic[i] += L2 * model.basic[i];
        basic_adam.step(model.basic, g_basic);
        mask_adam.step(model.mask, g_mask);
    });
}

struct OrderModel {
    std::vector<double> own = std::vector<double>(COMBOS, 0), their = std::vector<double>(COMBOS, 0);
};

constexpr double ORDER_SCALE = 100;  // ordering units per unit of the softmax's logits

// The softmax loss of the played move, and whether it was scored first.
double order_loss(const Data& d, const OrderModel& m, const OrderSample& o, bool& first, std::vector<double>* grad_own,
                  std::vector<double>* grad_their, double weight) {
    double top = -1e300;
    for (uint32_t i = o.begin; i < o.end; ++i) {
        const Candidate& c = d.candidates[i];
        top = std::max(top, m.own[c.own] + m.their[c.their]);
    }
    double sum = 0;
    for (uint32_t i = o.begin; i < o.end; ++i) {
        const Candidate& c = d.candidates[i];
        sum += std::exp((m.own[c.own] + m.their[c.their] - top) / ORDER_SCALE);
    }
    const Candidate& played = d.candidates[o.begin + o.played];
    const double played_score = m.own[played.own] + m.their[played.their];
    first = played_score >= top;
    if (grad_own) {
        for (uint32_t i = o.begin; i < o.end; ++i) {
            const Candidate& c = d.candidates[i];
            const double q = std::exp((m.own[c.own] + m.their[c.their] - top) / ORDER_SCALE) / sum;
            (*grad_own)[c.own] += weight * q / ORDER_SCALE;
            (*grad_their)[c.their] += weight * q / ORDER_SCALE;
        }
        (*grad_own)[played.own] -= weight / ORDER_SCALE;
        (*grad_their)[played.their] -= weight / ORDER_SCALE;
    }
    return -(played_score - top) / ORDER_SCALE + std::log(sum);
}

void report_order(const Data& d, const OrderModel& m, const char* what) {
    double loss = 0, firsts = 0;
    int n = 0;
    for (const OrderSample& o : d.order) {
        if (!o.held_out) continue;
        bool first = false;
        loss += order_loss(d, m, o, first, nullptr, nullptr, 0);
        firsts += first;
        ++n;
    }
    std::printf("ordering %s: held out loss %.4f, played move first %.1f %%\n", what, n ? loss / n : 0,
                n ? 100 * firsts / n : 0);
}

void fit_order(const Data& d, OrderModel& m, int epochs) {
    Adam own_adam(COMBOS, ORDER_RATE), their_adam(COMBOS, ORDER_RATE);
    std::vector<double> g_own(COMBOS), g_their(COMBOS);
    run_epochs(training(d.order), epochs, 2, {&own_adam, &their_adam}, [&](const uint32_t* first, std::size_t count) {
        std::fill(g_own.begin(), g_own.end(), 0);
        std::fill(g_their.begin(), g_their.end(), 0);
        for (std::size_t k = 0; k < count; ++k) {
            bool top = false;
            order_loss(d, m, d.order[first[k]], top, &g_own, &g_their, 1.0 / static_cast<double>(count));
        }
        own_adam.step(m.own, g_own);
        their_adam.step(m.their, g_their);
    });
}

int16_t to_weight(double v) { return static_cast<int16_t>(std::clamp<long>(std::lround(v), INT16_MIN, INT16_MAX)); }

// The whole file at path, or false when it cannot be read.
bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool parse_count(int argc, char** argv, int& i, int lo, int hi, int& out) {
    int64_t v = 0;
    if (i + 1 >= argc || !parse_integer(argv[i + 1], lo, hi, v)) return false;
    out = static_cast<int>(v);
    ++i;
    return true;
}

}  // namespace

int cmd_fit_eval(int argc, char** argv) {
    int iterations = 20;
    int search_percent = 0;
    bool two_ply = false, order = false, from_zero = false;
    std::string out_path, order_player;
    std::vector<std::string> files;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--iterations") {
            if (!parse_count(argc, argv, i, 1, 1000000, iterations))
                return usage_error((std::string("--iterations needs a positive count; ") + FIT_EVAL_USAGE).c_str());
        } else if (a == "--search-weight") {
            if (!parse_count(argc, argv, i, 0, 100, search_percent))
                return usage_error((std::string("--search-weight needs a percentage; ") + FIT_EVAL_USAGE).c_str());
        } else if (a == "--out" && i + 1 < argc) {
            out_path = argv[++i];
        } else if (a == "--order-player" && i + 1 < argc) {
            order_player = argv[++i];
            order = true;
        } else if (a == "--two-ply") {
            two_ply = true;
        } else if (a == "--order") {
            order = true;
        } else if (a == "--from-zero") {
            from_zero = true;
        } else if (a[0] == '-') {
            return usage_error(("unknown option '" + a + "'; " + FIT_EVAL_USAGE).c_str());
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) return usage_error((std::string("no game records; ") + FIT_EVAL_USAGE).c_str());

    Data data;
    int games = 0;
    for (const std::string& file : files) {
        std::string text;
        if (!read_file(file, text)) return usage_error(("cannot read '" + file + "'").c_str());
        std::vector<Game> read = read_games(text);
        const std::size_t slash = file.find_last_of('/');
        const std::string messages = (slash == std::string::npos ? "" : file.substr(0, slash + 1)) + "messages.txt";
        if (search_percent && read_file(messages, text)) read_searched_values(text, read);
        for (const Game& g : read) {
            std::size_t hash = 0;
            for (int c : g.cells) hash = hash * 1000003u + static_cast<std::size_t>(c);
            add_game(g, hash % HELD_OUT_EVERY == 0, order, order_player, search_percent / 100.0, data);
            ++games;
        }
    }
    std::printf("games %d, samples %zu\n", games, data.samples.size());
    if (data.samples.empty()) return 2;

    const Losses in_force = losses_of(data, [](const Sample& s) { return s.current; });
    std::printf("tables in force: train %.4f held out %.4f sign right %.1f %%\n", in_force.train, in_force.held_out,
                100 * in_force.sign_right);
    const Weights& current = default_weights();
    EvalModel model;
    model.two_ply = two_ply;
    if (!from_zero) {
        for (int p = 0; p < PHASES; ++p) {
            double* f = &model.basic[p * PHASE_FEATURES];
            for (int c = 0; c < COMBOS; ++c)
                f[OWN + c] = static_cast<double>(current.own[p][c]) / CELL_SCALE,
                f[THEIR + c] = static_cast<double>(current.their[p][c]) / CELL_SCALE;
            for (int t = 0; t < THREATS * THREATS; ++t)
                f[PAIR + t] = static_cast<double>((&current.pair[p][0][0])[t]) / CELL_SCALE;
        }
        for (int m = 0; m < THREAT_MASKS; ++m) model.mask[m] = current.mask[m];
    }
    fit_eval(data, model, iterations);
    const Losses fitted = losses_of(data, [&](const Sample& s) { return model.value(data, s); });
    std::printf("fitted: train %.4f held out %.4f sign right %.1f %%\n", fitted.train, fitted.held_out,
                100 * fitted.sign_right);

    const auto w = std::make_unique<Weights>(current);
    w->two_ply = two_ply;
    for (int p = 0; p < PHASES; ++p) {
        const double* f = &model.basic[p * PHASE_FEATURES];
        for (int c = 0; c < COMBOS; ++c)
            w->own[p][c] = to_weight(CELL_SCALE * f[OWN + c]), w->their[p][c] = to_weight(CELL_SCALE * f[THEIR + c]);
        for (int t = 0; t < THREATS * THREATS; ++t) (&w->pair[p][0][0])[t] = to_weight(CELL_SCALE * f[PAIR + t]);
    }
    for (int m = 0; m < THREAT_MASKS; ++m) w->mask[m] = to_weight(model.mask[m]);
    if (order) {
        std::printf("ordering samples %zu\n", data.order.size());
        OrderModel om;
        for (int c = 0; c < COMBOS; ++c) om.own[c] = current.order_own[c], om.their[c] = current.order_their[c];
        report_order(data, om, "in force");
        fit_order(data, om, iterations);
        report_order(data, om, "fitted");
        for (int c = 0; c < COMBOS; ++c) w->order_own[c] = to_weight(om.own[c]), w->order_their[c] = to_weight(om.their[c]);
    }
    if (!out_path.empty()) {
        char header[256];
        std::snprintf(header, sizeof header,
                      "fitted by pentad-tool fit-eval to %d games, %zu samples: held-out log loss %.4f (tables in force "
                      "%.4f)",
                      games, data.samples.size(), fitted.held_out, in_force.held_out);
        std::ofstream f(out_path, std::ios::binary);
        f << format_weights(*w, header);
        if (!f) return usage_error(("cannot write '" + out_path + "'").c_str());
        std::printf("wrote %s\n", out_path.c_str());
    }
    return flushed_status();
}

}  // namespace pentad::tool
