// The game as the page keeps it: a start position, the moves played from it and a
// cursor (the moves taken back stay for redo), the referee's rules (five or more in a
// line wins, a full board is a draw), and the texts a person copies, pastes and
// downloads: the engine's board-file format, a move list, a game record and the page
// address. Cells are numbered as everywhere in the engine: 20 * row + column. X is the
// side that moved first (drawn black), O the other (white).

export const SIZE = 20;
export const CELLS = SIZE * SIZE;
export const EMPTY = 0;
export const X = 1;
export const O = 2;

// The four line directions as column and row steps: row, diagonal, column, anti-diagonal.
export const DIRECTIONS = [[1, 0], [1, 1], [0, 1], [-1, 1]];

export const column = (cell) => cell % SIZE;
export const row = (cell) => Math.floor(cell / SIZE);
export const cellAt = (x, y) => SIZE * y + x;
export const onBoard = (x, y) => x >= 0 && x < SIZE && y >= 0 && y < SIZE;
export const moveText = (cell) => `${column(cell)},${row(cell)}`;
export const sideName = (side) => (side === X ? 'Black' : 'White');

// A text that cannot be read as a position or a move list: message says why, for a person.
export class PositionError extends Error {}

// The cells of the line of five or more through cell for its stone, or null.
export function fiveThrough(board, cell) {
  const side = board[cell];
  if (side === EMPTY) return null;
  const x = column(cell), y = row(cell);
  for (const [dx, dy] of DIRECTIONS) {
    const line = [cell];
    for (const sign of [1, -1]) {
      for (let k = 1; ; ++k) {
        const cx = x + sign * k * dx, cy = y + sign * k * dy;
        if (!onBoard(cx, cy) || board[cellAt(cx, cy)] !== side) break;
        line.push(cellAt(cx, cy));
      }
    }
    if (line.length >= 5) return line.sort((a, b) => a - b);
  }
  return null;
}

function stoneCounts(board) {
  let x = 0, o = 0;
  for (const s of board) {
    if (s === X) ++x;
    else if (s === O) ++o;
  }
  return { x, o };
}

export class Game {
  // setup: 400 entries of EMPTY, X or O, a position from which X or O is to move
  // (checked by readRecord); moves: cells played from it; cursor: how many are on the board.
  constructor(setup = new Uint8Array(CELLS), moves = [], cursor = moves.length) {
    this.setup = Uint8Array.from(setup);
    this.moves = moves.slice();
    this.cursor = cursor;
    const { x, o } = stoneCounts(this.setup);
    this.setupStones = x + o;
    this.firstSide = x === o ? X : O;  // the side to move in the start position
  }

  clone() {
    return new Game(this.setup, this.moves, this.cursor);
  }

  // The position after the first `count` moves (default: at the cursor).
  board(count = this.cursor) {
    const b = Uint8Array.from(this.setup);
    let side = this.firstSide;
    for (let i = 0; i < count; ++i) {
      b[this.moves[i]] = side;
      side ^= 3;
    }
    return b;
  }

  // The side of the i-th move (0-based) and the side to move at the cursor.
  sideOfMove(i) {
    return i % 2 === 0 ? this.firstSide : this.firstSide ^ 3;
  }
  sideToMove() {
    return this.sideOfMove(this.cursor);
  }

  // The engine's move number of the i-th move: the stones on the board before it, plus one.
  moveNumber(i) {
    return this.setupStones + i + 1;
  }

  // The end of the game at the cursor: {winner, five} after a five, {winner: 0} on a
  // full board, null while it goes on. Only the last move can have made a five: a game
  // stops at its first five and a start position has none.
  result(board = this.board()) {
    if (this.cursor > 0) {
      const five = fiveThrough(board, this.moves[this.cursor - 1]);
      if (five) return { winner: board[this.moves[this.cursor - 1]], five };
    }
    return board.includes(EMPTY) ? null : { winner: EMPTY, five: [] };
  }

  // Plays cell for the side to move; the moves beyond the cursor are dropped. False when
  // the cell is taken or the game is over.
  play(cell) {
    const board = this.board();
    if (!(cell >= 0 && cell < CELLS) || board[cell] !== EMPTY || this.result(board)) return false;
    this.moves.length = this.cursor;
    this.moves.push(cell);
    this.cursor += 1;
    return true;
  }

  canUndo() {
    return this.cursor > 0;
  }
  canRedo() {
    return this.cursor < this.moves.length;
  }
  undo() {
    if (this.canUndo()) this.cursor -= 1;
  }
  redo() {
    if (this.canRedo()) this.cursor += 1;
  }

  // A key of the position at the cursor, with the way it was reached.
  key() {
    return `${boardText(this.setup)}|${this.moves.slice(0, this.cursor).join(',')}`;
  }
}

// ---- the board-file format: 20 rows of 20 cells, x and o stones, - (or .) empty

export function boardText(board) {
  let text = '';
  for (let y = 0; y < SIZE; ++y) {
    for (let x = 0; x < SIZE; ++x) text += '-xo'[board[cellAt(x, y)]];
    text += '\n';
  }
  return text;
}

// ---- move lists: "1. 9,9" lines, column then row, numbered as the engine counts moves

export function moveListText(game, count = game.cursor) {
  const lines = [];
  for (let i = 0; i < count; ++i) lines.push(`${game.moveNumber(i)}. ${moveText(game.moves[i])}`);
  return lines.length ? lines.join('\n') + '\n' : '';
}

// A game record: comment lines (#), the start position when it is not empty, the moves.
export function recordText(game, comments = []) {
  let text = comments.map((c) => `# ${c}\n`).join('');
  if (game.setupStones > 0) text += boardText(game.setup);
  return text + moveListText(game, game.moves.length);
}

