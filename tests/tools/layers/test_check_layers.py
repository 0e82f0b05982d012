#!/usr/bin/env python3
"""The layer checker on small planted trees (tests/testdata/layers) and on broken tables."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "layers", "check_layers.py")
TREES = os.path.join(ROOT, "tests", "testdata", "layers")


def run(src, table):
    done = subprocess.run([sys.executable, CHECKER, "--src", src, "--table", table],
                          capture_output=True, text=True, cwd=ROOT)
    return done.returncode, done.stdout.splitlines(), done.stderr


class PlantedTrees(unittest.TestCase):
    def test_clean_tree_passes_silently(self):
        code, lines, _ = run(os.path.join(TREES, "clean", "src"), os.path.join(TREES, "LAYERS.md"))
        self.assertEqual((code, lines), (0, []))

    def test_each_planted_include_is_reported_with_its_line_and_rule(self):
        code, lines, err = run(os.path.join(TREES, "planted", "src"), os.path.join(TREES, "LAYERS.md"))
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            'src/base/Base.h:4: base may not include mid ("mid/Mid.h"); base may include: nothing',
            'src/mid/Mid.cpp:2: mid may not include mid/own ("mid/own/Own.h"); mid may include: base',
            "src/mid/Sdl.cpp:2: <SDL2/SDL.h> may be included only in sdl",
            "src/stray/Stray.cpp:1: 'stray/Stray.cpp' is in no unit of the layer table "
            + os.path.join(TREES, "LAYERS.md"),
            "src/top/Jni.cpp:1: <jni.h> may be included only in mid/jni",
        ])
        self.assertIn("5 include(s) break the layer table", err)


class BrokenTables(unittest.TestCase):
    # Each table is unusable: the check stops with exit 2 and names the fault.
    CASES = [
        ("cycle", "a : b\nb : a\n", "cycle: a -> b -> a"),
        ("unknown unit", "a : nowhere\n", "'a' names 'nowhere', which has no line"),
        ("twice", "a :\na :\n", "unit 'a' is listed twice"),
        ("no colon", "a b\n", "expected 'unit : units'"),
        ("header outside every unit", "a :\n<SDL*> : b\n", "header <SDL*> names 'b'"),
        ("no block", None, "no ```layers block"),
    ]

    def test_broken_tables_stop_the_check(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "src", "a"))
            for name, body, message in self.CASES:
                with self.subTest(name):
                    table = os.path.join(tmp, "LAYERS.md")
                    with open(table, "w") as f:
                        f.write("# table\n" if body is None else "```layers\n" + body + "```\n")
                    code, lines, err = run(os.path.join(tmp, "src"), table)
                    self.assertEqual(code, 2)
                    self.assertEqual(lines, [])
                    self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
