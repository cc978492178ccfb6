#!/usr/bin/env python3
"""web/tools/linked.py on a made-up emscripten tree and linker trace: each
member of a sysroot library is named by its source, the runtime's
JavaScript is always in, and a member without a source stops the build.

    linked_test.py LINKED_PY
"""

import runpy
import shutil
import sys
import tempfile
import types
import unittest
from pathlib import Path

TRACE = """/tmp/build/CMakeFiles/tictactoe.dir/game/main.cpp.o
/root/.emscripten_cache/sysroot/lib/wasm32-emscripten/libc.a(fputs.o)
/root/.emscripten_cache/sysroot/lib/wasm32-emscripten/libc.a(memcpy.o)
/root/.emscripten_cache/sysroot/lib/wasm32-emscripten/libc++-noexcept.a(ios.cpp.o)
/root/.emscripten_cache/sysroot/lib/wasm32-emscripten/libc.a(fputs.o)
/root/.emscripten_cache/sysroot/lib/wasm32-emscripten/libcompiler_rt.a(stack_ops.o)
"""


def load(path):
    """The script's functions, without running its main."""
    return types.SimpleNamespace(**runpy.run_path(path))


class LinkedTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp())
        for source in ('system/lib/libc/musl/src/stdio/fputs.c', 'system/lib/libc/musl/src/string/memcpy.c',
                       'system/lib/libc/memcpy.c.orig', 'system/lib/libcxx/src/ios.cpp.cpp',
                       'system/lib/libcxx/src/ios.cpp', 'system/lib/compiler-rt/stack_ops.S',
                       'system/lib/libc/musl/src/stdio/fputs.h'):
            path = self.root / source
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text('')

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_members_by_their_sources(self):
        self.assertEqual(LINKED.linked(self.root, TRACE), [
            'src/library.js',
            'src/postamble.js',
            'src/preamble.js',
            'system/lib/compiler-rt/stack_ops.S',
            'system/lib/libc/musl/src/stdio/fputs.c',
            'system/lib/libc/musl/src/string/memcpy.c',
            'system/lib/libcxx/src/ios.cpp.cpp',
        ])

    def test_runtime_alone_without_members(self):
        self.assertEqual(LINKED.linked(self.root, 'game/main.cpp.o\n'),
                         ['src/library.js', 'src/postamble.js', 'src/preamble.js'])

    def test_a_member_without_a_source_stops(self):
        trace = '/x/sysroot/lib/wasm32-emscripten/libc.a(unheard.o)\n'
        with self.assertRaisesRegex(SystemExit, r'no source found for .*libc\.a\(unheard\.o\)'):
            LINKED.linked(self.root, trace)

    def test_writes_what_the_link_prints(self):
        output = self.root / 'linked.txt'
        LINKED.main([str(self.root), str(output), '--', sys.executable, '-c', f'print({TRACE!r}, end="")'])
        self.assertEqual(output.read_text().splitlines(), LINKED.linked(self.root, TRACE))


if __name__ == '__main__':
    LINKED = load(sys.argv[1])
    unittest.main(argv=sys.argv[:1])
