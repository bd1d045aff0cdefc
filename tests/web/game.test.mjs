// The page's game model (web/game.js): the referee's five, and the texts a person pastes:
// boards, move lists and records, with a clear message for what cannot be a position.
//   node --test tests/web/game.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  Game, X, O, CELLS, cellAt, boardText, readRecord, recordText, gameToHash, gameFromHash, fiveThrough, PositionError,
} from '../../web/game.js';

const board = (stones) => {
  const b = new Uint8Array(CELLS);
  for (const [x, y, side] of stones) b[cellAt(x, y)] = side;
  return b;
};
const emptyRows = () => Array.from({ length: 20 }, () => '-'.repeat(20));

test('five or more in a line wins, at the edges and across them not', () => {
  const cases = [
    { name: 'a row at the right edge', stones: [15, 16, 17, 18, 19].map((x) => [x, 0, X]), last: cellAt(19, 0), five: 5 },
    { name: 'an anti-diagonal to the corner', stones: [0, 1, 2, 3, 4].map((k) => [4 - k, 15 + k, O]), last: cellAt(2, 17), five: 5 },
    { name: 'six in a column', stones: [3, 4, 5, 6, 7, 8].map((y) => [9, y, X]), last: cellAt(9, 5), five: 6 },
    { name: 'four', stones: [3, 4, 5, 6].map((y) => [9, y, X]), last: cellAt(9, 6), five: 0 },
    { name: 'no wrap from one row to the next', stones: [[17, 4, X], [18, 4, X], [19, 4, X], [0, 5, X], [1, 5, X]], last: cellAt(19, 4), five: 0 },
    { name: 'mixed colours', stones: [[1, 1, X], [2, 2, X], [3, 3, O], [4, 4, X], [5, 5, X]], last: cellAt(2, 2), five: 0 },
  ];
  for (const c of cases) assert.equal((fiveThrough(board(c.stones), c.last) || []).length, c.five, c.name);
});

test('a finished game takes no more moves, and take back and redo walk its moves', () => {
  const game = readRecord('5,5 5,6 6,5 6,6 7,5 7,6 8,5 8,6 9,5');
  assert.deepEqual(game.result(), { winner: X, five: [105, 106, 107, 108, 109] });
  assert.equal(game.play(cellAt(0, 0)), false);
  const end = boardText(game.board());
  game.undo();
  assert.equal(game.result(), null);
  assert.equal(game.sideToMove(), X);
  game.redo();
  assert.equal(boardText(game.board()), end);
  game.undo();
  game.play(cellAt(0, 0));  // a new move drops the redo
  assert.equal(game.canRedo(), false);
});

test('pasted text that is no position gets a message that says why', () => {
  const rows = emptyRows();
  const withRow = (y, text) => rows.map((r, k) => (k === y ? text : r)).join('\n');
  const cases = [
    ['', /Nothing to load/],
    [rows.slice(0, 19).join('\n'), /19 rows/],
    [withRow(3, '-'.repeat(19)), /Row 3 of the board has 19 cells/],
    [withRow(4, '-'.repeat(19) + 'q'), /Row 4 of the board has 'q'/],
    [withRow(0, 'xxx-' + '-'.repeat(16)), /3 x and 0 o stones/],
    [withRow(7, 'oooooxxxx-' + '-'.repeat(10)), /five in a row \(0,7 1,7 2,7 3,7 4,7\)/],
    [Array.from({ length: 20 }, (_, y) => (y % 4 < 2 ? 'xo' : 'ox').repeat(10)).join('\n'), /no empty cell/],
    ['9,9 10,10 9,9', /Move 3 \(9,9\) is on a cell already taken/],
    ['9,9 20,3', /Move 2 \(20,3\) is off the board/],
    ['9,9 9;10', /'9;10' is not a move/],
    ['9,9 ' + rows[0], /a board row must come before the moves/],
    ['0,0 1,0 0,1 1,1 0,2 1,2 0,3 1,3 0,4 5,5', /Move 10 \(5,5\) comes after the end of the game/],
  ];
  for (const [text, message] of cases) {
    assert.throws(() => readRecord(text), (e) => e instanceof PositionError && message.test(e.message), String(message));
  }
});

test('a board, a move list and a record read back as they were written', () => {
  const rows = emptyRows();
  rows[9] = '---------xo---------';
  rows[10] = '----------x---------';
  const game = readRecord(rows.join('\n') + '\n');
  assert.equal(boardText(game.board()), rows.join('\n') + '\n');
  assert.equal(game.sideToMove(), O);
  assert.equal(game.moveNumber(0), 4);
  game.play(cellAt(3, 3));
  game.play(cellAt(4, 4));
  game.undo();
  const record = recordText(game, ['a comment']);
  assert.match(record, /^# a comment\n/);
  assert.match(record, /\n4\. 3,3\n5\. 4,4\n$/);
  const again = readRecord(record);
  assert.deepEqual([...again.setup], [...game.setup]);
  assert.deepEqual(again.moves, game.moves);
  // The address keeps the taken-back move for redo.
  const back = gameFromHash(gameToHash(game));
  assert.equal(back.key(), game.key());
  assert.deepEqual(back.moves, game.moves);
});

test('a board where o has one stone more is read with o as the side that moved first', () => {
  const rows = emptyRows();
  rows[0] = 'oox-' + '-'.repeat(16);
  const game = readRecord(rows.join('\n'));
  assert.equal(boardText(game.board()).slice(0, 4), 'xxo-');
  assert.equal(game.sideToMove(), O);
});

test('an address with an illegal game is refused', () => {
  assert.equal(gameFromHash(''), null);
  assert.throws(() => gameFromHash('#m=9,9;9,9'), PositionError);
  assert.throws(() => gameFromHash('#x=1,1&o=1,1'), PositionError);
  assert.throws(() => gameFromHash('#m=25,1'), PositionError);
});
