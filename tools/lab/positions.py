"""Positions of the lab's suites: a position is the list of its moves in the order they were
played (Black first, colours alternating), as "x,y" cells of the 20 x 20 board; the side to
move is the colour of the next move. Two positions are the same when one is the other under
one of the board's eight symmetries and a shift."""
import random

SIZE = 20
CENTRE = 10  # c-gomoku-cli puts the offset 0,0 of an opening at (size / 2, size / 2)
SYMMETRIES = [lambda x, y: (x, y), lambda x, y: (-x, y), lambda x, y: (x, -y), lambda x, y: (-x, -y),
              lambda x, y: (y, x), lambda x, y: (-y, x), lambda x, y: (y, -x), lambda x, y: (-y, -x)]


def parse_cell(text):
    """(x, y) of "x,y", or ValueError."""
    parts = text.split(",")
    if len(parts) != 2:
        raise ValueError(f"not a cell: {text!r}")
    x, y = int(parts[0]), int(parts[1])
    if not (0 <= x < SIZE and 0 <= y < SIZE):
        raise ValueError(f"off the board: {text!r}")
    return x, y


def cell_text(cell):
    return f"{cell[0]},{cell[1]}"


def parse_moves(text):
    """The moves of "x,y x,y ..."; ValueError when a cell repeats or is off the board."""
    moves = [parse_cell(t) for t in text.split()]
    if len(set(moves)) != len(moves):
        raise ValueError(f"a cell is played twice: {text!r}")
    return moves


def moves_text(moves):
    return " ".join(cell_text(m) for m in moves)


def side_to_move(moves):
    """"black" or "white"."""
    return "black" if len(moves) % 2 == 0 else "white"


def stones(moves):
    """(the side to move's stones, the opponent's) as sets of cells."""
    black, white = set(moves[0::2]), set(moves[1::2])
    return (black, white) if len(moves) % 2 == 0 else (white, black)


def normal_form(moves):
    """The same value for every image of the position under the symmetries and shifts."""
    black, white = set(moves[0::2]), set(moves[1::2])
    best = None
    for s in SYMMETRIES:
        b = [s(*p) for p in black]
        w = [s(*p) for p in white]
        every = b + w
        mx, my = min(p[0] for p in every), min(p[1] for p in every)
        key = (tuple(sorted((x - mx, y - my) for x, y in b)), tuple(sorted((x - mx, y - my) for x, y in w)))
        if best is None or key < best:
            best = key
    return best


def random_openings(count, stones_per_opening, box, seed, avoid=()):
    """count openings of stones_per_opening stones (Black first) as offsets from the centre,
    each cell within box of it (|dx|, |dy| <= box), no two the same position, none the same
    as a list of moves in avoid."""
    rng = random.Random(seed)
    seen = {normal_form(m) for m in avoid}
    out = []
    while len(out) < count:
        offsets = []
        while len(offsets) < stones_per_opening:
            cell = (rng.randint(-box, box), rng.randint(-box, box))
            if cell not in offsets:
                offsets.append(cell)
        key = normal_form([(x + CENTRE, y + CENTRE) for x, y in offsets])
        if key not in seen:
            seen.add(key)
            out.append(offsets)
    return out


def offsets_text(offsets):
    return ", ".join(f"{x},{y}" for x, y in offsets)


def parse_offsets(line):
    """The cells of an opening line of c-gomoku-cli's offset format."""
    nums = [int(v) for v in line.replace(",", " ").split()]
    return [(nums[i] + CENTRE, nums[i + 1] + CENTRE) for i in range(0, len(nums), 2)]


def read_openings(path):
    with open(path) as f:
        return [parse_offsets(line) for line in f if line.strip() and not line.startswith("#")]
