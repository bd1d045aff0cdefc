#!/usr/bin/env python3
"""Checks that every relative link of README.md and docs/*.md resolves: the file or
folder exists, and a #anchor names a heading of the Markdown file it points to (the
anchors a Markdown renderer makes: the heading in lower case, punctuation dropped, spaces
as hyphens, -1, -2, ... after repeats). Links to other sites (http:, https:, mailto:)
are not followed; links inside code are no links.

    tools/check_links.py [ROOT]

Prints every broken link and a last line 'links: P passed, F failed'; exit status 1 when
any is broken.
"""
import os
import re
import sys

LINK = re.compile(r'!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)')
HEADING = re.compile(r'^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$')
FENCE = re.compile(r'^ {0,3}(```|~~~)')
INLINE_CODE = re.compile(r'(`+)(?:(?!\1).)*?\1')
EXTERNAL = re.compile(r'^[a-zA-Z][a-zA-Z0-9+.-]*:')


def prose_lines(path):
    """(line number, text) of the lines outside fenced code, inline code blanked."""
    inside = False
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            if FENCE.match(line):
                inside = not inside
                continue
            if not inside:
                yield number, INLINE_CODE.sub(lambda m: ' ' * len(m.group(0)), line)


def slug(text):
    text = re.sub(r'!?\[([^\]]*)\]\([^)]*\)', r'\1', text)  # a link in a heading: its text
    text = text.replace('`', '').strip().lower()
    text = re.sub(r'[^\w\- ]', '', text)
    return text.replace(' ', '-')


def anchors(path, cache={}):
    if path not in cache:
        seen, found = {}, set()
        inside = False
        with open(path, encoding='utf-8') as f:
            for line in f:
                if FENCE.match(line):
                    inside = not inside
                    continue
                m = None if inside else HEADING.match(line)
                if m:
                    base = slug(m.group(2))
                    n = seen.get(base, 0)
                    seen[base] = n + 1
                    found.add(base if n == 0 else f'{base}-{n}')
        cache[path] = found
    return cache[path]


def pages(root):
    yield os.path.join(root, 'README.md')
    docs = os.path.join(root, 'docs')
    for dirpath, dirnames, filenames in os.walk(docs):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith('.md'):
                yield os.path.join(dirpath, name)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    passed, broken = 0, []
    for page in pages(root):
        for number, line in prose_lines(page):
            for m in LINK.finditer(line):
                target = m.group(1)
                if EXTERNAL.match(target):
                    continue
                where, _, anchor = target.partition('#')
                path = os.path.normpath(os.path.join(os.path.dirname(page), where)) if where else page
                rel = os.path.relpath(page, root)
                if not os.path.exists(path):
                    broken.append(f'{rel}:{number}: {target}: no such file')
                elif anchor and (not path.endswith('.md') or anchor not in anchors(path)):
                    broken.append(f'{rel}:{number}: {target}: no heading #{anchor} in {os.path.relpath(path, root)}')
                else:
                    passed += 1
    for b in broken:
        print(b)
    print(f'links: {passed} passed, {len(broken)} failed')
    return 1 if broken else 0


if __name__ == '__main__':
    sys.exit(main())
