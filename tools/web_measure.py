#!/usr/bin/python3
"""Measures the web site: the wasm module's size (raw and gzipped), the time from
loading the page to the engine being ready (median of several loads), and the bench in
the browser's engine worker against the native pentad-tool bench, run alternately, with
the ratio of their median times. Prints the figures; asserts nothing.

    tools/web_measure.py [--site build-web/site] [--tool build/pentad-tool] [--runs 3] [--loads 5]
"""
import argparse
import gzip
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
from page_driver import serve, start_browser  # noqa: E402

BENCH_LINE = re.compile(r'^bench: positions \d+ nodes (\d+) ms (\d+) nps \d+ signature ([0-9a-f]+)$', re.M)

# The bench in a fresh engine worker of the page: its bench line.
BROWSER_BENCH = """
const done = arguments[arguments.length - 1];
const worker = new Worker('engine_worker.js');
worker.onmessage = (event) => {
  if (event.data.ready) worker.postMessage({id: 1, board: '', commands: [['tool', 'bench']]});
  else if (event.data.id === 1) { worker.terminate(); done(event.data.results[0].out); }
};
"""


def bench_line(text):
    m = BENCH_LINE.search(text)
    if not m:
        raise SystemExit(f'no bench line in:\n{text}')
    return int(m.group(1)), int(m.group(2)), m.group(3)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--site', default='build-web/site')
    parser.add_argument('--tool', default='build/pentad-tool')
    parser.add_argument('--runs', type=int, default=3, help='bench runs of each (default 3)')
    parser.add_argument('--loads', type=int, default=5, help='page loads timed (default 5)')
    args = parser.parse_args()

    wasm = open(os.path.join(args.site, 'pentad.wasm'), 'rb').read()
    loader = open(os.path.join(args.site, 'pentad.js'), 'rb').read()
    print(f'pentad.wasm {len(wasm)} bytes, gzipped {len(gzip.compress(wasm, 9))}; '
          f'pentad.js {len(loader)} bytes, gzipped {len(gzip.compress(loader, 9))}')

    server, page = serve(args.site)
    driver, profile = start_browser()
    try:
        driver.set_script_timeout(600)
        ready = []
        for _ in range(args.loads):
            driver.get('about:blank')
            driver.get(page)
            while not driver.execute_script('return window.pentad && window.pentad.readyMs'):
                time.sleep(0.02)
            ready.append(driver.execute_script('return window.pentad.readyMs'))
        print(f'ready after loading: median {statistics.median(ready):.0f} ms ({", ".join(f"{r:.0f}" for r in ready)})')

        native_ms, browser_ms = [], []
        for _ in range(args.runs):
            nodes, ms, signature = bench_line(subprocess.run([args.tool, 'bench'], check=True, capture_output=True,
                                                             text=True).stdout)
            native_ms.append(ms)
            b_nodes, b_ms, b_signature = bench_line(driver.execute_async_script(BROWSER_BENCH))
            browser_ms.append(b_ms)
            if (b_nodes, b_signature) != (nodes, signature):
                raise SystemExit(f'the browser bench differs: nodes {b_nodes} signature {b_signature}')
            print(f'bench native {ms} ms, browser {b_ms} ms (nodes {nodes} signature {signature})')
        ratio = statistics.median(browser_ms) / statistics.median(native_ms)
        print(f'browser/native bench time: {ratio:.2f}')
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == '__main__':
    main()
