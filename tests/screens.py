#!/usr/bin/env python3
"""What a player sees: the screens of a game, as a terminal shows them.

  screens.py expect OUT IN
      prints, as JSON, the screens that the golden transcript OUT predicts
      for the answers in IN (one per line): the screen at each pause, at each
      prompt (before the answer is typed) and at the end.

  screens.py play OUT IN [--eof KEYS] [--settle SECONDS] -- PROGRAM...
      runs PROGRAM on a pseudo-terminal and, at each of those points, waits
      until its screen is the predicted one; it types each answer once its
      prompt is on the screen, the way a player would, and KEYS where the
      answers have run out. Fails on the first screen that does not come,
      and when the program does not end with status 0. With --eof none,
      where the end of input cannot be typed, the check ends at the prompt
      that would need it.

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

COLS, ROWS = 100, 30
CLEAR = "\033[H\033[2J\033[3J"
PROMPTS = (
    "\tPlayer1 [X] turn:",
    "\tPlayer2 [O] turn:",
    "Wrong option!Player1 [O] turn again:",
    "Wrong option!Player1 [X] turn again:",
    "\t\t\nPress 0 to exit \n\t\tPress 1 to continue.",
)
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


def answers(path):
    with open(path, "rb") as f:
        return [line.rstrip(b"\r").decode("latin-1") for line in f.read().split(b"\n")[:-1]]


def expect(out_path, in_path):
    """The screens at each pause, at each prompt and at the end, in order."""
    with open(out_path, "rb") as f:
        out = f.read().decode("latin-1")
    left = answers(in_path)
    term = Terminal()
    points = []
    for piece in MARK.split(out):
        if piece == "cls":
            term.feed(CLEAR)
        elif piece.startswith("sleep"):
            points.append({"at": piece, "rows": term.rows()})
        elif piece == "exit":
            pass
        else:
            # A terminal starts a new line at a line break; the echo of each
            # answer follows its prompt.
            while piece:
                ends = [(piece.find(p) + len(p), p) for p in PROMPTS if p in piece]
                if not ends:
                    term.feed(piece.replace("\n", "\r\n"))
                    break
                end = min(ends)[0]
                term.feed(piece[:end].replace("\n", "\r\n"))
                piece = piece[end:]
                answer = left.pop(0) if left else None
                points.append({"at": "prompt", "answer": answer, "rows": term.rows()})
                if answer is not None:
                    term.feed(answer + "\r\n")
    points.append({"at": "end", "rows": term.rows()})
    return points


def spawn(argv):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        try:
            os.execvp(argv[0], argv)
        finally:
            os._exit(127)
    return pid, fd


def play(out_path, in_path, argv, eof, settle):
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

    for n, point in enumerate(expect(out_path, in_path)):
        deadline = time.monotonic() + WAIT
        while term.rows() != point["rows"] and time.monotonic() < deadline:
            pump(0.05)
            if ended and point["at"] != "end":
                break
        if point["at"] == "end":
            while not ended and time.monotonic() < deadline:
                pump(0.1)
        if term.rows() != point["rows"]:
            report(n, point, term.rows())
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


def report(n, point, rows):
    print(f"screen {n} ({point['at']}) is not the one predicted:")
    for i, (want, got) in enumerate(zip(point["rows"], rows)):
        sign = " " if want == got else "!"
        print(f"{sign}{i:2} want |{want.expandtabs()}|")
        if want != got:
            print(f"{sign}{i:2} got  |{got.expandtabs()}|")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    e = sub.add_parser("expect")
    e.add_argument("out")
    e.add_argument("input")
    p = sub.add_parser("play")
    p.add_argument("out")
    p.add_argument("input")
    p.add_argument("--eof", default="\x04", help="keys that end the input (default Ctrl-D)")
    p.add_argument("--settle", type=float, default=0.0)
    p.add_argument("program", nargs="+")
    args = parser.parse_args()
    if args.command == "expect":
        json.dump(expect(args.out, args.input), sys.stdout, indent=1)
        print()
        return 0
    eof = None if args.eof == "none" else args.eof.encode().decode("unicode_escape")
    return play(args.out, args.input, args.program, eof, args.settle)


if __name__ == "__main__":
    sys.exit(main())
