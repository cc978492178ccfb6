"""Writes CTest's resource file for the browser tests: slots for as many
at once as the cores that this process may run on (taskset included) keep
busy. A browser test spends about two thirds of its time waiting for the
browser to answer, so each core takes three.

    python3 resources.py OUTPUT
"""

import json
import os
import sys


def main():
    cores = len(os.sched_getaffinity(0))
    per_core = 3
    resources = {
        "version": {"major": 1, "minor": 0},
        "local": [{"browsers": [{"id": "cores", "slots": per_core * cores}]}],
    }
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        json.dump(resources, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
