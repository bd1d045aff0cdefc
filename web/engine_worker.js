// The engine's worker: loads the wasm module (pentad.js, pentad.wasm) and runs the
// commands the page sends, one request at a time, so the page stays free while the
// engine thinks. A request is {id, board, commands: [[name, ...args]]}: the board text
// is written to /board, then each command runs ("tool": a pentad-tool command line,
// "reading": the per-cell reading) and its standard output and error are collected.
// The answer is {id, results: [{status, out, err, ms}]}. Stopping a search is the page's
// part: it ends this worker and starts a new one.
'use strict';

importScripts('pentad.js');

const started = performance.now();
let out = [];
let err = [];
let engine = null;
const queue = [];

function run(request) {
  try {
    engine.FS.writeFile('/board', request.board || '');
    const results = request.commands.map(([name, ...args]) => {
      out = [];
      err = [];
      const t0 = performance.now();
      const status = name === 'reading'
        ? engine.ccall('pentad_web_reading', 'number', ['string'], [args[0] || '/board'])
        : engine.ccall('pentad_web_tool', 'number', ['string'], [args.join('\n')]);
      return { status, out: out.join('\n'), err: err.join('\n'), ms: performance.now() - t0 };
    });
    postMessage({ id: request.id, results });
  } catch (error) {
    // A module that aborted is no longer usable: the page starts a new worker.
    postMessage({ id: request.id, failed: String(error) });
  }
}

onmessage = (event) => {
  if (engine) run(event.data);
  else queue.push(event.data);
};

createPentad({ print: (line) => out.push(line), printErr: (line) => err.push(line) }).then(
  (module) => {
    engine = module;
    postMessage({ ready: true, ms: performance.now() - started });
    while (queue.length) run(queue.shift());
  },
  (error) => postMessage({ failed: String(error) }));