const BOARD_ROW = /^[xXoO.\-]+$/;
const MOVE = /^(\d+),(\d+)$/;
const MOVE_NUMBER = /^\d+\.$/;

function readBoardRows(rows) {
  if (rows.length !== SIZE)
    throw new PositionError(`The board has ${rows.length} rows; a board has ${SIZE} rows of ${SIZE} cells.`);
  const board = new Uint8Array(CELLS);
  rows.forEach((text, y) => {
    if (text.length !== SIZE)
      throw new PositionError(`Row ${y} of the board has ${text.length} cells; every row has ${SIZE}.`);
    for (let x = 0; x < SIZE; ++x) {
      const c = text[x].toLowerCase();
      board[cellAt(x, y)] = c === 'x' ? X : c === 'o' ? O : EMPTY;
    }
  });
  return board;
}

function checkStartPosition(board) {
  let { x, o } = stoneCounts(board);
  if (Math.abs(x - o) > 1)
    throw new PositionError(
      `The board has ${x} x and ${o} o stones: in a game the side that moved first has as many stones as the other, or one more.`);
  // The side with one stone more moved first: it becomes X, as the engine sees it.
  if (o === x + 1) {
    for (let c = 0; c < CELLS; ++c) if (board[c] !== EMPTY) board[c] ^= 3;
    [x, o] = [o, x];
  }
  for (let c = 0; c < CELLS; ++c) {
    const five = fiveThrough(board, c);
    if (five)
      throw new PositionError(
        `The board already has five in a row (${five.map(moveText).join(' ')}): that game is over.`);
  }
  if (x + o === CELLS) throw new PositionError('The board has no empty cell.');
  return board;
}

// Reads pasted text: a board (20 rows), a move list, or a board followed by moves (a game
// record); lines starting with # are comments and move numbers ("12.") are skipped.
// Returns a Game at the end of its moves, or throws a PositionError.
export function readRecord(text) {
  const words = text.split('\n').filter((line) => !line.trimStart().startsWith('#')).join('\n')
    .split(/\s+/).filter(Boolean);
  if (words.length === 0)
    throw new PositionError('Nothing to load: paste a board (20 rows of x, o and -) or a move list such as "9,9 10,10".');
  let i = 0;
  while (i < words.length && !/\d/.test(words[i])) {
    if (!BOARD_ROW.test(words[i])) {
      const bad = [...words[i]].find((c) => !BOARD_ROW.test(c));
      throw new PositionError(`Row ${i} of the board has '${bad}': a cell is x, o, - or .`);
    }
    ++i;
  }
  const setup = i > 0 ? checkStartPosition(readBoardRows(words.slice(0, i))) : new Uint8Array(CELLS);
  const game = new Game(setup);
  for (const word of words.slice(i)) {
    if (MOVE_NUMBER.test(word)) continue;
    const m = MOVE.exec(word);
    const n = game.moveNumber(game.cursor);
    if (!m) {
      const where = BOARD_ROW.test(word) ? 'a board row must come before the moves' : 'a move is column,row such as 9,10';
      throw new PositionError(`'${word}' is not a move: ${where}.`);
    }
    const x = Number(m[1]), y = Number(m[2]);
    if (!onBoard(x, y))
      throw new PositionError(`Move ${n} (${word}) is off the board: columns and rows run from 0 to ${SIZE - 1}.`);
    if (game.result())
      throw new PositionError(`Move ${n} (${word}) comes after the end of the game.`);
    if (!game.play(cellAt(x, y))) throw new PositionError(`Move ${n} (${word}) is on a cell already taken.`);
  }
  return game;
}

// ---- the page address: "#x=..&o=..&m=9,9;10,10&at=N", x and o the start position's
// stones, m the moves, at the cursor when moves are taken back

const cellsText = (cells) => cells.map(moveText).join(';');

export function gameToHash(game) {
  const parts = [];
  const stones = (side) => [...game.setup.keys()].filter((c) => game.setup[c] === side);
  if (game.setupStones > 0) parts.push(`x=${cellsText(stones(X))}`, `o=${cellsText(stones(O))}`);
  if (game.moves.length) parts.push(`m=${cellsText(game.moves)}`);
  if (game.cursor < game.moves.length) parts.push(`at=${game.cursor}`);
  return parts.length ? '#' + parts.join('&') : '';
}

// The game of an address, or null when it holds none; throws a PositionError when it
// holds a game that cannot be played.
export function gameFromHash(hash) {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  if (!params.has('m') && !params.has('x') && !params.has('o')) return null;
  const cells = (name) => (params.get(name) || '').split(';').filter(Boolean).map((t) => {
    const m = MOVE.exec(t);
    if (!m || !onBoard(Number(m[1]), Number(m[2]))) throw new PositionError(`The address has a bad cell '${t}'.`);
    return cellAt(Number(m[1]), Number(m[2]));
  });
  const setup = new Uint8Array(CELLS);
  for (const [name, side] of [['x', X], ['o', O]]) {
    for (const c of cells(name)) {
      if (setup[c] !== EMPTY) throw new PositionError(`The address puts two stones on ${moveText(c)}.`);
      setup[c] = side;
    }
  }
  const game = new Game(checkStartPosition(setup));
  for (const c of cells('m'))
    if (!game.play(c)) throw new PositionError(`The address has an illegal move ${moveText(c)}.`);
  if (params.has('at')) {
    const at = Number(params.get('at'));
    if (Number.isInteger(at) && at >= 0 && at <= game.moves.length) game.cursor = at;
  }
  return game;
}
