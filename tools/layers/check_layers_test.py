#!/usr/bin/env python3
"""The layering checker on small trees made here: a clean tree passes, and each
kind of broken rule fails with its file, line and rule."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

TABLE = """\
editor/low:
editor/high: editor/low
game/core:
game/top:    game/core
             # a row may go on over indented lines
"""

CLEAN = {
    "tools/layers/layers.txt": TABLE,
    "platform/x/p.h": "#pragma once\n",
    "platform/x/CMakeLists.txt": "zarn_folder(platform_x)\n",
    "editor/low/a.h": '#pragma once\n#include "platform/x/p.h"\n',
    "editor/low/a.cpp": '#include "editor/low/a.h"\n',
    "editor/low/CMakeLists.txt": "zarn_folder(editor_low DEPS platform_x)\n",
    "editor/high/b.cpp": '#include <vector>\n\n#include "editor/low/a.h"\n',
    "editor/high/CMakeLists.txt": "zarn_folder(editor_high\n  DEPS editor_low)\n",
    "game/core/c.h": "#pragma once\n",
    "game/top/t.cpp": '#include "game/core/c.h"\n#include "game/top/inner/u.h"\n',
    "game/top/inner/u.h": "#pragma once\n",
    "game/top/CMakeLists.txt": "zarn_folder(game_top)\n",
}

# (what is planted, files replaced or added, lines the checker must print)
BROKEN = [
    ("an include from a lower folder into a higher one",
     {"editor/low/a.cpp": '#include "editor/low/a.h"\n\n#include "editor/high/b.h"\n'},
     ["editor/low/a.cpp:3: includes editor/high/b.h, but editor/low may include only itself, platform/ and "
      "nothing else"]),
    ("a test file is held to the same rule",
     {"game/core/c_test.cpp": '#include "game/top/inner/u.h"\n'},
     ["game/core/c_test.cpp:1: includes game/top/inner/u.h, but game/core may include only"]),
    ("platform/ including a program",
     {"platform/x/p.cpp": '#include "platform/x/p.h"\n#include "game/core/c.h"\n'},
     ["platform/x/p.cpp:2: includes game/core/c.h: platform/ includes nothing of game/ or editor/"]),
    ("one program including the other",
     {"game/top/v.cpp": '#include "editor/low/a.h"\n'},
     ["game/top/v.cpp:1: includes editor/low/a.h: game/ and editor/ never include each other"]),
    ("a folder with no row",
     {"editor/extra/e.cpp": "int e;\n"},
     ["editor/extra/e.cpp:1: editor/extra has no row in tools/layers/layers.txt"]),
    ("rows that go round in a circle",
     {"tools/layers/layers.txt": TABLE.replace("editor/low:", "editor/low: editor/high")},
     ["tools/layers/layers.txt: the rows go round in a circle: editor/high -> editor/low -> editor/high"]),
    ("a row that lists the other program",
     {"tools/layers/layers.txt": TABLE.replace("game/core:", "game/core: editor/low")},
     ["tools/layers/layers.txt:3: game/core lists editor/low: the programs never include each other"]),
    ("CMake libraries that depend on each other",
     {"editor/low/CMakeLists.txt": "zarn_folder(editor_low DEPS platform_x)\n"
                                   "target_link_libraries(editor_low PUBLIC editor_high)\n"},
     ["CMake libraries depend on each other in a circle: editor_high -> editor_low -> editor_high",
      "editor/low/CMakeLists.txt:2: editor_low depends on editor_high, but editor/low may not include "
      "editor/high"]),
    ("an angle-bracket include",
     {"editor/low/a.cpp": '#include "editor/low/a.h"\n#include <editor/high/b.h>\n'},
     ["editor/low/a.cpp:2: includes editor/high/b.h, but editor/low may include only"]),
    ("a relative include, resolved beside the including file",
     {"editor/high/b.h": "#pragma once\n",
      "editor/low/a.cpp": '#include "a.h"\n#include "../high/b.h"\n',
      "editor/low/a.h": "#pragma once\n"},
     ["editor/low/a.cpp:2: includes editor/high/b.h, but editor/low may include only"]),
    ("an inline template file",
     {"game/core/c.ipp": '#include "game/top/inner/u.h"\n'},
     ["game/core/c.ipp:1: includes game/top/inner/u.h, but game/core may include only"]),
    ("a row whose folder holds no file",
     {"tools/layers/layers.txt": TABLE + "editor/empty: editor/low\n"},
     ["tools/layers/layers.txt:6: editor/empty has a row but holds no file"]),
    ("a placement of a file that is gone",
     {"tools/layers/layers.txt": TABLE + "game/core/gone.cpp = game/top\n"},
     ["tools/layers/layers.txt:6: game/core/gone.cpp is gone: remove its placement"]),
    ("a placement in a folder with no row",
     {"tools/layers/layers.txt": TABLE + "game/core/c.h = game/nowhere\n"},
     ["tools/layers/layers.txt:6: game/core/c.h is placed in game/nowhere, which has no row"]),
    ("a dependency named through a variable set elsewhere",
     {"editor/high/CMakeLists.txt": "zarn_folder(editor_high\n  DEPS editor_low ${HIGHER})\n"},
     ["editor/high/CMakeLists.txt:1: editor_high lists ${HIGHER}: name libraries directly"]),
    ("a dependency named through a variable of the same file",
     {"editor/low/CMakeLists.txt": "set(up editor_high)\nzarn_folder(editor_low DEPS platform_x ${up})\n"},
     ["editor/low/CMakeLists.txt:2: editor_low depends on editor_high, but editor/low may not include "
      "editor/high"]),
    ("a dependency that no file uses",
     {"game/top/CMakeLists.txt": "zarn_folder(game_top DEPS platform_x)\n"},
     ["game/top/CMakeLists.txt:1: game_top depends on platform_x in DEPS, but no file of game/top outside its "
      "tests includes platform/x"]),
]


def run_checker(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        self.assertEqual(run_checker(CLEAN), (0, ""))

    def test_a_placed_file_follows_the_rules_of_its_folder_above(self):
        # Its include and its library's dependency on the higher folder pass;
        # the other files of its folder stay under their own row.
        placed = {**CLEAN,
                  "tools/layers/layers.txt": TABLE + "game/core/move_me.cpp = game/top\n",
                  "game/core/move_me.cpp": '#include "game/top/inner/u.h"\n',
                  "game/core/CMakeLists.txt": "zarn_folder(game_core DEPS game_top)\n"}
        self.assertEqual(run_checker(placed), (0, ""))
        code, out = run_checker({**placed, "game/core/other.cpp": '#include "game/top/inner/u.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("game/core/other.cpp:1: includes game/top/inner/u.h, but game/core may include only", out)

    def test_each_broken_rule_fails_with_file_line_and_rule(self):
        for what, planted, expected in BROKEN:
            with self.subTest(what):
                code, out = run_checker({**CLEAN, **planted})
                self.assertEqual(code, 1, out)
                for line in expected:
                    self.assertIn(line, out)


if __name__ == "__main__":
    unittest.main()
