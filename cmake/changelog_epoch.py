#!/usr/bin/env python3
"""Print the time of the newest entry in a Debian changelog, in seconds
since 1970: the SOURCE_DATE_EPOCH of a source tree without git."""

import email.utils
import sys


def newest_epoch(lines):
    """The time of the first trailer line (" -- NAME <MAIL>  DATE")."""
    for line in lines:
        if line.startswith(" -- "):
            _, sep, date = line.rstrip("\n").partition(">  ")
            if not sep:
                break
            when = email.utils.parsedate_to_datetime(date)
            if when.tzinfo is None:
                break
            return int(when.timestamp())
    raise ValueError("no date in the first trailer line")


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} debian/changelog")
    try:
        with open(sys.argv[1], encoding="utf-8") as changelog:
            print(newest_epoch(changelog))
    except (OSError, ValueError) as error:
        sys.exit(f"{sys.argv[1]}: {error}")


if __name__ == "__main__":
    main()
