#!/usr/bin/env python3
"""The game's texts, read from game/texts.h, for the tests that are not
C++: screens.py imports them, and the build reads them as CMake variables
(TEXT_NAME) from the file that `texts.py --cmake HEADER OUT` writes."""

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


def main():
    if len(sys.argv) != 4 or sys.argv[1] != "--cmake":
        sys.exit(f"usage: {sys.argv[0]} --cmake game/texts.h OUT")
    texts = load(sys.argv[2])
    with open(sys.argv[3], "w", encoding="utf-8") as out:
        out.write(f"# Written from {sys.argv[2]} by tests/texts.py.\n")
        for name, text in texts.items():
            out.write(f"set(TEXT_{name} {cmake_quoted(text)})\n")


if __name__ == "__main__":
    main()
