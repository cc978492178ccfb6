#!/usr/bin/env python3
"""Runs a program and checks that it pauses where its transcript says, as
long as it says.

  pauses.py EXPECTED INPUT OUTPUT -- PROGRAM...

runs PROGRAM with INPUT on standard input, keeps what it writes in OUTPUT,
and fails when it does not exit with status 0 or when a pause of the
transcript EXPECTED ({sleep N}) is too short or too long.

A pause runs from the write before it to the write after it (or to the end
of output). This side of the pipe knows when each byte was written within
a few milliseconds: after the last moment the pipe was seen empty before
the read that took it, or after the previous read that emptied it, and
before that read returned. So a pause lies between two bounds. It is too
short when even the longer bound is under N seconds. It is too long when
even the shorter bound overshoots N seconds by more than a reference sleep
of N seconds, taken here while the pause runs, overshoots, plus a small
margin: a busy machine delays both alike. Line ends are taken loosely: on
Windows the game writes CR LF.
"""

import os
import re
import select
import subprocess
import sys
import threading
import time

MARK = re.compile(rb"\{(cls|sleep (\d+)|exit)\}")

# How often an empty pipe is looked at: how far the bounds may lie apart.
TICK_MS = 5
# Larger than a pipe holds, so that a read takes all that was written.
CHUNK = 1 << 20
# What a pause may overshoot beyond what the reference sleep does.
MARGIN = 0.25
# How long the program may take beyond its pauses before it is given up on.
PATIENCE = 40


def pauses(expected):
    """(offset, seconds) of each pause, offsets into the unmarked text."""
    found, removed = [], 0
    for match in MARK.finditer(expected):
        if match.group(2):
            found.append((match.start() - removed, int(match.group(2))))
        removed += match.end() - match.start()
    return found


def loose_length(text):
    """The length of text with each CR LF counted as one byte."""
    return len(text) - text.count(b"\r\n")


class Reference(threading.Thread):
    """A sleep of the same length as a pause, beside it."""

    def __init__(self, seconds):
        super().__init__(daemon=True)
        self.seconds = seconds
        self.took = None

    def run(self):
        start = time.monotonic()
        time.sleep(self.seconds)
        self.took = time.monotonic() - start


def run(program, stdin, marks):
    """What the program wrote, as (bytes, after, before) per read: its bytes
    were written after the first time and before the second. The last read
    is empty, at the end of output, unless the program was given up on.
    Starts a reference sleep for each pause of marks once the bytes before
    it have come."""
    poller = select.poll()
    references = {}
    reads, taken = [], b""
    after = time.monotonic()
    deadline = after + PATIENCE + sum(seconds for _, seconds in marks)
    with subprocess.Popen(program, stdin=stdin, stdout=subprocess.PIPE) as child:
        fd = child.stdout.fileno()
        poller.register(fd, select.POLLIN)
        while True:
            looked = time.monotonic()
            if looked > deadline:
                child.kill()
                break
            if not poller.poll(TICK_MS):
                after = looked  # empty since then: what comes next is newer
                continue
            called = time.monotonic()
            data = os.read(fd, CHUNK)
            reads.append((data, after, time.monotonic()))
            if not data:
                break
            if len(data) < CHUNK:
                after = called  # it took all there was
            taken += data
            for offset, seconds in marks:
                if offset <= loose_length(taken) and offset not in references:
                    references[offset] = Reference(seconds)
                    references[offset].start()
    for reference in references.values():
        reference.join()
    return reads, child.returncode, references


def main():
    expected_path, input_path, output_path, dashes, *program = sys.argv[1:]
    if dashes != "--" or not program:
        sys.exit(__doc__)
    with open(expected_path, "rb") as f:
        expected = f.read().replace(b"\r\n", b"\n")
    marks = pauses(expected)
    with open(input_path, "rb") as stdin:
        reads, status, references = run(program, stdin, marks)
    with open(output_path, "wb") as f:
        for data, _, _ in reads:
            f.write(data)

    # For each byte of the output with its line ends as LF alone, the read
    # that took it.
    text = b"".join(data for data, _, _ in reads)
    owner = []
    for index, (data, _, _) in enumerate(reads):
        owner.extend([index] * len(data))
    kept = [i for i in range(len(text)) if not (text[i:i + 2] == b"\r\n")]
    owner = [owner[i] for i in kept] + [len(reads) - 1]  # and the end of output

    failed = []
    if reads and reads[-1][0]:
        failed.append(f"waited {PATIENCE} s beyond its pauses for the program to end; "
                      f"it last wrote {text[-60:]!r}")
    elif status != 0:
        failed.append(f"exit status {status}, expected 0")
    for offset, seconds in marks:
        if offset == 0 or offset >= len(owner):
            failed.append(f"the output ends before the pause of {seconds} s at byte {offset}")
            continue
        before, after = reads[owner[offset - 1]], reads[owner[offset]]
        shortest, longest = max(0.0, after[1] - before[2]), after[2] - before[1]
        allowed = references[offset].took + MARGIN
        print(f"pause at byte {offset}: {shortest * 1000:.0f} to {longest * 1000:.0f} ms "
              f"(at least {seconds} s, at most {allowed * 1000:.0f} ms)")
        if longest < seconds:
            failed.append(f"the pause at byte {offset} lasted at most {longest * 1000:.0f} ms, "
                          f"less than {seconds} s")
        elif shortest > allowed:
            failed.append(f"the pause at byte {offset} lasted at least {shortest * 1000:.0f} ms, "
                          f"longer than a reference sleep of {seconds} s took "
                          f"({references[offset].took * 1000:.0f} ms) plus {MARGIN * 1000:.0f} ms")
    for message in failed:
        print(message)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
