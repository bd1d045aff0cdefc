#!/usr/bin/env python3
"""The match report of tools/engine_match.py on a small SGF in the runner's own format:
the reading of the records, the score by colour, the faults charged to the engine that
lost by them, and the moves over their cap under each kind of time control; the Elo
difference and its interval from pairs and games, the sequential test read from the
runner's output, an engine started with its own environment; and a row of
tools/match_table.py's table from that report."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import engine_match  # noqa: E402
import match_table  # noqa: E402

# Four games as c-gomoku-cli writes them: two share an opening (a pair), one ends by a
# time forfeit of pentad as White, one by a crash of the opponent as White.
SGF = """(;FF[4]GM[4]GN[1]EV[pentad x rapfi]DT[2025.01.01 10:00:00]RO[1.1]RU[0]SZ[20]PB[pentad]PW[rapfi]RE[B+1]TE[Black win by five connection]
;B[kk]C[opening move];W[ll]C[opening move];B[jm]C[opening move]
;W[kl]C[950ms];B[km]C[12ms];W[ln]C[1003ms];B[lm]C[40ms])

(;FF[4]GM[4]GN[2]EV[rapfi x pentad]DT[2025.01.01 10:00:00]RO[1.2]RU[0]SZ[20]PB[rapfi]PW[pentad]RE[B+1]TE[Black win by time forfeit]
;B[kk]C[opening move];W[ll]C[opening move];B[jm]C[opening move]
;W[kl]C[100ms];B[km]C[200ms])

(;FF[4]GM[4]GN[3]EV[pentad x rapfi]DT[2025.01.01 10:00:00]RO[1.3]RU[0]SZ[20]PB[pentad]PW[rapfi]RE[B+1]TE[Black win by opponent crash]
;B[jj]C[opening move];W[kk]C[opening move];B[jl]C[opening move]
;W[ik]C[300ms])

(;FF[4]GM[4]GN[4]EV[rapfi x pentad]DT[2025.01.01 10:00:00]RO[1.4]RU[0]SZ[20]PB[rapfi]PW[pentad]RE[0]TE[Draw by adjudication]
;B[jj]C[opening move];W[kk]C[opening move];B[jl]C[opening move]
;W[ik]C[500ms];B[aa]C[0ms])

