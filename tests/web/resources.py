"""Writes CTest's resource file for the browser tests: one slot for each
core that this process may run on (taskset and cgroups included).

    python3 resources.py OUTPUT
"""

import json
import os
import sys


def main():
    cores = len(os.sched_getaffinity(0))
    spec = {
        "version": {"major": 1, "minor": 0},
        "local": [{"browsers": [{"id": "cores", "slots": cores}]}],
    }
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        json.dump(spec, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
