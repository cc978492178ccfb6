#!/usr/bin/env python3
"""What a player sees: the screens of a game, as a terminal shows them.

  screens.py expect OUT IN
      prints, as JSON, the screens that the golden transcript OUT predicts
      for the answers in IN (one per line): the screen at each pause, at each
      prompt (before the answer is typed) and at the end, each with the
      cursor's place. At the end a terminal's last line is ended, so that
      the shell's prompt starts in column 0 (but with --open-end).

  screens.py last OUT IN [--open-end]
      prints, as JSON, the screen at the end alone, with the cursor's place;
      quick for transcripts of any length.

  screens.py play OUT IN [--eof KEYS] [--settle SECONDS] [--open-end] -- PROGRAM...
      runs PROGRAM on a pseudo-terminal and, at each of those points, waits
      until its screen is the predicted one; it types each answer once its
      prompt is on the screen, the way a player would, and KEYS where the
      answers have run out. Fails on the first screen that does not come,
      and when the program does not end with status 0. With --eof none,
      where the end of input cannot be typed, the check ends at the prompt
      that would need it. With --open-end, the last line is left as the
      game's texts leave it, as in the Windows console, whose command
      interpreter starts its prompt on a fresh line by itself.

Both render with the same terminal emulator (pyte), 100 columns by 30 rows.
"""

import argparse
import json
import os
import pty
import re
import select
import signal
import struct
import sys
import termios
import time
import fcntl

import pyte

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake"))
import texts  # noqa: E402

