#!/usr/bin/env python3
"""The include graph of the engine's sources, from their #include "..." lines.

Prints the edges between folders (with the number of file includes behind each), the
folder cycles, and every include that goes up the layering: the folders from the bottom
(what everything may use) to the top (the programs). A folder not in the layering is
named as such. With --files, every file's includes too.

Usage: tools/include_graph.py [--root DIR] [--files]
"""
import argparse
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# Bottom first. A folder may include the folders below it, never those above.
LAYERS = ['common', 'resources', 'eval', 'board', 'threats', 'movegen', 'book', 'opening', 'search', 'strong',
          'os', 'driver', 'apps/tool', 'apps', 'apps/web']
SKIPPED = {'tests', 'tools', 'cmake', 'examples', 'web'}


def sources(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames
                             if not d.startswith('.') and not d.startswith('build')
                             and os.path.normpath(os.path.join(rel, d)) not in SKIPPED)
        for name in sorted(filenames):
            if name.endswith(('.h', '.cpp')):
                yield os.path.normpath(os.path.join(rel, name))


def folder(path):
    return os.path.dirname(path) or '.'


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    ap.add_argument('--files', action='store_true', help="also list every file's includes")
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    files = list(sources(root))
    known = set(files)
    edges = collections.defaultdict(set)
    for f in files:
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as fh:
            for line in fh:
                m = INCLUDE.match(line)
                if m and m.group(1) in known and m.group(1) != f:
                    edges[f].add(m.group(1))

    between = collections.defaultdict(list)
    for f, targets in edges.items():
        for t in targets:
            if folder(f) != folder(t):
                between[(folder(f), folder(t))].append((f, t))
    print(f'{len(files)} files, {sum(len(t) for t in edges.values())} includes, {len(between)} folder edges')
    for (a, b), pairs in sorted(between.items()):
        print(f'  {a} -> {b} ({len(pairs)})')

    graph = collections.defaultdict(set)
    for a, b in between:
        graph[a].add(b)
    cycles = {}
    for start in sorted(graph):
        stack, seen = [(start, [start])], set()
        while stack:
            node, path = stack.pop()
            for nxt in sorted(graph[node]):
                if nxt == start:
                    cycles.setdefault(frozenset(path), path)
                elif nxt not in seen:
                    seen.add(nxt)
                    stack.append((nxt, path + [nxt]))
    print(f'folder cycles: {len(cycles)}')
    for path in cycles.values():
        print('  ' + ' -> '.join(path + [path[0]]))

    rank = {name: i for i, name in enumerate(LAYERS)}
    folders = sorted({folder(f) for f in files})
    outside = [d for d in folders if d not in rank]
    if outside:
        print('folders outside the layering: ' + ', '.join(outside))
    upward = [(f, t) for (a, b), pairs in sorted(between.items())
              if a in rank and b in rank and rank[b] > rank[a] for f, t in sorted(pairs)]
    print(f'upward includes: {len(upward)}')
    for f, t in upward:
        print(f'  {f} -> {t}')

    if args.files:
        for f in sorted(edges):
            print(f'{f}: ' + ' '.join(sorted(edges[f])))
    return 0


if __name__ == '__main__':
    sys.exit(main())
