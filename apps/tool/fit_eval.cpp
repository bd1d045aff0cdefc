// pentad-tool fit-eval GAMES.sgf... [--iterations N]: fits the strong brain's evaluation
// weights (strong/eval.h) to the results of the games in c-gomoku-cli SGF records. Every
// position from the fifth stone to the third-last of a game, but those already decided
// (a five, a five to block, an open four, a win by fours for the side to move), becomes a
// sample: the counts the evaluation weighs, and 1, 0 or 1/2 as the side to move won,
// lost or drew. A logistic fit (Adam on the log loss, the value scaled by 1200) gives the
// weights; a fifth of the games (by a hash of their moves) is held out to show the loss
// against the weights in force. Prints the losses and the weights as the table of
// strong/eval.cpp.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "apps/tool/commands.h"
#include "common/text.h"
#include "strong/board.h"
#include "strong/eval.h"
#include "strong/threat_solver.h"

namespace pentad::tool {

namespace {

constexpr int FEATURES = 6 * 13 + 1;
constexpr double SCALE = 1200;        // value units per unit of the logistic
constexpr double LEARNING_RATE = 0.5;
constexpr double L2 = 1e-6;
constexpr int FIRST_PLY = 4, LAST_PLIES_LEFT = 3;

struct Game {
    std::vector<int> cells;
    int winner;  // 0 first side, 1 second, -1 draw
};

// The games of an SGF file: the moves ;B[xy] / ;W[xy] (letters a.. from 0) and RE[B+..] / RE[W+..].
std::vector<Game> read_games(const std::string& text) {
    std::vector<Game> games;
    for (std::size_t at = text.find("(;"); at != std::string::npos; at = text.find("(;", at + 2)) {
        const std::size_t end = text.find(')', at);
        const std::string g = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        Game game{{}, -1};
        const std::size_t re = g.find("RE[");
        if (re != std::string::npos && re + 3 < g.size()) game.winner = g[re + 3] == 'B' ? 0 : g[re + 3] == 'W' ? 1 : -1;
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

struct Sample {
    float f[FEATURES];
    float result;
    float current;  // the evaluation in force
    bool held_out;
};

void features(const strong::Board& b, float* f) {
    using namespace strong;
    const int us = b.side_to_move(), them = other(us);
    for (int i = 0; i < FEATURES; ++i) f[i] = 0;
    for (int s = SHAPE_ONE; s < SHAPES; ++s) f[s] = b.shape_count(us, Shape(s)), f[13 + s] = b.shape_count(them, Shape(s));
    for (int t = THREAT_OPEN_TWO; t < THREATS; ++t) f[26 + t] = b.count(us, Threat(t)), f[39 + t] = b.count(them, Threat(t));
    f[52 + best_threat(b, us)] = 1;
    f[65 + best_threat(b, them)] = 1;
    f[78] = 1;
}

double log_loss(const std::vector<Sample>& samples, bool held_out, const std::function<double(const Sample&)>& value) {
    double loss = 0;
    int n = 0;
    for (const Sample& s : samples) {
        if (s.held_out != held_out) continue;
        const double q = std::clamp(1 / (1 + std::exp(-value(s) / SCALE)), 1e-6, 1 - 1e-6);
        loss -= s.result * std::log(q) + (1 - s.result) * std::log(1 - q);
        ++n;
    }
    return n ? loss / n : 0;
}

}  // namespace

int cmd_fit_eval(int argc, char** argv) {
    int iterations = 3000;
    std::vector<std::string> files;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--iterations") == 0) {
            int64_t v = 0;
            if (i + 1 >= argc || !parse_integer(argv[i + 1], 1, 1000000, v))
                return usage_error((std::string("--iterations needs a positive count; ") + FIT_EVAL_USAGE).c_str());
            iterations = static_cast<int>(v);
            ++i;
        } else if (argv[i][0] == '-') {
            return usage_error(("unknown option '" + std::string(argv[i]) + "'; " + FIT_EVAL_USAGE).c_str());
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) return usage_error((std::string("no game records; ") + FIT_EVAL_USAGE).c_str());

    std::vector<Sample> samples;
    auto board = std::make_unique<strong::Board>();
    strong::ThreatSolver solver;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return usage_error(("cannot read '" + file + "'").c_str());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const Game& g : read_games(text)) {
            std::size_t hash = 0;
            for (int c : g.cells) hash = hash * 1000003u + static_cast<std::size_t>(c);
            for (int ply = FIRST_PLY; ply + LAST_PLIES_LEFT < static_cast<int>(g.cells.size()); ++ply) {
                uint8_t stones[CELLS] = {};
                bool legal = true;
                for (int i = 0; i < ply && legal; ++i) {
                    legal = stones[g.cells[i]] == 0;
                    stones[g.cells[i]] = static_cast<uint8_t>(1 + i % 2);
                }
                if (!legal) break;
                board->set_position(stones, ply % 2);
                using namespace strong;
                const int us = board->side_to_move(), them = other(us);
                if (board->count(us, THREAT_FIVE) || board->count(them, THREAT_FIVE) || board->count(us, THREAT_WIN_FOUR))
                    continue;
                if (!board->count(them, THREAT_WIN_FOUR) && solver.vcf(*board, 20, 2000)) continue;
                Sample s{};
                features(*board, s.f);
                s.result = g.winner < 0 ? 0.5f : g.winner == us ? 1.0f : 0.0f;
                s.current = static_cast<float>(evaluate(*board));
                s.held_out = hash % 5 == 0;
                samples.push_back(s);
            }
        }
    }
    std::printf("samples %zu\n", samples.size());
    if (samples.empty()) return 2;
    std::printf("weights in force: train %.4f held out %.4f\n", log_loss(samples, false, [](const Sample& s) { return s.current; }),
                log_loss(samples, true, [](const Sample& s) { return s.current; }));

    std::vector<double> w(FEATURES, 0), m(FEATURES, 0), v(FEATURES, 0);
    auto value = [&](const Sample& s) {
        double e = 0;
        for (int i = 0; i < FEATURES; ++i) e += w[i] * s.f[i];
        return e;
    };
    for (int it = 1; it <= iterations; ++it) {
        std::vector<double> g(FEATURES, 0);
        int n = 0;
        for (const Sample& s : samples) {
            if (s.held_out) continue;
            const double d = (1 / (1 + std::exp(-value(s) / SCALE)) - s.result) / SCALE;
            for (int i = 0; i < FEATURES; ++i) g[i] += d * s.f[i];
            ++n;
        }
        for (int i = 0; i < FEATURES; ++i) {
            const double gi = g[i] / n + L2 * w[i];
            m[i] = 0.9 * m[i] + 0.1 * gi;
            v[i] = 0.999 * v[i] + 0.001 * gi * gi;
            w[i] -= LEARNING_RATE * (m[i] / (1 - std::pow(0.9, it))) / (std::sqrt(v[i] / (1 - std::pow(0.999, it))) + 1e-8);
        }
    }
    std::printf("fitted: train %.4f held out %.4f\n", log_loss(samples, false, value), log_loss(samples, true, value));
    for (int row = 0; row < 6; ++row) {
        std::printf("        {");
        for (int i = 0; i < 13; ++i) std::printf("%s%ld", i ? ", " : "", std::lround(w[13 * row + i]));
        std::printf("},\n");
    }
    std::printf("        %ld,\n", std::lround(w[78]));
    return flushed_status();
}

}  // namespace pentad::tool
