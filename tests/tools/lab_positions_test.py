#!/usr/bin/env python3
"""The position lab's files and figures: the reading of the judged suite and the loss of a
chosen move on a small fixture, the sameness of positions under symmetries and shifts, the
search for wins by fours that keeps such wins out of the forced-wins set, the reading of
the brains' announced wins, and the conversion of the shared board format to moves."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "lab"))
import forced  # noqa: E402
import forced_wins  # noqa: E402
import fours  # noqa: E402
import judge  # noqa: E402
import make_forced  # noqa: E402
import make_judged  # noqa: E402
import positions  # noqa: E402
import suite  # noqa: E402

# Black to move after four stones; candidates written out of order on purpose.
LINE = "j0007 10,10 11,11 9,12 10,13 | 9,10:-40:0.4502 8,13:+M21:1.0000 12,10:-M18:0.0000 9,11:-40:0.4502"


class SuiteFile(unittest.TestCase):
    def test_reads_moves_and_sorts_candidates_best_first(self):
        pos = suite.parse_line(LINE)
        self.assertEqual(pos.name, "j0007")
        self.assertEqual(pos.moves, [(10, 10), (11, 11), (9, 12), (10, 13)])
        self.assertEqual([c.move for c in pos.candidates][0], (8, 13))
        self.assertEqual(pos.worst().move, (12, 10))
        self.assertEqual([c.units for c in pos.candidates], [suite.MATE_UNITS, -40, -40, -suite.MATE_UNITS])
        self.assertEqual(suite.parse_line(suite.line_of(pos)), pos)

    def test_rejects_malformed_lines(self):
        for bad in ("j1 10,10 11,11",                      # no candidates part
                    "j1 10,10 | 10,10:5:0.5",              # a candidate on a stone
                    "j1 10,10 | 9,9:5:1.5",                # not an expected score
                    "j1 10,10 | 9,9:M5:0.5",               # not a value
                    "j1 10,10 10,10 | 9,9:5:0.5",          # a cell played twice
                    "j1 10,10 | 9,9:5",                    # a field missing
                    "j1 10,10 | 20,3:5:0.5",               # off the board
                    "j1 10,10 |"):                          # no candidate
            with self.subTest(bad=bad), self.assertRaises(ValueError):
                suite.parse_line(bad)

    def test_loss_of_each_kind_of_choice(self):
        pos = suite.parse_line(LINE)
        cases = [((8, 13), 0.0, 0, True, True),                       # the best
                 ((9, 10), 0.5498, 3040, False, True),                # a playable candidate
                 ((12, 10), 1.0, 2 * suite.MATE_UNITS, False, True),  # a losing one
                 ((0, 0), 1.0, 2 * suite.MATE_UNITS, False, False)]   # not judged: the worst
        for move, score, units, best, judged in cases:
            with self.subTest(move=move):
                j = suite.judge(pos, move)
                self.assertAlmostEqual(j.loss_score, score)
                self.assertEqual((j.loss_units, j.best, j.judged), (units, best, judged))

    def test_a_move_as_good_as_the_best_counts_as_best(self):
        pos = suite.parse_line("j2 10,10 | 9,9:30:0.5400 11,11:30:0.5400 12,12:-10:0.4800")
        self.assertTrue(all(suite.judge(pos, m).best for m in ((9, 9), (11, 11))))

    def test_summary_over_positions(self):
        pos = suite.parse_line(LINE)
        s = suite.summary([suite.judge(pos, m) for m in ((8, 13), (9, 10), (0, 0), (8, 13))])
        self.assertAlmostEqual(s["mean_loss_score"], (0.5498 + 1.0) / 4)
        self.assertAlmostEqual(s["mean_loss_units"], (3040 + 6000) / 4)
        self.assertEqual((s["positions"], s["best_share"], s["unjudged_share"]), (4, 0.5, 0.25))
        self.assertGreater(s["interval_score"], 0)


    def test_paired_difference_counts_only_the_shared_positions(self):
        mean, half, less, more, n = judge.paired({"a": 0.1, "b": 0.0, "c": 0.3, "e": 0.5},
                                                 {"a": 0.2, "b": 0.0, "c": 0.1, "d": 1.0})
        self.assertEqual((less, more, n), (1, 1, 3))
        self.assertAlmostEqual(mean, (-0.1 + 0.0 + 0.2) / 3)
        self.assertGreater(half, 0)


class Sameness(unittest.TestCase):
    def test_images_under_symmetries_and_shifts_are_the_same(self):
        moves = [(10, 10), (11, 11), (9, 12), (12, 10)]
        mirrored = [(19 - x, y) for x, y in moves]
        turned_and_shifted = [(y - 3, 19 - x) for x, y in moves]
        for other in (mirrored, turned_and_shifted):
            self.assertEqual(positions.normal_form(moves), positions.normal_form(other))

    def test_colours_and_shapes_count(self):
        moves = [(10, 10), (11, 11), (9, 12)]
        swapped = [(11, 11), (10, 10), (12, 12), (9, 12)][:3]
        self.assertNotEqual(positions.normal_form(moves), positions.normal_form(swapped))
        self.assertNotEqual(positions.normal_form(moves), positions.normal_form([(10, 10), (11, 11), (9, 13)]))

    def test_positions_that_continue_a_match_opening_are_found(self):
        keys = {positions.normal_form(positions.parse_offsets("-2,-1, 2,0, 0,2, 1,1"))}
        game = [(8, 9), (12, 10), (10, 12), (11, 11), (9, 9), (13, 13)]
        turned = [(19 - y, x) for x, y in game]
        self.assertTrue(make_judged.from_project_openings(turned, keys))
        self.assertTrue(make_judged.from_project_openings(game[:4], keys))
        self.assertFalse(make_judged.from_project_openings(game[:3], keys))  # the opening not yet played
        other_colours = [game[1], game[0], game[2], game[3]]
        self.assertFalse(make_judged.from_project_openings(other_colours, keys))

    def test_random_openings_are_distinct_and_avoid_the_given_ones(self):
        avoid = positions.random_openings(5, 3, 2, 1)
        fresh = positions.random_openings(40, 3, 2, 1, [[(x + 10, y + 10) for x, y in o] for o in avoid])
        keys = [positions.normal_form([(x + 10, y + 10) for x, y in o]) for o in fresh]
        self.assertEqual(len(set(keys)), 40)
        self.assertFalse(set(keys) & {positions.normal_form([(x + 10, y + 10) for x, y in o]) for o in avoid})


def board(rows, left=5, top=5):
    """A board dict from rows of x (Black), o (White) and '.' placed at (left, top)."""
    return {(left + x, top + y): "xo".index(c) for y, row in enumerate(rows) for x, c in enumerate(row) if c in "xo"}


# Black (x) wins by two fours: (8,5) or (8,8) makes a four whose block is forced, and the
# other one then makes two fours at once.
TWO_FOURS = {"x": [(5, 5), (6, 5), (7, 5), (8, 6), (8, 7), (5, 8), (6, 8), (7, 8)],
             "o": [(4, 5), (8, 9), (4, 8)]}


def stones_board(x, o):
    return {**{c: 0 for c in x}, **{c: 1 for c in o}}


class WinsByFours(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("an open four", board(["xxxx"]), True),
            ("an open three: the open four follows", board([".xxx.."]), True),
            ("a four, then two fours at once", stones_board(TWO_FOURS["x"], TWO_FOURS["o"]), True),
            ("the same, but the defender has an open four", stones_board(
                TWO_FOURS["x"], TWO_FOURS["o"] + [(10, 12), (11, 12), (12, 12), (13, 12)]), False),
            ("a closed three: one four, blocked", board(["oxxx.."]), False),
            ("the opponent's four must be blocked first, and the block is no four",
             board(["xxx...", "......", "xoooo."]), False),
            ("nothing at all", board(["x.o"]), False),
        ]
        for title, stones, expected in cases:
            with self.subTest(title):
                self.assertIs(fours.wins_by_fours(stones, 0), expected)

    def test_gives_up_with_no_budget(self):
        self.assertIsNone(fours.wins_by_fours(stones_board(TWO_FOURS["x"], TWO_FOURS["o"]), 0, budget=1))

    def test_threat_moves(self):
        moves = [(5, 5), (0, 0), (6, 5), (0, 2)]  # Black to move, two in a row
        self.assertTrue(fours.is_threat(moves, (7, 5)))       # an open three
        self.assertTrue(fours.is_threat(moves, (8, 5)))       # a split three
        self.assertFalse(fours.is_threat(moves, (7, 7)))      # quiet
        blocked = [(5, 5), (4, 5), (6, 5), (0, 2)]
        self.assertFalse(fours.is_threat(blocked, (7, 5)))    # a closed three is no threat
        self.assertTrue(fours.is_threat([(5, 5), (4, 5), (6, 5), (0, 2), (7, 5), (0, 4)], (8, 5)))  # a four


class AnnouncedWins(unittest.TestCase):
    def test_messages(self):
        cases = [(["MESSAGE score 31983 line 9,9 10,10 nodes 4 depth 3"], (True, 17)),
                 (["MESSAGE score win line 9,9 nodes 0 depth 0"], (True, 1)),
                 (["MESSAGE score 19999 line 9,9 nodes 4"], (False, None)),
                 (["MESSAGE score -31990 line 9,9 nodes 4"], (False, None)),
                 (["MESSAGE score first line 9,9 nodes 0"], (False, None)),
                 (["INFO EVAL +M5", "MESSAGE Depth 17-30 | Eval +M17 | Time 20ms | K10"], (True, 17)),
                 (["MESSAGE Depth 17-30 | Eval -M16 | Time 20ms | K10"], (False, None)),
                 ([], (False, None))]
        for notes, expected in cases:
            with self.subTest(notes=notes):
                self.assertEqual(forced_wins.proof_of(notes), expected)

    def test_rate_interval_contains_the_rate(self):
        low, high = forced_wins.interval(3, 4)
        self.assertTrue(low < 0.75 < high <= 1)

    def test_value_of_the_reply_for_the_mover(self):
        for reply, mover in (("+M16", "-M17"), ("-M20", "+M21"), ("120", "-120"), ("-7", "7"), ("0", "0")):
            self.assertEqual(make_judged.negate(reply), mover)


class ForcedWinFiles(unittest.TestCase):
    def test_set_line_round_trip_and_errors(self):
        w = forced.parse_line("f001 10,10 11,11 9,12 | plies=23 rapfi_ms=410")
        self.assertEqual((w.name, w.moves, w.plies, w.rapfi_ms), ("f001", [(10, 10), (11, 11), (9, 12)], 23, 410))
        self.assertEqual(forced.parse_line(forced.line_of(w)), w)
        for bad in ("f001 10,10 11,11", "f001 10,10 | rapfi_ms=4", "f001 | plies=3"):
            with self.subTest(bad=bad), self.assertRaises(ValueError):
                forced.parse_line(bad)

    def test_shared_boards_become_alternating_moves_for_the_side_to_move(self):
        empty = "-" * 20
        rows_x = [empty] * 9 + ["--------x-----------", "------------oo------"] + [empty] * 9
        rows_o = [empty] * 9 + ["--------x-x---------", "-----------oo-------", "-------x------------"] + [empty] * 8
        text = "# comment\nA side=x rapfi=M9\n" + "\n".join(rows_x) + "\nB side=o rapfi=M11\n" + "\n".join(rows_o) + "\n"
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write(text)
        try:
            (a, ma), (b, mb) = make_forced.shared_positions(f.name)
        finally:
            os.remove(f.name)
        self.assertEqual((a, b), ("A", "B"))
        # x to move with one stone against two: o moved first.
        self.assertEqual(ma, [(12, 10), (8, 9), (13, 10)])
        self.assertEqual(positions.side_to_move(ma), "white")
        # o to move with two stones against three: x moved first.
        self.assertEqual(mb, [(8, 9), (11, 10), (10, 9), (12, 10), (7, 11)])
        self.assertEqual(positions.stones(mb)[0], {(11, 10), (12, 10)})


if __name__ == "__main__":
    unittest.main()
