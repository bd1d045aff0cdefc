// The play and study page: the game, the players and limits a person chooses, the
// engine worker that decides (pentad-tool think in wasm) and the study worker that reads
// positions (pentad-tool eval and gen, and the per-cell reading), and everything the
// page shows of them. The engine's numbers are shown as the engine gives them.

import {
  Game, X, EMPTY, CELLS, moveText, sideName, readRecord, boardText, moveListText, recordText,
  gameToHash, gameFromHash, PositionError,
} from './game.js';
import { BoardView } from './board.js';
import { EngineWorker, StoppedError } from './engine.js';

const $ = (id) => document.getElementById(id);

// Names of the engine's numbers, for the study view.
const LEVELS = ['five', 'straight four', 'four', 'open three', 'three', 'open two', 'two', 'open one', 'one', 'dead'];
const DIRECTIONS = ['row', 'diagonal', 'column', 'anti-diagonal'];
const LISTS = {
  1: 'own fives', 2: "opponent's five points", 3: 'own straight fours', 4: 'own double fours',
  5: 'own four-threes', 6: "opponent's straight fours", 7: "opponent's double fours", 8: "opponent's four-threes",
  9: 'own double threes', 10: 'own other fours', 11: "opponent's double threes", 12: "opponent's other fours",
  13: 'own other open threes', 14: "opponent's other open threes", 15: 'own other cells', 16: "opponent's other cells",
  17: 'other', 19: 'own fours with a three', 20: 'own fours with a two', 21: "opponent's fours with a three",
  22: "opponent's fours with a two",
};
function categoryName(c) {
  const special = { 0: 'five', 22: 'double four', 23: 'four-three', 24: 'four with a three', 25: 'four with a two', 33: 'double three' };
  return special[c] || LEVELS[Math.floor(c / 10)];
}
// Heat of a threat category by its level: five to three, nothing below.
const HEAT_OF_LEVEL = [1, 0.85, 0.7, 0.45, 0.2];
const heatOf = (category) => HEAT_OF_LEVEL[Math.floor(category / 10)] || 0;

const ENGINE_PAUSE_MS = 300;  // between two engine moves when the engine plays both sides
const GAME_TIME_MS = 2000000000; // the game clock of a decision by time per move: never the limit
const CANDIDATES_SHOWN = 12;
const GHOSTS_SHOWN = 12;      // the start of a long expected line; the panel has all of it

// ---- state

// The settings are kept in the browser's storage where it allows (not in every private mode).
function storedSettings() {
  try {
    return JSON.parse(localStorage.getItem('pentad-settings') || '{}');
  } catch {
    return {};
  }
}
const settings = Object.assign({
  players: { 1: 'human', 2: 'engine' }, brain: 'exact', mode: 'time', seconds: '2', budget: '500000',
  numbers: true, line: true, reading: false,
}, storedSettings());

let game = new Game();
const decisions = new Map();  // index of a move the engine played -> its decision
let thinking = null;          // {key, side, started} while the engine decides
let paused = false;           // the engine does not start by itself until a move or Engine move
let engineReady = false;
let engineFailure = null;     // why the engine did not load
let reading = null;           // {key, evalCells, gen, cells} of the position at the cursor
let readingKey = null;        // the position whose reading was asked for
let hover = -1;
let selected = -1;
let engineTimer = null;

function saveSettings() {
  try {
    localStorage.setItem('pentad-settings', JSON.stringify(settings));
  } catch {
    // not kept: the page works the same
  }
}
const playerOf = (side) => settings.players[side];
const who = (side) => (playerOf(side) === 'engine' ? 'Pentad' : 'you');

// ---- engines

const engine = new EngineWorker('engine_worker.js', (ms) => {
  if (!engineReady) {
    engineReady = true;
    window.pentad.readyMs = performance.now();
    setEngineState(`Engine ready in ${Math.round(ms)} ms`, 'ready');
    detectBrains();
  }
  render();
  scheduleEngine();
}, (error) => {
  engineFailure = String(error);
  setEngineState('The engine did not load', 'failed');
  render();
});
// The study worker reads positions beside the engine's searches; it starts when the
// reading is first shown.
let study = null;
function studyWorker() {
  if (!study) study = new EngineWorker('engine_worker.js', () => refreshReading());
  return study;
}

function setEngineState(text, cls) {
  const node = $('engine-state');
  node.textContent = text;
  node.className = `engine-state ${cls}`;
}

