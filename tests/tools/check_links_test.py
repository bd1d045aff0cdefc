#!/usr/bin/env python3
"""tools/check_links.py on a small tree: links to files, folders and headings that exist
pass; a missing file, a missing heading and an anchor into a file that is no Markdown
fail; links in code and to other sites are not links; the anchors are the renderer's
(lower case, punctuation and code marks dropped, -1 after a repeated heading)."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_links.py")

README = """# Top
[a page](docs/a.md) [its heading](docs/a.md#the-pipe-protocol-pbrain-pentad) [again](docs/a.md#notes-1)
[a folder](docs) ![a picture](docs/p.png) [here](#top) [away](https://example.org/x)
`[in code](nowhere.md)`

```text
[in a block](nowhere.md)
```
"""
PAGE = """# The pipe protocol: `pbrain-pentad`
## Notes
## Notes
[broken file](missing.md) [broken heading](#no-such-heading) [anchor into a picture](p.png#x)
[up](../README.md#top)
"""


class CheckLinks(unittest.TestCase):
    def test_links_of_a_small_tree(self):
        with tempfile.TemporaryDirectory() as root:
            os.mkdir(os.path.join(root, "docs"))
            for name, text in (("README.md", README), ("docs/a.md", PAGE), ("docs/p.png", "")):
                with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                    f.write(text)
            r = subprocess.run([sys.executable, TOOL, root], capture_output=True, text=True)
            lines = r.stdout.splitlines()
            self.assertEqual(r.returncode, 1)
            self.assertEqual(lines[-1], "links: 7 passed, 3 failed")
            self.assertEqual(lines[:-1], [
                "docs/a.md:4: missing.md: no such file",
                "docs/a.md:4: #no-such-heading: no heading #no-such-heading in docs/a.md",
                "docs/a.md:4: p.png#x: no heading #x in docs/p.png",
            ])


if __name__ == "__main__":
    unittest.main()
