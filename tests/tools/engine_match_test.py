#!/usr/bin/env python3
"""The match report of tools/engine_match.py on a small SGF in the runner's own format:
the reading of the records, the score by colour, the faults charged to the engine that
lost by them, and the moves over their cap under each kind of time control; and a row of
tools/match_table.py's table from that report."""
import json
import os
import sys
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
