#!/usr/bin/env python3
"""Runs a program and checks that it pauses where its transcript says.

  pauses.py EXPECTED INPUT OUTPUT -- PROGRAM...

runs PROGRAM with INPUT on standard input, keeps what it writes in OUTPUT,
and fails when it does not exit with status 0 or when a pause is shorter
than the {sleep N} mark of the transcript EXPECTED says. A pause is timed
on a monotonic clock, from the write before it to the write after it, as
this side of the pipe can bound them: the write before came after the
last moment at which the pipe was seen empty before it was read, the
write after came before the read that took it (or that saw the end of
output) returned. So a busy machine can only make a pause look longer,
never shorter. Line ends are taken loosely: on Windows the game writes
CR LF.
"""

import os
import re
import select
import subprocess
import sys
import time

MARK = re.compile(rb"\{(cls|sleep (\d+)|exit)\}")


def pauses(expected):
    """(offset, seconds) of each pause, offsets into the unmarked text."""
    found, removed = [], 0
    for match in MARK.finditer(expected):
        if match.group(2):
            found.append((match.start() - removed, int(match.group(2))))
        removed += match.end() - match.start()
    return found


def run(program, stdin):
    """What the program wrote, as (bytes, empty, returned) per read: the
    last time the pipe was seen empty before the read, and when the read
    returned. The last read is empty, at the end of output."""
    empty = time.monotonic()
    reads = []
    with subprocess.Popen(program, stdin=stdin, stdout=subprocess.PIPE) as child:
        fd = child.stdout.fileno()
        while True:
            now = time.monotonic()
            if not select.select([fd], [], [], 0)[0]:
                empty = now
            data = os.read(fd, 65536)
            reads.append((data, empty, time.monotonic()))
            if not data:
                break
    return reads, child.returncode


def main():
    expected_path, input_path, output_path, dashes, *program = sys.argv[1:]
    if dashes != "--" or not program:
        sys.exit(__doc__)
    with open(expected_path, "rb") as f:
        expected = f.read().replace(b"\r\n", b"\n")
    with open(input_path, "rb") as stdin:
        reads, status = run(program, stdin)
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
    if status != 0:
        failed.append(f"exit status {status}, expected 0")
    for offset, seconds in pauses(expected):
        if offset == 0 or offset >= len(owner):
            failed.append(f"the output ends before the pause of {seconds} s at byte {offset}")
            continue
        before, after = owner[offset - 1], owner[offset]
        lasted = reads[after][2] - reads[before][1]
        print(f"pause at byte {offset}: {lasted * 1000:.0f} ms (at least {seconds} s)")
        if lasted < seconds:
            failed.append(f"the pause at byte {offset} lasted {lasted * 1000:.0f} ms, "
                          f"less than {seconds} s")
    for message in failed:
        print(message)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