// The strong brain is offered when the engine's think knows it.
async function detectBrains() {
  let help;
  try {
    [help] = await engine.run('', [['tool', 'think', '--help']]);
  } catch {
    return;  // stopped before it answered: the exact brain alone
  }
  if (help.out.includes('--strong')) {
    const option = new Option('Pentad (strong)', 'strong');
    $('brain').add(option);
  }
  $('brain').value = [...$('brain').options].some((o) => o.value === settings.brain) ? settings.brain : 'exact';
}

// The think options of the chosen brain and limit: the exact engine's node budget is
// per root move, the strong brain's for the whole decision.
function limitArgs(brain) {
  const clock = ['--turn-time', settings.seconds, '--game-time', String(GAME_TIME_MS)];
  if (brain === 'strong')
    return ['--strong', ...(settings.mode === 'nodes' ? ['--nodes', settings.budget, '--no-time-limit'] : clock)];
  return settings.mode === 'nodes' ? ['--budget', settings.budget, '--no-time-limit'] : clock;
}

function scheduleEngine(delay = 0) {
  clearTimeout(engineTimer);
  engineTimer = setTimeout(maybeThink, delay);
}

function maybeThink() {
  if (!engineReady || thinking || paused || game.result()) return;
  if (playerOf(game.sideToMove()) === 'engine') think();
}

async function think() {
  const key = game.key(), side = game.sideToMove();
  const seed = Math.floor(Date.now() / 1000), date = new Date().toISOString().slice(0, 10);
  const options = ['--seed', String(seed), '--date', date, ...limitArgs($('brain').value)];
  thinking = { key, side, started: performance.now() };
  render();
  let result;
  try {
    [result] = await engine.run(boardText(game.board()), [['tool', 'think', '/board', ...options]]);
  } catch (error) {
    if (thinking && thinking.key === key) thinking = null;
    if (!(error instanceof StoppedError)) {
      paused = true;
      showMessage(`The engine failed: ${error.message}`, true);
    }
    render();
    return;
  }
  const wallMs = performance.now() - thinking.started;
  thinking = null;
  if (game.key() !== key) return changed();
  if (result.status !== 0) {
    paused = true;
    showMessage(result.err || 'The engine could not move.', true);
    return render();
  }
  // The fields of pentad-tool think; a brain that leaves one out gets its empty value.
  const decision = Object.assign({ best_score: null, best_line: [], book_move: null, nodes: 0, time_limit_ms: null,
    elapsed_ms: 0 }, JSON.parse(result.out));
  Object.assign(decision, { side, options, wallMs, brain: $('brain').value, moveNumber: game.moveNumber(game.cursor) });
  const board = game.board();
  if (!(decision.move >= 0 && decision.move < CELLS && board[decision.move] === EMPTY)) {
    paused = true;
    showMessage(`The engine answered an illegal move (${decision.move}).`, true);
    return render();
  }
  dropDecisionsFrom(game.cursor);
  game.play(decision.move);
  decision.five = !!game.result()?.winner;
  decisions.set(game.cursor - 1, decision);
  changed();
  if (playerOf(1) === 'engine' && playerOf(2) === 'engine') scheduleEngine(ENGINE_PAUSE_MS);
}

function stopThinking() {
  if (!thinking) return;
  thinking = null;
  engine.stop();
}

function dropDecisionsFrom(index) {
  for (const i of [...decisions.keys()]) if (i >= index) decisions.delete(i);
}

// ---- the reading of the position (study view)

async function refreshReading() {
  if (!settings.reading || !studyWorker().ready) return;
  const key = game.key();
  if (readingKey === key) return;
  readingKey = key;
  if (game.result()) {
    reading = null;
    return render();
  }
  let results;
  try {
    results = await studyWorker().run(boardText(game.board()),
      [['tool', 'eval', '/board'], ['tool', 'gen', '/board'], ['reading', '/board']]);
  } catch {
    readingKey = null;
    return;
  }
  if (game.key() !== key) return;
  if (results.some((r) => r.status !== 0)) {
    showMessage(results.map((r) => r.err).join(' '), true);
    return;
  }
  const [evalData, gen, cells] = results.map((r) => JSON.parse(r.out));
  const byCell = (list) => new Map(list.map((c) => [c.cell, c]));
  reading = { key, side: cells.side_to_move, evalCells: byCell(evalData.cells), gen, cells: byCell(cells.cells) };
  render();
}

