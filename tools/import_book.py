#!/usr/bin/env python3
"""Import a file of opening positions into the opening book source.

Usage: tools/import_book.py [POSITIONS] [BOOK_SOURCE]
  POSITIONS    default resources/book-positions.txt
  BOOK_SOURCE  default resources/book.txt

The positions file holds one position a line in board coordinates (column,row
0..19): "X x,y ... O x,y ... -> x,y", each colour's stones in the order played,
"#" lines are comments (its provenance, copied into the book source's header).

Every position gets a 15 x 15 window that holds its stones and its answer; the
window's top-left corner (ox, oy) stays in 0..5 so that the window lies on the
board, and is chosen to centre the stones' bounding box in the window as far as
that allows. The lookup slides a record's window to the game's first X stone
and accepts it while the window stays on the board, so a record is found at the
position's own board coordinates (the window sits at (ox, oy) there) and at every
shift that keeps the window on the board; a central window makes those the shifts
a game reaches. Window coordinates are board coordinates minus (ox, oy).

The book keeps its two first records as they are; a position equal to one of them
under a symmetry of the board and a shift is dropped. The book compiler checks
every record when the book is built.
"""

import os
import re
import sys

HEADER = """\
# Opening book source, compiled at build time into the "japanese" block.
#
# One position a line, the first player (X) to move:
#   X c,r c,r ... O c,r c,r ... -> c,r
# c,r are the column and row of a cell in the book's 15 x 15 window, 0..14 each.
# X and O have as many stones each (2 to 50 stones in all); within a colour the
# stones may come in any order. The cell after "->" is the move X plays.
# "#" starts a comment that runs to the end of the line; blank lines are ignored.
#
# The lookup finds a position under each of the eight symmetries of the board and
# with its window at any place on the board (the window's top-left corner at
# column and row 0..5). The compiler rejects a line with a cell outside the
# window, a stone given twice, an answer on a stone, other than as many X as O
# stones, or a position given twice (also when the two are equal under a symmetry
# or a shift).
"""

FIRST_RECORDS = [
    ([(7, 7)], [(6, 6)], (8, 6)),
    ([(7, 7)], [(7, 6)], (8, 6)),
]

LINE = re.compile(r"^X((?:\s+\d+,\d+)*)\s+O((?:\s+\d+,\d+)*)\s+->\s+(\d+),(\d+)\s*$")
WINDOW = 15
MAX_OFFSET = 20 - WINDOW  # 5


def points(text):
    return [tuple(int(v) for v in p.split(",")) for p in text.split()]


def canonical_key(xs, os_):
    """Equal for two positions exactly when a symmetry and a shift map one onto the other."""
    best = None
    for t in range(8):
        def tr(p, t=t):
            a, b = p
            if t >= 4:
                b = -b
            for _ in range(t % 4):
                a, b = b, -a
            return a, b
        tx = [tr(p) for p in xs]
        to = [tr(p) for p in os_]
        ma = min(p[0] for p in tx + to)
        mb = min(p[1] for p in tx + to)
        key = (tuple(sorted((a - ma, b - mb) for a, b in tx)),
               tuple(sorted((a - ma, b - mb) for a, b in to)))
        if best is None or key < best:
            best = key
    return best


def window_offset(stone_coords, all_coords):
    """The offset in 0..5 that holds all_coords and best centres the stones' extent."""
    lo = max(0, max(all_coords) - (WINDOW - 1))
    hi = min(MAX_OFFSET, min(all_coords))
    if lo > hi:
        return None
    ideal = (min(stone_coords) + max(stone_coords)) / 2 - (WINDOW - 1) / 2
    ideal_all = (min(all_coords) + max(all_coords)) / 2 - (WINDOW - 1) / 2
    # Ties between two offsets: centre the answer with the stones, then the window
    # on the board, then the smaller offset.
    return min(range(lo, hi + 1),
               key=lambda o: (abs(o - ideal), abs(o - ideal_all), abs(o - MAX_OFFSET / 2), o))


def fmt(xs, os_, answer):
    def cells(ps):
        return "".join(f" {a},{b}" for a, b in ps)
    return f"X{cells(xs)} O{cells(os_)} -> {answer[0]},{answer[1]}"


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(here)
    src = argv[1] if len(argv) > 1 else os.path.join(repo, "resources", "book-positions.txt")
    dst = argv[2] if len(argv) > 2 else os.path.join(repo, "resources", "book.txt")

    provenance = []
    records = []
    with open(src, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if line.startswith("#"):
                provenance.append(line)
                continue
            if not line.strip():
                continue
            m = LINE.match(line)
            if not m:
                sys.exit(f"{src}:{number}: not a position: {line}")
            records.append((number, points(m.group(1)), points(m.group(2)),
                            (int(m.group(3)), int(m.group(4)))))

    first_keys = {canonical_key(xs, os_) for xs, os_, _ in FIRST_RECORDS}
    out = []
    dropped = []
    for number, xs, os_, answer in records:
        if canonical_key(xs, os_) in first_keys:
            dropped.append(number)
            continue
        stones = xs + os_
        offset = []
        for axis in (0, 1):
            o = window_offset([p[axis] for p in stones], [p[axis] for p in stones + [answer]])
            if o is None:
                sys.exit(f"{src}:{number}: the position and its answer do not fit a 15 x 15 window")
            offset.append(o)
        ox, oy = offset

        def shift(p):
            return p[0] - ox, p[1] - oy
        out.append(fmt([shift(p) for p in xs], [shift(p) for p in os_], shift(answer)))

    with open(dst, "w", encoding="utf-8") as f:
        f.write(HEADER)
        f.write("#\n# The book's two first records.\n")
        for xs, os_, answer in FIRST_RECORDS:
            f.write(fmt(xs, os_, answer) + "\n")
        f.write("#\n# Imported by tools/import_book.py from a positions file (board coordinates, each\n"
                "# colour in the order played; here in window coordinates). Its header:\n")
        for line in provenance:
            f.write(line + "\n")
        f.write("#\n")
        for line in out:
            f.write(line + "\n")

    print(f"{len(records)} positions read, {len(dropped)} dropped as equal to a first record "
          f"(lines {', '.join(map(str, dropped)) or 'none'}), {len(out) + len(FIRST_RECORDS)} records written")


if __name__ == "__main__":
    main(sys.argv)
