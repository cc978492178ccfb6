"""cmake/texts.py on a header of its own and on the game's."""

import os
import sys
import unittest

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "cmake"))
import texts  # noqa: E402


class Texts(unittest.TestCase):
    def test_parse(self):
        header = (
            "namespace text {\n"
            'inline constexpr char tab[] = "\\tA:";\n'
            "// a comment\n"
            'inline constexpr char quoted[] = "say \\"hi\\"\\\\\\n";\n'
            "}\n"
        )
        self.assertEqual(texts.parse(header), {"tab": "\tA:", "quoted": 'say "hi"\\\n'})

    def test_unknown_escape(self):
        with self.assertRaises(ValueError):
            texts.parse('inline constexpr char bell[] = "\\a";\n')

    def test_cmake_quoted(self):
        self.assertEqual(texts.cmake_quoted('\ta;$b"\\\n'), '"\\ta\\;\\$b\\"\\\\\\n"')

    def test_module(self):
        module = texts.module_file({"tab": "\tA:", "quoted": 'say "hi"\\\n'}, "x.h")
        self.assertEqual(
            module.splitlines()[1:],
            ['export const tab = "\\tA:";', 'export const quoted = "say \\"hi\\"\\\\\\n";'],
        )

    def test_game_header(self):
        game = texts.load(os.path.join(here, "..", "game", "texts.h"))
        # the texts that the other tests look for
        for name in ("turnX", "turnO", "retryX", "retryO", "question", "gameOver", "welcome", "title", "legend"):
            with self.subTest(name=name):
                self.assertIn(name, game)
        self.assertTrue(game["turnX"].startswith("\t"))
        # none left out, as a text spread over two lines would be
        with open(os.path.join(here, "..", "game", "texts.h"), encoding="utf-8") as f:
            self.assertEqual(len(game), f.read().count("inline constexpr char "))


if __name__ == "__main__":
    unittest.main()
