#!/usr/bin/env python3
"""Serves the web site (static files) on 127.0.0.1, as `make serve` does.

    tools/serve.py SITE_DIR PORT
    tools/serve.py --check PORT     (only whether the port can be served, before a build)

A port that is taken, or not allowed, gives one line that names it and PORT=, and exit
status 1; Ctrl-C stops the server with status 0.
"""
import errno
import functools
import http.server
import sys

HOST = "127.0.0.1"


class Handler(http.server.SimpleHTTPRequestHandler):
    # The browser compiles the engine while it downloads only when served as wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".mjs": "text/javascript"}


MAX_PORT = 65535


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit() or not 0 < int(sys.argv[2]) <= MAX_PORT:
        print(f"make serve: PORT= must be a port number from 1 to {MAX_PORT}"
              if len(sys.argv) == 3 else "usage: tools/serve.py SITE_DIR|--check PORT", file=sys.stderr)
        return 2
    site, port = sys.argv[1], int(sys.argv[2])
    try:
        server = http.server.ThreadingHTTPServer((HOST, port), functools.partial(Handler, directory=site))
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            print(f"make serve: port {port} on {HOST} is taken; choose another with PORT=, "
                  f"such as make serve PORT={port + 1}", file=sys.stderr)
        else:
            print(f"make serve: cannot serve on {HOST} port {port} ({error.strerror}); "
                  f"choose another with PORT=", file=sys.stderr)
        return 1
    if site == "--check":
        server.server_close()
        return 0
    print(f"Pentad in the browser: http://{HOST}:{port}/ (Ctrl-C stops)", flush=True)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
