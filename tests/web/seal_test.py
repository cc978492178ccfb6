#!/usr/bin/env python3
"""web/tools/seal.py on a small site: the names by content, the dropped map
links, the worker's list and cache name, and the compressed copies.

    seal_test.py SEAL_PY GZIP
"""

import gzip
import hashlib
import re
import runpy
import shutil
import sys
import tempfile
import types
import unittest
from pathlib import Path

WORKER = """const CACHE = '@CACHE_NAME@';
const FILES = [/* @FILES@ */];
"""


def load(path):
    """The script's functions, without running its main."""
    return types.SimpleNamespace(**runpy.run_path(path))


class SealTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        self.site = self.dir / 'site'
        self.site.mkdir()
        files = {
            'index.html': '<link href="style.css"><script src="page.js?v=0123abcd"></script><a href="notes.txt">',
            'manifest.webmanifest': '{"icons": [{"src": "icon.svg"}]}',
            'page.js': 'run();\n//# sourceMappingURL=page.js.map\n',
            'kept.js': 'keep();\n//# sourceMappingURL=kept.js.map\n',
            'kept.js.map': '{}',
            'style.css': 'body {}\n',
            'icon.svg': '<svg/>',
            'notes.txt': 'notes\n',
        }
        for name, text in files.items():
            (self.site / name).write_text(text)
        (self.site / 'old.js.gz').write_bytes(b'stale')
        self.worker = self.dir / 'service-worker.js'
        self.worker.write_text(WORKER)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def seal(self):
        SEAL.seal(self.site, self.worker, GZIP)
        return {path.name: path.read_bytes() for path in self.site.iterdir()}

    def version(self, name):
        return hashlib.sha256((self.site / name).read_bytes()).hexdigest()[:16]

    def test_names_by_content(self):
        self.seal()
        page = (self.site / 'index.html').read_text()
        self.assertEqual(page, f'<link href="style.css?v={self.version("style.css")}">'
                         f'<script src="page.js?v={self.version("page.js")}"></script>'
                         f'<a href="notes.txt?v={self.version("notes.txt")}">')
        self.assertEqual((self.site / 'manifest.webmanifest').read_text(),
                         f'{{"icons": [{{"src": "icon.svg?v={self.version("icon.svg")}"}}]}}')

    def test_drops_only_links_to_missing_maps(self):
        self.seal()
        self.assertEqual((self.site / 'page.js').read_text(), 'run();\n')
        self.assertEqual((self.site / 'kept.js').read_text(), 'keep();\n//# sourceMappingURL=kept.js.map\n')

    def test_worker_lists_every_file(self):
        self.seal()
        worker = (self.site / 'service-worker.js').read_text()
        listed = re.search(r'const FILES = \[(.*)\];', worker).group(1)
        names = ['icon.svg', 'index.html', 'kept.js', 'kept.js.map', 'manifest.webmanifest', 'notes.txt',
                 'page.js', 'service-worker.js', 'style.css']
        urls = [name if name in ('index.html', 'manifest.webmanifest', 'service-worker.js')
                else f'{name}?v={self.version(name)}' for name in names]
        self.assertEqual(listed, ', '.join(f"'{url}'" for url in ['./'] + sorted(urls)))
        self.assertRegex(worker, r"const CACHE = 'tictactoe-[0-9a-f]{16}';")

    def test_compressed_copies_and_no_stale_ones(self):
        sealed = self.seal()
        self.assertNotIn('old.js.gz', sealed)
        for name in ('index.html', 'page.js', 'style.css', 'icon.svg', 'notes.txt', 'service-worker.js',
                     'manifest.webmanifest'):
            self.assertEqual(gzip.decompress(sealed[f'{name}.gz']), sealed[name], name)
        self.assertNotIn('kept.js.map.gz', sealed)

    def test_sealed_again_the_same_and_a_change_renames_the_cache(self):
        first = self.seal()
        self.assertEqual(self.seal(), first)
        (self.site / 'style.css').write_text('body { color: red }\n')
        second = self.seal()
        cache = re.compile(rb"tictactoe-[0-9a-f]{16}")
        self.assertNotEqual(cache.search(second['service-worker.js']).group(),
                            cache.search(first['service-worker.js']).group())
        self.assertNotEqual(second['index.html'], first['index.html'])


if __name__ == '__main__':
    SEAL = load(sys.argv[1])
    GZIP = sys.argv[2]
    unittest.main(argv=sys.argv[:1])