// ---- the game changes

function changed() {
  const hash = gameToHash(game);
  if (location.hash !== hash) history.replaceState(null, '', hash || location.pathname + location.search);
  render();
  refreshReading();
  scheduleEngine();
}

// A new game, or a game read from a text or the address (pause: the engine waits for
// Engine move when it is to move there).
function newGame(next = new Game(), pause = false) {
  stopThinking();
  game = next;
  decisions.clear();
  paused = false;
  if (pause) pauseIfEngineToMove();
  selected = -1;
  changed();
}

// Navigation never starts the engine: when it leaves the engine to move, play pauses.
function pauseIfEngineToMove() {
  paused = !game.result() && playerOf(game.sideToMove()) === 'engine';
}

// One player against the engine: take back and redo go from one of the person's turns
// to the next, so the engine's reply is taken back with the person's move.
function againstEngine() {
  return playerOf(1) !== playerOf(2);
}

function takeBack() {
  if (!game.canUndo()) return;
  stopThinking();
  game.undo();
  if (againstEngine() && playerOf(game.sideToMove()) === 'engine' && game.canUndo()) game.undo();
  pauseIfEngineToMove();
  changed();
}

function redo() {
  if (!game.canRedo()) return;
  stopThinking();
  game.redo();
  if (againstEngine() && !game.result() && playerOf(game.sideToMove()) === 'engine' && game.canRedo()) game.redo();
  pauseIfEngineToMove();
  changed();
}

function goTo(cursor) {
  stopThinking();
  game.cursor = cursor;
  pauseIfEngineToMove();
  changed();
}

function clickCell(cell) {
  if ($('inspect').checked) {
    selected = selected === cell ? -1 : cell;
    return render();
  }
  if (thinking || game.result() || game.board()[cell] !== EMPTY) return;
  dropDecisionsFrom(game.cursor);
  game.play(cell);
  paused = false;
  changed();
}

function engineMove() {
  if (!engineReady || thinking || game.result()) return;
  paused = false;
  think();
}

function stop() {
  if (!thinking) return;
  stopThinking();
  paused = true;
  render();
}

// ---- texts in and out

function showMessage(text, error = false) {
  const node = $('message');
  node.textContent = text;
  node.className = `message${error ? ' error' : ''}`;
}

function load() {
  try {
    const next = readRecord($('position-text').value);
    newGame(next, true);
    showMessage(`Loaded: ${next.moves.length} moves${next.setupStones ? ` after a start position of ${next.setupStones} stones` : ''}.`);
  } catch (error) {
    if (!(error instanceof PositionError)) throw error;
    showMessage(`${error.message} The game is unchanged.`, true);
  }
}

async function copyText(text, what) {
  $('position-text').value = text;
  try {
    await navigator.clipboard.writeText(text);
    showMessage(`${what} copied to the clipboard.`);
  } catch {
    $('position-text').select();
    showMessage(`${what} is in the box above: copy it from there.`);
  }
}

function playerLabel(side) {
  if (playerOf(side) !== 'engine') return 'a person';
  const limit = settings.mode === 'nodes' ? `${settings.budget} nodes` : `${settings.seconds} s a move`;
  return `Pentad (${$('brain').value}, ${limit})`;
}