COLS, ROWS = 100, 30
CLEAR = "\033[H\033[2J\033[3J"
# The game's prompts, from its own header.
TEXTS = texts.load(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game", "texts.h"))
PROMPTS = tuple(TEXTS[name] for name in ("turnX", "turnO", "retryO", "retryX", "question"))
MARK = re.compile(r"\{(cls|sleep \d+|exit)\}")
WAIT = 20  # seconds a screen may take to come: the longest pause is 5


class Terminal:
    def __init__(self):
        self.screen = pyte.Screen(COLS, ROWS)
        self.stream = pyte.ByteStream(self.screen)

    def feed(self, data):
        self.stream.feed(data if isinstance(data, bytes) else data.encode("latin-1"))

    def rows(self):
        return [row.rstrip() for row in self.screen.display]

    def cursor(self):
        return [self.screen.cursor.x, self.screen.cursor.y]

    def view(self):
        return {"rows": self.rows(), "cursor": self.cursor()}


def answers(path):
    with open(path, "rb") as f:
        return [line.rstrip(b"\r").decode("latin-1") for line in f.read().split(b"\n")[:-1]]


PROMPT = re.compile("|".join(re.escape(p) for p in PROMPTS))
# A cooked Linux tty echoes a control character but Tab as ^ and a letter.
CONTROL = re.compile("[\x00-\x08\x0a-\x1f]")


def echo(answer):
    return CONTROL.sub(lambda m: "^" + chr(ord(m.group()) + 0x40), answer)


def events(out_path, in_path):
    """What the terminal is fed, in order: ("text", TEXT), and a ("prompt",
    ANSWER) or ("sleep N", None) where a screen is looked at. A terminal
    starts a new line at a line break; the echo of each answer follows its
    prompt. Linear in the transcript's length, however long it is."""
    with open(out_path, "rb") as f:
        out = f.read().decode("latin-1")
    left = answers(in_path)
    used = 0
    for piece in MARK.split(out):
        if piece == "cls":
            yield "text", CLEAR
        elif piece.startswith("sleep"):
            yield piece, None
        elif piece != "exit":
            start = 0
            for prompt in PROMPT.finditer(piece):
                yield "text", piece[start:prompt.end()].replace("\n", "\r\n")
                start = prompt.end()
                answer = left[used] if used < len(left) else None
                used += 1
                yield "prompt", answer
                if answer is not None:
                    yield "text", echo(answer) + "\r\n"
            yield "text", piece[start:].replace("\n", "\r\n")


def end_line(term, open_end):
    if not open_end and term.cursor()[0] != 0:
        term.feed("\r\n")


def expect(out_path, in_path, open_end=False):
    """The screens at each pause, at each prompt and at the end, in order."""
    term = Terminal()
    points = []
    for kind, value in events(out_path, in_path):
        if kind == "text":
            term.feed(value)
        elif kind == "prompt":
            points.append({"at": "prompt", "answer": value, **term.view()})
        else:
            points.append({"at": kind, **term.view()})
    end_line(term, open_end)
    points.append({"at": "end", **term.view()})
    return points


def last(out_path, in_path, open_end=False):
    """The screen at the end alone, for transcripts of any length. Once a
    clear is behind and the text after it holds no other escape, only the
    last lines can still be on the screen, so the rest is not rendered."""
    keep = 2 * ROWS  # lines; each is one row or more
    older, recent, lines, escape = [], [], 0, False
    for kind, value in events(out_path, in_path):
        if kind != "text":
            continue
        if value == CLEAR:
            older, recent, lines, escape = [], [CLEAR], 0, False
            continue
        recent.append(value)
        lines += value.count("\n")
        escape = escape or "\033" in value
        if lines >= keep and value.endswith("\n") and not escape:
            older, recent, lines = recent, [], 0
    term = Terminal()
    term.feed("".join(older + recent))
    end_line(term, open_end)
    return term.view()


def spawn(argv):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        try:
            os.execvp(argv[0], argv)
        finally:
            os._exit(127)
    return pid, fd


def play(out_path, in_path, argv, eof, settle, open_end):
    pid, fd = spawn(argv)
    term = Terminal()
    ended = False

    def pump(timeout):
        nonlocal ended
        if ended:
            return
        ready, _, _ = select.select([fd], [], [], timeout)
        if ready:
            try:
                data = os.read(fd, 65536)
            except OSError:
                data = b""
            if data:
                term.feed(data)
            else:
                ended = True

    for n, point in enumerate(expect(out_path, in_path, open_end)):
        want = {"rows": point["rows"], "cursor": point["cursor"]}
        deadline = time.monotonic() + WAIT
        while term.view() != want and time.monotonic() < deadline:
            pump(0.05)
            if ended and point["at"] != "end":
                break
        if point["at"] == "end":
            while not ended and time.monotonic() < deadline:
                pump(0.1)
        if term.view() != want:
            report(n, point, term)
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            return 1
        if point["at"] == "prompt":
            if point["answer"] is None and eof is None:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
                return 0
            time.sleep(settle)  # the prompt is drawn just before the read starts
            keys = point["answer"] + "\r" if point["answer"] is not None else eof
            os.write(fd, keys.encode("latin-1"))

    _, status = os.waitpid(pid, 0)
    os.close(fd)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        print(f"the program ended with wait status {status}, expected exit status 0")
        return 1
    return 0


def report(n, point, term):
    print(f"screen {n} ({point['at']}) is not the one predicted:")
    if term.cursor() != point["cursor"]:
        print(f"  cursor (column, row) want {point['cursor']}, got {term.cursor()}")
    for i, (want, got) in enumerate(zip(point["rows"], term.rows())):
        sign = " " if want == got else "!"
        print(f"{sign}{i:2} want |{want.expandtabs()}|")
        if want != got:
            print(f"{sign}{i:2} got  |{got.expandtabs()}|")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    for name in ("expect", "last"):
        e = sub.add_parser(name)
        e.add_argument("out")
        e.add_argument("input")
        e.add_argument("--open-end", action="store_true")
    p = sub.add_parser("play")
    p.add_argument("out")
    p.add_argument("input")
    p.add_argument("--eof", default="\x04", help="keys that end the input (default Ctrl-D)")
    p.add_argument("--settle", type=float, default=0.0)
    p.add_argument("--open-end", action="store_true", help="the last line is not ended at exit")
    p.add_argument("program", nargs="+")
    args = parser.parse_args()
    if args.command in ("expect", "last"):
        screens = expect if args.command == "expect" else last
        json.dump(screens(args.out, args.input, args.open_end), sys.stdout, indent=1)
        print()
        return 0
    eof = None if args.eof == "none" else args.eof.encode().decode("unicode_escape")
    return play(args.out, args.input, args.program, eof, args.settle, args.open_end)


if __name__ == "__main__":
    sys.exit(main())
