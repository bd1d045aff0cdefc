"""Board rules shared by the match scripts: the 20 x 20 board and five in a row."""

SIZE = 20


def five_in_row(board, x, y):
    """True when the stone on (x, y) stands in a line of five or more of its colour."""
    who = board[y][x]
    for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)):
        count = 1
        for sign in (1, -1):
            cx, cy = x + sign * dx, y + sign * dy
            while 0 <= cx < SIZE and 0 <= cy < SIZE and board[cy][cx] == who:
                count += 1
                cx, cy = cx + sign * dx, cy + sign * dy
        if count >= 5:
            return True
    return False
