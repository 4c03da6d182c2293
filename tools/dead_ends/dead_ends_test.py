#!/usr/bin/python3
"""The dead-ends check on a small tree made here: it names the members and
variables that are only filled or only read, leaves the ordinary ones alone,
does not count the tests' uses, and fails on a finding the kept list lacks."""

import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dead_ends.py")

HEADER = """
#pragma once
#include <compare>
#include <string>
#include <vector>

namespace planted {

// What the check must name.
struct Dead {
  int filledOnly = 0;             // write-only: assigned, never read
  std::vector<int> pushedOnly;    // write-only: pushed onto and cleared
  int bumpedOnly = 0;             // write-only: ++ and +=
  int outOnly = 0;                // write-only: handed to a function that only fills it
  int fixedButNotConst = 7;       // read-only
  int readByTestsOnly = 0;        // write-only: only a test reads it
  int neverUsed = 0;              // unused
};
extern int namespaceFilledOnly;   // write-only
extern int namespaceNeverWritten; // read-only

// What the check must leave alone.
struct Alive {
  int readAndWritten = 0;
  std::vector<int> pushedAndRead;
  const int fixed = 3;
  int viaInitList;
  int viaReference = 0;
  int byMemberPointer = 0;
  int inTemplate = 0;
  int inGenericLambda = 0;
  std::string text;
  explicit Alive(int v) : viaInitList(v) {}
};
struct Compared {
  int left = 0;
  int right = 0;
  bool operator==(const Compared&) const = default;
};
struct Bound {
  int first = 0;
  int second = 0;
};
struct Aggregate {
  int a;
  int b;
};
struct Named {
  int x = 0;
  int y = 0;
};
struct Layout {
  int width = 4;  // fixed already: its one object is a constant
};
inline constexpr Layout kLayout;
inline int readAfterBump(int& v) { return ++v; }
inline void fill(int& out) { out = 5; }
template <class T> int sumOf(const T& t) { return t.inTemplate; }
extern int namespaceReadWrite;
constexpr int namespaceConstant = 4;

// Stored beside a comma or in a chain of assignments.
struct Chained {
  int commaLeft = 0;        // write-only
  int commaRight = 0;       // write-only: the right side of a comma statement
  int chainInner = 0;       // write-only: its value is only the value just stored
  int chainOuter = 0;
  int readAfterComma = 0;
  int keptByReference = 0;  // the chain's value is a reference that is read
};
// Shares its members' names with the pair a template elsewhere reads.
struct Cleared {
  short first = 0;  // write-only
  int second = 0;   // write-only
};
// Read through a structured binding of a reference, and filled through an
// array handed on as a pointer.
struct Listed {
  int key;
  int value;
};
inline constexpr Listed kListed[] = {{1, 2}};
struct Filled {
  int cells[3] = {};
};

}  // namespace planted
"""

# A template that reads .first and .second of whatever it is given, in a unit
# that never sees the planted records.
OTHER_HEADER = """
#pragma once
template <class P> int sumOfPair(const P& p) { return p.first + p.second; }
"""

OTHER_SOURCE = """
#include <utility>
#include "game/other.h"
int pairTotal() { return sumOfPair(std::pair<int, int>(1, 2)); }
"""

SOURCE = """
#include "game/planted.h"

#include <algorithm>
#include <utility>

namespace planted {

int namespaceFilledOnly = 0;
int namespaceNeverWritten = 9;
int namespaceReadWrite = 0;

int use(Dead& d, Alive& a, Compared& c1, const Compared& c2, Bound b, Named* out) {
  d.filledOnly = 3;
  d.pushedOnly.push_back(1);
  d.pushedOnly.clear();
  ++d.bumpedOnly;
  d.bumpedOnly += 2;
  fill(d.outOnly);
  d.readByTestsOnly = 1;
  namespaceFilledOnly = 4;
  int total = d.fixedButNotConst + namespaceNeverWritten + namespaceConstant;

  a.readAndWritten = total;
  total += a.readAndWritten;
  a.pushedAndRead.push_back(total);
  total += static_cast<int>(a.pushedAndRead.size()) + a.fixed + a.viaInitList;
  total += readAfterBump(a.viaReference);
  int Alive::*member = &Alive::byMemberPointer;
  total += a.*member;
  total += sumOf(a);
  a.text += "x";
  total += static_cast<int>(a.text.size());
  namespaceReadWrite = total;
  total += namespaceReadWrite;

  a.inTemplate = total;
  a.inGenericLambda = total;
  total += [](const auto& x) { return x.inGenericLambda; }(a);
  c1.left = total;
  c1.right = 1;
  if (c1 == c2) total += 1;
  b.first = total;
  b.second = 1;
  auto [first, second] = b;
  total += first + second;
  Aggregate g{1, 2};
  total += g.a + g.b;
  total += kLayout.width;
  *out = Named{.x = 1, .y = total};
  total += out->x + out->y;
  return total;
}

int chain(Chained& ch, Cleared& cl, Cleared (&all)[2]) {
  ch.commaLeft = 1, ch.commaRight = 2;
  ch.commaLeft = 3, ch.readAfterComma = 4;
  ch.chainOuter = ch.chainInner = 5;
  int& kept = (ch.keptByReference = 6);
  for (auto& item : all) item.first = 0, item.second = 0;
  cl.first = 0;
  return ch.chainOuter + ch.readAfterComma + kept;
}

int listedAndFilled(Filled& f, const int* from) {
  int total = 0;
  for (const auto& [key, value] : kListed) total += key + value;
  std::copy(from, from + 3, f.cells);
  return total + f.cells[0];
}

// A generic lambda that reads .first of a pair, in a function that names no
// planted record.
int firstOfPair() {
  const auto firstOf = [](const auto& p) { return p.first; };
  return firstOf(std::pair<int, int>(1, 2));
}

}  // namespace planted
"""

