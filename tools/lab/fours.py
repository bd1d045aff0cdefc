"""Wins by fours alone, and which moves are threats: the checks that keep the forced-wins
set to wins that need threes.

The board is a dict of cell -> colour (0 Black, 1 White). A four is a line of five cells
with four stones of one colour and one empty cell, which makes five; a move makes a three
when, with one more stone on a line through it, that line holds four stones in a row with
both ends empty (an open four)."""
from positions import SIZE

DIRECTIONS = ((1, 0), (0, 1), (1, 1), (1, -1))
FOURS_NODES = 200000  # the search of a win by fours gives up after this many positions


def on_board(x, y):
    return 0 <= x < SIZE and 0 <= y < SIZE


def board_of(moves):
    return {m: i % 2 for i, m in enumerate(moves)}


def windows():
    """Every line of five cells on the board."""
    out = []
    for x in range(SIZE):
        for y in range(SIZE):
            for dx, dy in DIRECTIONS:
                cells = [(x + k * dx, y + k * dy) for k in range(5)]
                if on_board(*cells[-1]):
                    out.append(cells)
    return out


WINDOWS = windows()
WINDOWS_OF = {}
for _w in WINDOWS:
    for _c in _w:
        WINDOWS_OF.setdefault(_c, []).append(_w)


def five_cells(board, colour):
    """The empty cells where colour makes five."""
    out = set()
    for w in WINDOWS:
        own = [c for c in w if board.get(c) == colour]
        if len(own) == 4:
            empty = [c for c in w if c not in board]
            if empty:
                out.add(empty[0])
    return out


def four_moves(board, colour):
    """The moves that make a four: each with the cells where it then makes five."""
    moves = {}
    for w in WINDOWS:
        stones = [board.get(c) for c in w]
        if stones.count(colour) == 3 and stones.count(None) == 2:
            a, b = [c for c in w if c not in board]
            moves.setdefault(a, set()).add(b)
            moves.setdefault(b, set()).add(a)
    return moves


def wins_by_fours(board, colour, budget=None):
    """True when colour, to move, wins by a sequence of fours (the opponent's answers forced),
    False when it does not, None when the search gave up."""
    budget = [budget or FOURS_NODES]
    failed = set()

    def search(depth):
        budget[0] -= 1
        if budget[0] < 0:
            return None
        key = frozenset(board.items())
        if key in failed:
            return False
        if five_cells(board, colour):
            return True
        theirs = five_cells(board, 1 - colour)
        if len(theirs) > 1:
            failed.add(key)
            return False
        moves = four_moves(board, colour)
        if theirs:
            moves = {m: f for m, f in moves.items() if m in theirs}
        unknown = False
        for move, fives in moves.items():
            board[move] = colour
            fives = fives - {move}
            open_fives = {f for f in fives if f not in board}
            result = False
            if len(open_fives) > 1:
                result = True
            elif open_fives:
                block = next(iter(open_fives))
                board[block] = 1 - colour
                result = search(depth + 1)
                del board[block]
            del board[move]
            if result:
                return True
            if result is None:
                unknown = True
        if unknown:
            return None
        failed.add(key)
        return False

    return search(0)


def makes_four(board, move, colour):
    """After colour's stone on move (already on the board), it has a four through move."""
    return any(sum(board.get(c) == colour for c in w) == 4 and any(c not in board for c in w)
               for w in WINDOWS_OF[move])


def makes_three(board, move, colour):
    """After colour's stone on move, one more stone on a line through move makes an open four."""
    for dx, dy in DIRECTIONS:
        for start in range(-4, 1):
            # six cells: an empty end, four cells that hold the move, an empty end
            cells = [(move[0] + (start + k - 1) * dx, move[1] + (start + k - 1) * dy) for k in range(6)]
            if not all(on_board(*c) for c in cells) or move not in cells[1:5]:
                continue
            if cells[0] in board or cells[5] in board:
                continue
            middle = [board.get(c) for c in cells[1:5]]
            if middle.count(colour) == 3 and middle.count(None) == 1:
                return True
    return False


def is_threat(moves, move):
    """True when move, played by the side to move after moves, makes a four or a three."""
    board = board_of(moves)
    colour = len(moves) % 2
    board[move] = colour
    return makes_four(board, move, colour) or makes_three(board, move, colour)