function download() {
  const result = game.result(game.board(game.moves.length));
  const comments = [
    'Pentad game record: moves as column,row from 0; X moved first (black)',
    `date ${new Date().toISOString().slice(0, 10)}; black ${playerLabel(X)}; white ${playerLabel(X ^ 3)}`,
  ];
  if (result) comments.push(result.winner ? `result: ${sideName(result.winner)} wins with five in a row` : 'result: draw, the board is full');
  const blob = new Blob([recordText(game, comments)], { type: 'text/plain' });
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = 'pentad-game.txt';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// ---- drawing

function lastDecisionIndex() {
  let best = -1;
  for (const i of decisions.keys()) if (i < game.cursor && i > best) best = i;
  return best;
}

// The rest of the engine's expected line while the game has followed it.
function expectedLine() {
  const j = lastDecisionIndex();
  if (j < 0) return [];
  const line = decisions.get(j).best_line;
  if (line[0] !== game.moves[j]) return [];
  for (let i = j + 1; i < game.cursor; ++i) if (line[i - j] !== game.moves[i]) return [];
  return line.slice(game.cursor - j);
}

// The words of a move decided without a value, as the move report has them.
const WORDS = {
  first: 'first move: a random central cell', win: 'a win found at once', single: 'the only move (a forced block)',
  book: 'book move, no value', quiet: 'nothing to search: the most central cell', lost: 'lost: no move defends',
  unknown: 'the clock ran out before a value', random: 'varied second move',
};

function scoreText(d) {
  if (d.best_score === null && d.word) return WORDS[d.word] || d.word;
  if (d.best_score === null) {
    if (d.best_line.length === 0 && d.book_move === null) return 'first move: a random central cell';
    if (d.book_move === d.move) return 'book move, no value';
    if (d.five) return 'five in a row, no search needed';
    return 'decided without a search';
  }
  const s = d.best_score;
  if (s >= 20000) return `${s}: ${sideName(d.side)} wins in ${32000 - s} plies`;
  if (s <= -32000) return `${s}: lost, no move defends`;
  if (s <= -20000) return `${s}: ${sideName(d.side)} loses in ${32000 + s} plies`;
  return `${s > 0 ? '+' : ''}${s} for ${sideName(d.side)}`;
}

function renderAnalysis() {
  const j = lastDecisionIndex();
  $('an-empty').hidden = j >= 0;
  $('an-fields').hidden = j < 0;
  if (j < 0) return;
  const d = decisions.get(j);
  $('an-move').textContent = `${moveText(d.move)} (${sideName(d.side)}, move ${d.moveNumber})`;
  $('an-score').textContent = scoreText(d);
  $('an-line').textContent = d.best_line.length ? d.best_line.map(moveText).join(' ') : '—';
  $('an-nodes').textContent = d.nodes.toLocaleString('en-US');
  $('an-depth').textContent = d.depth === undefined ? '' : String(d.depth);
  $('an-depth').hidden = $('an-depth-label').hidden = d.depth === undefined;
  $('an-time').textContent = `${d.elapsed_ms} ms (${Math.round(d.wallMs)} ms on the page)`;
  const option = (name) => Number(d.options[d.options.indexOf(name) + 1]).toLocaleString('en-US');
  $('an-limit').textContent = d.options.includes('--nodes') ? `${option('--nodes')} nodes, no time limit`
    : d.options.includes('--budget') ? `${option('--budget')} nodes a root move, no time limit`
    : d.time_limit_ms === null ? '—' : `${d.time_limit_ms} ms`;
  $('an-book').textContent = d.book_move === null ? 'not asked' : d.book_move < 0 ? 'none'
    : `${moveText(d.book_move)}${d.book_move === d.move ? ' (played)' : ''}`;
  $('an-command').textContent = `pentad-tool think board.txt ${d.options.join(' ')}`;
}

function renderMoves() {
  const list = $('moves');
  list.replaceChildren();
  // Two columns, Black's moves on the left: a game from a start position where White
  // moves first leaves the first cell empty.
  if (game.moves.length && game.firstSide !== X) list.appendChild(document.createElement('span'));
  game.moves.forEach((cell, i) => {
    const button = document.createElement('button');
    button.className = `move ${game.sideOfMove(i) === X ? 'x' : 'o'}${i >= game.cursor ? ' future' : ''}${i === game.cursor - 1 ? ' current' : ''}`;
    button.innerHTML = '<span class="n"></span>';
    button.firstChild.textContent = `${game.moveNumber(i)}.`;
    button.append(moveText(cell));
    button.title = decisions.has(i) ? `Pentad's move: ${scoreText(decisions.get(i))}` : 'Go to this position';
    button.addEventListener('click', () => goTo(i + 1));
    list.appendChild(button);
  });
  // The current move in view inside the list, without scrolling the page.
  const current = list.querySelector('.current');
  if (current && (current.offsetTop < list.scrollTop ||
                  current.offsetTop + current.offsetHeight > list.scrollTop + list.clientHeight))
    list.scrollTop = current.offsetTop - list.clientHeight / 2;
}

function renderReading() {
  $('reading').hidden = !settings.reading;
  if (!settings.reading || !reading || reading.key !== game.key()) return;
  const mover = sideName(reading.side), other = sideName(reading.side ^ 3);
  $('legend-own').textContent = `${mover}'s threats (to move)`;
  $('legend-opp').textContent = `${other}'s threats`;
  const g = reading.gen;
  const flags = [g.win_found && 'a win', g.forced_reply && 'a forced reply', g.quiet_position && 'a quiet position',
    g.leaf_node && 'a leaf'].filter(Boolean);
  const lists = Object.entries(g.lists).filter(([n, cells]) => cells.length && Number(n) <= 14)
    .map(([n, cells]) => `${LISTS[n]}: ${cells.map(moveText).join(' ')}`);
  $('gen-summary').textContent = `Generator for ${mover}: ${g.moves.length} candidates (width ${g.width})` +
    `${flags.length ? `, finds ${flags.join(' and ')}` : ''}. ${lists.join('; ')}${lists.length ? '.' : ''}`;
  renderCellInfo();
}

function renderCellInfo() {
  const node = $('cell-info');
  const cell = selected >= 0 ? selected : hover;
  if (!settings.reading || !reading || reading.key !== game.key() || cell < 0) {
    node.className = 'cell-info muted';
    node.textContent = 'Point at a cell to see how the engine reads it.';
    return;
  }
  const r = reading.cells.get(cell), e = reading.evalCells.get(cell);
  if (!r) {
    node.className = 'cell-info muted';
    node.textContent = `${moveText(cell)} holds a stone.`;
    return;
  }
  const sides = [reading.side, reading.side ^ 3];
  const key = (side) => (side === X ? 'x' : 'o');
  const rows = [
    ['score', ...sides.map((s) => e[`score_${key(s)}`])],
    ['category', ...sides.map((s) => `${r[`category_${key(s)}`]} ${categoryName(r[`category_${key(s)}`])}`)],
    ...DIRECTIONS.map((name, d) => [name, ...sides.map((s) => {
      const c = r[`class_${key(s)}`][d];
      return `${LEVELS[Math.floor(c / 10)]} (${c})`;
    })]),
  ];
  const [own, ownExtra, opp, oppExtra] = r.lists;
  const lists = [own, ownExtra, opp, oppExtra].filter(Boolean).map((l) => `${LISTS[l]} (${l})`).join(', ');
  const candidate = reading.gen.moves.indexOf(cell);
  node.className = 'cell-info';
  node.innerHTML = '';
  const title = document.createElement('div');
  title.className = 'cell-title';
  title.textContent = `${moveText(cell)} (cell ${cell})${candidate >= 0 ? `: candidate ${candidate + 1}` : ''}`;
  const table = document.createElement('table');
  const head = table.insertRow();
  for (const h of ['', `${sideName(sides[0])} (to move)`, sideName(sides[1])]) {
    const th = document.createElement('th');
    th.textContent = h;
    head.appendChild(th);
  }
  for (const cells of rows) {
    const tr = table.insertRow();
    for (const text of cells) tr.insertCell().textContent = String(text);
  }
  const foot = document.createElement('div');
  foot.className = 'cell-lists';
  foot.textContent = `Triage lists: ${lists}`;
  node.append(title, table, foot);
}

function statusText() {
  if (engineFailure) return `The engine did not load (${engineFailure}).`;
  if (!engineReady) return 'Loading the engine…';
  const result = game.result();
  if (result) {
    if (!result.winner) return 'Draw: the board is full.';
    const n = game.moveNumber(game.cursor - 1);
    const winner = playerOf(result.winner) === 'engine' && againstEngine() ? ' (Pentad)' : againstEngine() ? ' (you)' : '';
    return `${sideName(result.winner)}${winner} wins with five in a row at move ${n}.`;
  }
  const side = game.sideToMove();
  if (thinking) return `${sideName(side)} to move: Pentad is thinking… ${((performance.now() - thinking.started) / 1000).toFixed(1)} s`;
  if (playerOf(side) === 'engine' && paused) return `${sideName(side)} to move: Pentad's turn, paused (Engine move goes on).`;
  return `${sideName(side)} to move${playerOf(side) === 'human' && againstEngine() ? ': your turn' : ''}.`;
}

function render() {
  const board = game.board();
  const result = game.result(board);
  const numbers = settings.numbers ? new Map(game.moves.slice(0, game.cursor).map((c, i) => [c, game.moveNumber(i)])) : null;
  const readingShown = settings.reading && reading && reading.key === game.key() && !result;
  const heat = [];
  if (readingShown) {
    const own = reading.side === X ? 'category_x' : 'category_o', opp = reading.side === X ? 'category_o' : 'category_x';
    for (const r of reading.cells.values()) heat.push({ cell: r.cell, own: heatOf(r[own]), opp: heatOf(r[opp]) });
  }
  view.render({
    board,
    numbers,
    last: game.cursor ? game.moves[game.cursor - 1] : -1,
    five: result ? result.five : [],
    ghosts: settings.line && !result ? expectedLine().slice(0, GHOSTS_SHOWN) : [],
    ghostSide: game.sideToMove(),
    ghostNumber: game.moveNumber(game.cursor),
    heat,
    candidates: readingShown ? reading.gen.moves.slice(0, CANDIDATES_SHOWN) : [],
    selected: $('inspect').checked ? selected : -1,
    hoverSide: !thinking && !result && engineReady && !$('inspect').checked ? game.sideToMove() : 0,
  });
  const status = $('status');
  status.textContent = statusText();
  status.dataset.state = result ? 'over' : thinking ? 'thinking' : 'play';
  $('undo').disabled = !game.canUndo();
  $('redo').disabled = !game.canRedo();
  $('stop').disabled = !thinking;
  $('engine-move').disabled = !engineReady || !!thinking || !!result;
  renderAnalysis();
  renderMoves();
  renderReading();
}

const view = new BoardView($('board'), clickCell, (cell) => {
  hover = cell;
  view.renderHover();
  renderCellInfo();
});

// ---- controls

function bindSettings() {
  for (const side of [1, 2]) {
    const select = $(`player-${side}`);
    select.value = settings.players[side];
    select.addEventListener('change', () => {
      settings.players[side] = select.value;
      saveSettings();
      if (thinking && playerOf(thinking.side) !== 'engine') stopThinking();
      paused = false;
      render();
      scheduleEngine();
    });
  }
  const modeChanged = () => {
    const nodes = settings.mode === 'nodes';
    for (const id of ['limit-time', 'limit-time-label']) $(id).hidden = nodes;
    for (const id of ['limit-nodes', 'limit-nodes-label']) $(id).hidden = !nodes;
  };
  for (const [id, name] of [['limit-mode', 'mode'], ['limit-time', 'seconds'], ['limit-nodes', 'budget'], ['brain', 'brain']]) {
    $(id).value = settings[name];
    $(id).addEventListener('change', () => {
      settings[name] = $(id).value;
      saveSettings();
      modeChanged();
    });
  }
  modeChanged();
  for (const [id, name] of [['show-numbers', 'numbers'], ['show-line', 'line'], ['show-reading', 'reading']]) {
    $(id).checked = settings[name];
    $(id).addEventListener('change', () => {
      settings[name] = $(id).checked;
      saveSettings();
      render();
      refreshReading();
    });
  }
  $('inspect').addEventListener('change', () => {
    selected = -1;
    render();
  });
}

$('new-game').addEventListener('click', () => newGame());
$('undo').addEventListener('click', takeBack);
$('redo').addEventListener('click', redo);
$('stop').addEventListener('click', stop);
$('engine-move').addEventListener('click', engineMove);
$('load').addEventListener('click', load);
$('copy-board').addEventListener('click', () => copyText(boardText(game.board()), 'The board'));
$('copy-moves').addEventListener('click', () => copyText(moveListText(game), 'The move list'));
$('download').addEventListener('click', download);
document.addEventListener('keydown', (event) => {
  if (event.target.closest('textarea, input, select') || event.ctrlKey || event.metaKey || event.altKey) return;
  const action = { ArrowLeft: takeBack, ArrowRight: redo, Escape: stop, e: engineMove }[event.key];
  if (action) {
    event.preventDefault();
    action();
  }
});

function loadAddress() {
  try {
    const fromHash = gameFromHash(location.hash);
    if (fromHash && fromHash.key() !== game.key()) newGame(fromHash, true);
  } catch (error) {
    if (!(error instanceof PositionError)) throw error;
    showMessage(`${error.message} A new game is shown instead.`, true);
  }
}
window.addEventListener('hashchange', loadAddress);

setInterval(() => {
  if (thinking) $('status').textContent = statusText();
}, 100);

// For scripts and tests: the page's state as text.
window.pentad = {
  readyMs: null,
  boardText: () => boardText(game.board()),
  moves: () => game.moves.slice(0, game.cursor),
  thinking: () => !!thinking,
};

bindSettings();
loadAddress();
render();
refreshReading();