TEST = """
#include "game/planted.h"

namespace planted {
int seenByTheTest(Dead& d, Compared& c) { c.left = 1; c.right = 2; return d.readByTestsOnly + d.neverUsed; }
}  // namespace planted
"""

EXPECTED = {
    ("planted::Dead::filledOnly", "write-only"),
    ("planted::Dead::pushedOnly", "write-only"),
    ("planted::Dead::bumpedOnly", "write-only"),
    ("planted::Dead::outOnly", "write-only"),
    ("planted::Dead::fixedButNotConst", "read-only"),
    ("planted::Dead::readByTestsOnly", "write-only"),
    ("planted::Dead::neverUsed", "unused"),
    ("planted::namespaceFilledOnly", "write-only"),
    ("planted::namespaceNeverWritten", "read-only"),
    ("planted::Chained::commaLeft", "write-only"),
    ("planted::Chained::commaRight", "write-only"),
    ("planted::Chained::chainInner", "write-only"),
    ("planted::Cleared::first", "write-only"),
    ("planted::Cleared::second", "write-only"),
}


class DeadEnds(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        os.makedirs(os.path.join(self.root, "game"))
        self.write("game/planted.h", HEADER)
        self.write("game/planted.cpp", SOURCE)
        self.write("game/planted_test.cpp", TEST)
        self.write("game/other.h", OTHER_HEADER)
        self.write("game/other.cpp", OTHER_SOURCE)
        self.build = os.path.join(self.root, "build")
        os.makedirs(self.build)
        database = []
        for name in ("game/planted.cpp", "game/planted_test.cpp", "game/other.cpp"):
            path = os.path.join(self.root, name)
            database.append({"directory": self.build, "file": path,
                             "command": "/usr/bin/c++ -I%s -std=c++20 -Werror -o x.o -c %s" % (self.root, path)})
        with open(os.path.join(self.build, "compile_commands.json"), "w") as f:
            json.dump(database, f)
        self.kept = os.path.join(self.root, "kept.txt")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.root, name), "w") as f:
            f.write(textwrap.dedent(text))

    def check(self, *extra):
        return subprocess.run([sys.executable, CHECK, self.build, "--root", self.root, "--kept", self.kept,
                               "--jobs", "2"] + list(extra), capture_output=True, text=True)

    def findings(self):
        run = self.check("--list")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        found = set()
        for line in run.stdout.splitlines():
            parts = line.split()
            if parts and parts[0] in ("write-only", "read-only", "unused"):
                found.add((parts[1], parts[0]))
        return found, run.stdout

    def test_names_each_planted_dead_end_and_no_live_one(self):
        found, out = self.findings()
        self.assertEqual(found, EXPECTED, out)

    def test_a_finding_names_its_declaration(self):
        _, out = self.findings()
        line = next(x for x in out.splitlines() if " planted::Dead::filledOnly " in x)
        self.assertIn("game/planted.h:11", line)
        line = next(x for x in out.splitlines() if " planted::namespaceNeverWritten " in x)
        self.assertIn("game/planted.h:20", line)

    def test_fails_on_a_finding_the_kept_list_lacks(self):
        kept = ["# kept", ""] + ["%s %s: kept for the test" % f for f in sorted(EXPECTED)]
        with open(self.kept, "w") as f:
            f.write("\n".join(kept) + "\n")
        self.assertEqual(self.check().returncode, 0)
        with open(self.kept, "w") as f:
            f.write("\n".join(k for k in kept if "fixedButNotConst" not in k) + "\n")
        run = self.check()
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("game/planted.h:15: member planted::Dead::fixedButNotConst is read-only", run.stdout)

    def test_a_file_that_does_not_parse_fails_the_check(self):
        with open(os.path.join(self.root, "game/planted.cpp"), "a") as f:
            f.write("int broken = ;\n")
        run = self.check("--list")
        self.assertEqual(run.returncode, 2, run.stdout)
        self.assertIn("planted.cpp did not parse", run.stderr)


if __name__ == "__main__":
    unittest.main()