"""


class ReadRecords(unittest.TestCase):
    def test_games_openings_moves_and_results(self):
        games = engine_match.parse_sgf(SGF)
        self.assertEqual([g.number for g in games], [1, 2, 3, 4])
        first = games[0]
        self.assertEqual((first.black, first.white, first.winner), ("pentad", "rapfi", "B"))
        self.assertEqual(first.opening, [(10, 10), (11, 11), (9, 12)])
        self.assertEqual(first.moves[0], ("W", 10, 11, 950))
        self.assertEqual(len(first.moves), 4)
        self.assertIsNone(games[3].winner)
        self.assertEqual(games[3].moves[-1], ("B", 0, 0, 0))


class Report(unittest.TestCase):
    def setUp(self):
        self.summary = engine_match.report(engine_match.parse_sgf(SGF), "pentad", "rapfi", "0/1")

    def test_score_by_colour_and_pairs(self):
        s = self.summary
        self.assertEqual((s["wins"], s["draws"], s["losses"], s["score"]), (2, 1, 1, 2.5))
        self.assertEqual(s["as_black"], [2.0, 2])
        self.assertEqual(s["as_white"], [0.5, 2])
        self.assertEqual((s["pairs_won_both"], s["pairs_split"], s["pairs_lost_both"]), (0, 2, 0))
        self.assertEqual((s["black_wins"], s["white_wins"]), (3, 0))
        self.assertAlmostEqual(s["score_percent"], 62.5)

    def test_faults_go_to_the_engine_that_lost_by_them(self):
        pentad, rapfi = self.summary["engines"]["pentad"], self.summary["engines"]["rapfi"]
        self.assertEqual((pentad["time_forfeits"], pentad["crashes"]), (1, 0))
        self.assertEqual((rapfi["time_forfeits"], rapfi["crashes"]), (0, 1))
        self.assertEqual(pentad["illegal_moves"] + rapfi["illegal_moves"], 0)
        self.assertTrue(engine_match.faulty(self.summary))

    def test_move_times_and_the_move_over_the_cap(self):
        rapfi = self.summary["engines"]["rapfi"]
        self.assertEqual((rapfi["moves"], rapfi["max_ms"], rapfi["median_ms"]), (5, 1003, 300))
        self.assertEqual(rapfi["over_cap_moves"], [{"game": 1, "move": 6, "ms": 1003, "cap": 1000}])
        self.assertEqual(self.summary["engines"]["pentad"]["over_cap"], 0)

    def test_a_row_of_the_match_table(self):
        # The summary as report.json holds it, through JSON and back.
        row = match_table.row(json.loads(json.dumps(self.summary)))
        cells = [c.strip() for c in row.strip("|").split("|")]
        self.assertEqual(len(cells), match_table.COLUMNS)
        self.assertEqual(cells[:3], ["rapfi", "0/1", "4"])
        self.assertTrue(cells[3].startswith("2.5/4 = 62.5 % ± "), cells[3])
        self.assertEqual(cells[4:], ["2/2", "0.5/2", "70 / 500", "300 / 1003", "1 / 1", "0 / 1"])


def games_of(points_of_first):
    """Games of "a" against "b", "a" Black in the odd ones, each pair on its own opening;
    points_of_first: a's points in each game, None for a game that was not played."""
    out = []
    for n, p in enumerate(points_of_first, 1):
        if p is None:
            continue
        a_black = n % 2 == 1
        winner = None if p == 0.5 else ("B" if (p == 1) == a_black else "W")
        out.append(engine_match.Game(n, "a" if a_black else "b", "b" if a_black else "a", winner, "",
                                     [((n - 1) // 2, 0)], []))
    return out


class Elo(unittest.TestCase):
    def test_interval_from_pairs_and_from_games(self):
        # Ten pairs: three won both, six split, one lost both: 12/20 = 60 %, 70.4 Elo.
        # The pairs' scores (1, .5, 0) vary less than the games' (1, 0), so their interval
        # is the narrower: 60 % +- 18.6 against +- 21.5.
        points = [1, 1] * 3 + [1, 0] * 6 + [0, 0]
        s = engine_match.report(games_of(points), "a", "b", "0/1")
        self.assertEqual((s["pairs"], s["pairs_won_both"], s["pairs_split"]), (10, 3, 6))
        self.assertAlmostEqual(s["elo"], 70.44, places=2)
        self.assertAlmostEqual(s["elo_pairs"], s["elo"])
        for key, (low, high) in (("elo_interval_pairs", (-60.3, 225.9)), ("elo_interval_games", (-81.2, 257.3))):
            with self.subTest(key=key):
                self.assertAlmostEqual(s[key][0], low, delta=0.1)
                self.assertAlmostEqual(s[key][1], high, delta=0.1)

    def test_a_lone_game_of_a_stopped_test_is_no_pair(self):
        # Games 1-3 played, 4 not (the test stopped while 3 was the last one running).
        s = engine_match.report(games_of([1, 0, 1, None]), "a", "b", "0/1")
        self.assertEqual((s["games"], s["pairs"], s["pairs_split"]), (3, 1, 1))

    def test_no_finite_elo_without_a_loss(self):
        s = engine_match.report(games_of([1, 1, 1, 0.5]), "a", "b", "0/1")
        self.assertIsNone(s["elo_interval_games"][1])  # the interval reaches a score of 1
        self.assertGreater(s["elo"], 0)
        s = engine_match.report(games_of([1, 1, 1, 1]), "a", "b", "0/1")
        self.assertEqual([s["elo"], *s["elo_interval_games"]], [None, None, None])
        self.assertIn("Elo difference inf", engine_match.render(s))


class SequentialTest(unittest.TestCase):
    # The runner's output around its decision: a game still running when the test
    # stopped is reported after it.
    LOG = """[1] Finished game 99 (a vs b): 1-0 {Black win by five connection}
Score of a vs b: 59 - 40 - 0  [0.596] 99
SPRT: LLR = 0.521 [-2.944,2.944]
[2] Finished game 100 (b vs a): 0-1 {White win by five connection}
Score of a vs b: 60 - 40 - 0  [0.600] 100
SPRT: LLR = 2.980 [-2.944,2.944]. H1 accepted.
[3] Finished game 101 (a vs b): 0-1 {White win by five connection}
Score of a vs b: 60 - 41 - 0  [0.594] 101
SPRT: LLR = 2.710 [-2.944,2.944]
"""

    def test_the_decision_and_its_ratio(self):
        t = engine_match.parse_sprt(self.LOG)
        self.assertEqual(t, {"llr": 2.98, "lower": -2.944, "upper": 2.944, "decision": "H1", "games": 100})

    def test_undecided_and_no_test(self):
        t = engine_match.parse_sprt(self.LOG.split("SPRT: LLR = 2.980")[0])
        self.assertEqual((t["decision"], t["llr"], t["games"]), (None, 0.521, 99))
        self.assertIsNone(engine_match.parse_sprt("Score of a vs b: 1 - 0 - 0  [1.000] 1\n"))

    def test_ratio_as_the_runner_computes_it(self):
        # 60 wins and 40 losses, elo1 = 10 against elo0 = 0: the runner's trinomial ratio.
        scores = [1.0] * 60 + [0.0] * 40
        self.assertAlmostEqual(engine_match.llr(scores, 0, 10), 0.5563, places=3)
        self.assertEqual(engine_match.llr([1.0], 0, 10), 0.0)


class Environment(unittest.TestCase):
    def test_the_wrapper_starts_the_program_with_its_variables_in_its_folder(self):
        with tempfile.TemporaryDirectory() as d:
            brain = os.path.join(d, "brain dir", "brain")
            os.makedirs(os.path.dirname(brain))
            with open(brain, "w") as f:
                f.write('#!/bin/sh\necho "$PENTAD_NODES|$OTHER|$(pwd)|$1"\n')
            os.chmod(brain, 0o755)
            self.assertEqual(engine_match.with_env(brain, [], os.path.join(d, "w.sh")), brain)
            wrapper = engine_match.with_env(brain, ["PENTAD_NODES=2000", "OTHER=a b"], os.path.join(d, "w.sh"))
            out = subprocess.run([wrapper, "x"], capture_output=True, text=True, cwd="/").stdout
            self.assertEqual(out.strip(), f"2000|a b|{os.path.dirname(brain)}|x")
            with self.assertRaises(SystemExit):
                engine_match.with_env(brain, ["2000"], os.path.join(d, "w.sh"))


class MovesOverCap(unittest.TestCase):
    def game(self, *ms):
        """A game of alternating moves from White, after a three-stone opening."""
        moves = [("WB"[n % 2], 0, n, t) for n, t in enumerate(ms)]
        return engine_match.Game(1, "a", "b", None, "", [(9, 9), (10, 10), (11, 11)], moves)

    def test_caps_of_each_control(self):
        cases = [  # tc, move times from White, the (colour, move number, cap) over their cap
            ("0/1", (1000, 1001, 999), [("B", 5, 1000)]),
            ("0/5", (4000, 6000), [("B", 5, 5000)]),
            ("10/5", (5000, 1, 5000, 1, 1), [("W", 8, 0)]),          # White's clock has run out
            ("10/5+1", (5000, 1, 5000, 1, 3500), [("W", 8, 3000)]),  # 1 s more before every move
            ("3", (2000, 1, 1001), [("W", 6, 1000)]),            # no turn time: the game clock alone
            ("0/0", (99999,), []),                              # no limit at all
        ]
        for tc, ms, expected in cases:
            with self.subTest(tc=tc):
                over = engine_match.moves_over_cap(self.game(*ms), tc)
                self.assertEqual([(c, n, cap) for c, n, _, cap in over], expected)

    def test_time_controls(self):
        for tc, expected in (("0/1", (0, 1000, 0)), ("120/5", (120000, 5000, 0)), ("180/30+2", (180000, 30000, 2000)),
                             ("60", (60000, 60000, 0)), ("0/0.5", (0, 500, 0))):
            with self.subTest(tc=tc):
                self.assertEqual(engine_match.parse_tc(tc), expected)


class Engines(unittest.TestCase):
    def test_aliases_and_paths(self):
        old = os.environ.get("PENTAD_PEERS")
        os.environ["PENTAD_PEERS"] = "/opt/peers"
        try:
            self.assertEqual(engine_match.resolve("rapfi"), "/opt/peers/pbrain-rapfi")
            self.assertEqual(engine_match.resolve("wine", peers="/x"), "/x/pbrain-wine")
        finally:
            if old is None:
                del os.environ["PENTAD_PEERS"]
            else:
                os.environ["PENTAD_PEERS"] = old
        self.assertEqual(engine_match.resolve("pentad-strong", build="/b"), "/b/pbrain-pentad-strong")
        self.assertEqual(engine_match.resolve("/usr/bin/brain"), "/usr/bin/brain")
        with self.assertRaises(SystemExit):
            engine_match.resolve("pentadd")

    def test_one_engine_against_itself_gets_two_names(self):
        spec = engine_match.MatchSpec(first="rapfi", second="rapfi")
        self.assertEqual(engine_match.names_of(spec), ("rapfi", "rapfi-2"))


if __name__ == "__main__":
    unittest.main()
