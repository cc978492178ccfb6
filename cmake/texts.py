#!/usr/bin/env python3
"""The game's texts, read from game/texts.h, for what is not C++:
tests/screens.py imports them; the tests' build reads them as CMake
variables (TEXT_NAME) from the file that `texts.py --cmake HEADER OUT`
writes; the page, its tests and the benchmark import the JavaScript
module that `texts.py --module HEADER OUT` writes, one constant for each
text (cmake/texts.cmake runs it)."""

import json
import re
import sys

TEXT = re.compile(r'^inline constexpr char (\w+)\[\] = "((?:[^"\\]|\\.)*)";$', re.M)
ESCAPES = {"t": "\t", "n": "\n", '"': '"', "\\": "\\"}


def unescape(literal):
    def one(match):
        c = match.group(1)
        if c not in ESCAPES:
            raise ValueError(f"an escape the tests do not know: \\{c}")
        return ESCAPES[c]

    return re.sub(r"\\(.)", one, literal)


def parse(header):
    """Each text of the header by its name."""
    return {name: unescape(literal) for name, literal in TEXT.findall(header)}


def load(path):
    with open(path, encoding="utf-8") as f:
        return parse(f.read())


def cmake_quoted(text):
    return '"' + re.sub(r'([\\"$;])', r"\\\1", text).replace("\t", "\\t").replace("\n", "\\n") + '"'


def cmake_file(texts, source):
    lines = [f"# Written from {source} by cmake/texts.py.\n"]
    lines += [f"set(TEXT_{name} {cmake_quoted(text)})\n" for name, text in texts.items()]
    return "".join(lines)


def module_file(texts, source):
    lines = [f"// Written from {source} by cmake/texts.py.\n"]
    lines += [f"export const {name} = {json.dumps(text)};\n" for name, text in texts.items()]
    return "".join(lines)


FORMATS = {"--cmake": cmake_file, "--module": module_file}


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in FORMATS:
        sys.exit(f"usage: {sys.argv[0]} --cmake|--module game/texts.h OUT")
    texts = load(sys.argv[2])
    written = FORMATS[sys.argv[1]](texts, sys.argv[2])
    # Written only when it changes, so that what depends on it is not
    # rebuilt at every configure.
    try:
        with open(sys.argv[3], encoding="utf-8") as old:
            if old.read() == written:
                return
    except FileNotFoundError:
        pass
    with open(sys.argv[3], "w", encoding="utf-8") as out:
        out.write(written)


if __name__ == "__main__":
    main()
