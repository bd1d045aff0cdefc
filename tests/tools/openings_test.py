#!/usr/bin/env python3
"""The match openings: the shapes select_openings.py takes for one (its normal form under
the board's symmetries and shifts), and the opening files, which must hold no shape twice,
none of another file, and only stones that fit the board."""
import os
import sys
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, os.path.join(TOOLS, "openings"))
import select_openings  # noqa: E402

OPENINGS = os.path.join(TOOLS, "openings")
FILES = ("tune.txt", "heldout.txt", "balanced.txt")
BOARD = 20


class NormalForm(unittest.TestCase):
    def test_images_and_shifts_are_one_shape_colours_are_not(self):
        opening = [(0, 0), (1, 0), (2, 1), (-1, 2)]  # Black, White, Black, White
        images = [[s(x, y) for x, y in opening] for s in select_openings.SYMMETRIES]
        images.append([(x + 3, y - 2) for x, y in opening])
        key = select_openings.normal_form(opening)
        for image in images:
            self.assertEqual(select_openings.normal_form(image), key)
        swapped = [opening[1], opening[0], opening[3], opening[2]]
        self.assertNotEqual(select_openings.normal_form(swapped), key)
        # The order in which a colour's stones were played does not matter.
        self.assertEqual(select_openings.normal_form([opening[2], opening[1], opening[0], opening[3]]), key)

    def test_drawn_candidates_are_distinct_and_centred(self):
        excluded = {select_openings.normal_form([(0, 0), (1, 1), (0, 2)])}
        cands = select_openings.candidates((3, 4, 5), 7, 40, 5, excluded)
        keys = [select_openings.normal_form(c) for c in cands]
        self.assertEqual(len(cands), 120)
        self.assertEqual(len(set(keys)), 120)
        self.assertFalse(excluded & set(keys))
        for c in cands:
            xs, ys = [p[0] for p in c], [p[1] for p in c]
            self.assertLessEqual(max(xs) - min(xs), 6)
            self.assertIn(min(xs) + max(xs), (0, 1))  # the box centred, rounding down
            self.assertIn(min(ys) + max(ys), (0, 1))


class Files(unittest.TestCase):
    def test_no_shape_twice_in_or_across_the_files(self):
        seen = {}
        for name in FILES:
            for n, opening in enumerate(select_openings.read_openings(os.path.join(OPENINGS, name)), 1):
                key = select_openings.normal_form(opening)
                self.assertNotIn(key, seen, f"{name}:{n} is the shape of {seen.get(key)}")
                seen[key] = f"{name}:{n}"
                self.assertEqual(len(set(opening)), len(opening), f"{name}:{n}: a cell twice")
                for x, y in opening:
                    self.assertTrue(0 <= x + select_openings.CENTRE < BOARD and 0 <= y + select_openings.CENTRE < BOARD,
                                    f"{name}:{n}: off the board")


class Split(unittest.TestCase):
    def test_every_third_of_each_stone_count_and_leaning(self):
        # (opening, eval, games, Black's score): three-stone level, five-stone leaning to Black.
        rows = [("0,0, 1,0, 2,0", 0, 6, 3.0)] * 3 + [("0,0, 1,0, 2,0, 3,0, 4,0", 0, 6, 5.0)] * 3
        parts = select_openings.split(rows, 3)
        self.assertEqual(len(parts["tune"]), 4)
        self.assertEqual(sorted(r[3] for r in parts["heldout"]), [3.0, 5.0])


if __name__ == "__main__":
    unittest.main()
