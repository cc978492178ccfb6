#!/usr/bin/env python3
"""Runs the game's link with the linker's --trace on, and writes which of
emscripten's sources went into it: one path a line, relative to ROOT, for
the notices. A member of a system library is found by its name among the
library sources; the runtime's JavaScript is always in.

    linked.py ROOT OUTPUT -- LINK COMMAND...
"""

import re
import subprocess
import sys
from pathlib import Path

RUNTIME = ('src/preamble.js', 'src/postamble.js', 'src/library.js')
SOURCES = ('.c', '.cpp', '.s', '.S')
# A line of the trace that names a member of one of the sysroot's
# libraries: .../sysroot/lib/.../libc.a(fputs.o)
MEMBER = re.compile(r'^.*/sysroot/lib/.*\.a\(([^)\n]*)\.o\)$', re.MULTILINE)


def sources(root):
    """The library sources, by their names without the suffix."""
    found = {}
    lib = root / 'system' / 'lib'
    for path in sorted(lib.rglob('*')):
        if path.suffix in SOURCES and path.is_file():
            found.setdefault(path.stem, []).append(path.relative_to(root).as_posix())
    return found


def linked(root, trace):
    """The sources that the trace shows the link took."""
    by_name = sources(root)
    paths = set(RUNTIME)
    for member in MEMBER.finditer(trace):
        found = by_name.get(member.group(1))
        if not found:
            raise SystemExit(f'no source found for {member.group(0)}: its notice cannot be named')
        paths.update(found)
    return sorted(paths)


def main(argv):
    if len(argv) < 4 or argv[2] != '--':
        raise SystemExit(__doc__)
    root, output, command = Path(argv[0]), Path(argv[1]), argv[3:]
    trace = subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True).stdout
    output.write_text(''.join(f'{path}\n' for path in linked(root, trace)))


if __name__ == '__main__':
    main(sys.argv[1:])
