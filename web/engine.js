// The page's side of an engine worker: requests as promises, and stop, which ends the
// worker in the middle of a search (a wasm call cannot be interrupted from outside) and
// starts a fresh one; the request it was running is rejected as stopped.

export class StoppedError extends Error {}

export class EngineWorker {
  // onReady(ms) is called each time a worker has loaded the module, ms after its start.
  constructor(url, onReady = () => {}, onFail = () => {}) {
    this.url = url;
    this.onReady = onReady;
    this.onFail = onFail;
    this.nextId = 1;
    this.pending = new Map();
    this.start();
  }

  start() {
    const created = performance.now();
    this.ready = false;
    this.worker = new Worker(this.url);
    this.worker.onmessage = (event) => {
      const data = event.data;
      if (data.ready) {
        this.ready = true;
        this.readyMs = performance.now() - created;
        this.onReady(this.readyMs);
        return;
      }
      if (data.failed && data.id === undefined) {
        this.onFail(data.failed);
        return;
      }
      const entry = this.pending.get(data.id);
      if (!entry) return;
      this.pending.delete(data.id);
      if (data.failed) {
        entry.reject(new Error(data.failed));
        this.restart();
      } else {
        entry.resolve(data.results);
      }
    };
    this.worker.onerror = (event) => this.onFail(event.message || 'the engine worker failed to start');
  }

  get busy() {
    return this.pending.size > 0;
  }

  // Runs commands ([name, ...args]) on the board text; resolves with their results.
  run(board, commands) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.worker.postMessage({ id, board, commands });
    });
  }

  restart() {
    this.worker.terminate();
    for (const entry of this.pending.values()) entry.reject(new StoppedError('stopped'));
    this.pending.clear();
    this.start();
  }

  // Cancels whatever the worker is doing; nothing when it is idle.
  stop() {
    if (this.busy) this.restart();
  }
}
