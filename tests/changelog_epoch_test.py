"""cmake/changelog_epoch.py against dates worked out by hand."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "cmake"))
from changelog_epoch import newest_epoch  # noqa: E402


def changelog(*dates):
    lines = []
    for date in dates:
        lines += ["tictactoe (1.0.0) unstable; urgency=medium\n", "\n", "  * A change.\n", "\n",
                  f" -- The tictactoe developers <tictactoe@example.org>  {date}\n", "\n"]
    return lines


class NewestEpoch(unittest.TestCase):
    def test_dates(self):
        cases = [
            ("Thu, 01 Jan 1970 00:00:00 +0000", 0),
            ("Tue, 14 Nov 2023 22:13:20 +0000", 1700000000),
            # the offset is the local time's: 12:00 at +0200 is 10:00 UTC
            ("Fri, 18 Dec 2026 12:00:00 +0200", 1797588000),
            ("Fri, 18 Dec 2026 12:00:00 -0130", 1797600600),
            # a leap day, and a single-digit day
            ("Thu, 29 Feb 2024 23:59:59 +0000", 1709251199),
            ("Mon, 1 Mar 2100 00:00:00 +0000", 4107542400),
        ]
        for date, epoch in cases:
            with self.subTest(date=date):
                self.assertEqual(newest_epoch(changelog(date)), epoch)

    def test_newest_entry_is_the_first(self):
        lines = changelog("Fri, 18 Dec 2026 12:00:00 +0000", "Tue, 14 Nov 2023 22:13:20 +0000")
        self.assertEqual(newest_epoch(lines), 1797595200)

    def test_no_date(self):
        for lines in ([], changelog("yesterday"), changelog("Fri, 18 Dec 2026 12:00:00")):
            with self.subTest(lines=lines):
                with self.assertRaises(ValueError):
                    newest_epoch(lines)


if __name__ == "__main__":
    unittest.main()
