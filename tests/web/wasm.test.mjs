// The wasm module of the web site under Node: the bench gives the native build's moves,
// nodes and signature, and the per-cell reading reports what the engine's tables make
// of a four.
//   node --no-experimental-fetch --test tests/web/wasm.test.mjs
// PENTAD_WEB_SITE (default build-web/site) holds the module, PENTAD_TOOL (default
// build/pentad-tool) is the native tool it is compared with.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';

const site = path.resolve(process.env.PENTAD_WEB_SITE || 'build-web/site');
const tool = path.resolve(process.env.PENTAD_TOOL || 'build/pentad-tool');
const createPentad = createRequire(import.meta.url)(path.join(site, 'pentad.js'));

// A fresh module; run(fn, arg) calls one entry point and returns its status and output.
async function loadModule() {
  let out = [];
  const module = await createPentad({ print: (line) => out.push(line), printErr: () => {} });
  return (fn, arg) => {
    out = [];
    const status = module.ccall(fn, 'number', ['string'], [arg]);
    return { status, out: out.join('\n'), module };
  };
}

const benchTotals = (text) => {
  const m = /^bench: positions (\d+) nodes (\d+) ms \d+ nps \d+ signature ([0-9a-f]+)$/m.exec(text);
  assert.ok(m, text);
  return { positions: m[1], nodes: m[2], signature: m[3] };
};
const benchMoves = (text) => text.split('\n').filter((l) => /^\s*\d+ /.test(l)).map((l) => l.replace(/ ms +\d+$/, ''));

test('the wasm bench plays the native moves, nodes and signature', async () => {
  const run = await loadModule();
  const wasm = run('pentad_web_tool', 'bench');
  assert.equal(wasm.status, 0);
  const native = execFileSync(tool, ['bench'], { encoding: 'utf8' });
  assert.deepEqual(benchTotals(wasm.out), benchTotals(native));
  assert.deepEqual(benchMoves(wasm.out), benchMoves(native));
});

test('the reading shows a four as a five point for its side', async () => {
  const run = await loadModule();
  // X (to move, 4 stones each) has 5..8 of row 3; O's stones lie far apart.
  const rows = Array.from({ length: 20 }, () => '-'.repeat(20).split(''));
  for (const x of [5, 6, 7, 8]) rows[3][x] = 'x';
  for (const [x, y] of [[0, 19], [19, 19], [19, 10], [10, 19]]) rows[y][x] = 'o';
  const { module } = run('pentad_web_tool', '--help');
  module.FS.writeFile('/board', rows.map((r) => r.join('') + '\n').join(''));
  const reading = run('pentad_web_reading', '/board');
  assert.equal(reading.status, 0);
  const data = JSON.parse(reading.out);
  assert.equal(data.side_to_move, 1);
  const cells = new Map(data.cells.map((c) => [c.cell, c]));
  assert.equal(cells.size, 392);
  for (const end of [3 * 20 + 4, 3 * 20 + 9]) {
    const c = cells.get(end);
    assert.equal(c.class_x[0], 0, 'the row makes five');
    assert.equal(c.category_x, 0);
    assert.equal(c.lists[0], 1, 'own fives');
    assert.ok(c.class_o.every((k) => k >= 10), 'no five for O');
  }
  assert.ok(cells.get(3 * 20 + 12).category_x >= 10, 'a cell beyond a gap makes no five');
});

test('a missing board is an error of the tool, and the module goes on', async () => {
  const run = await loadModule();
  assert.equal(run('pentad_web_tool', 'think\n/none').status, 2);
  assert.equal(run('pentad_web_reading', '/none').status, 2);
  run('pentad_web_tool', '--help').module.FS.writeFile('/board', '');
  const first = run('pentad_web_tool', 'think\n/board\n--seed\n1\n--date\n2026-06-15');
  assert.equal(first.status, 0);
  const move = JSON.parse(first.out).move;
  assert.ok(move % 20 >= 7 && move % 20 <= 12 && move / 20 >= 7 && move / 20 < 13, 'a central first move');
});
