#!/usr/bin/env python3
"""The whole runs' plan on a small build made here: programs that ctest runs
alone (or one at a time under a lock) come last, the others longest first by
their last run's times, and a program without times after those with them."""

import os
import subprocess
import sys
import tempfile
import unittest

PLAN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "whole_runs_plan.py")


class WholeRunsPlan(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.build = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def program(self, name, size):
        path = os.path.join(self.build, name)
        with open(path, "wb") as f:
            f.write(b"\0" * size)
        os.chmod(path, 0o755)
        return path

    def plan(self, tests, costs, programs):
        with open(os.path.join(self.build, "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
            for name, program, serial in tests:
                f.write(f'add_test({name} "{program}" "--gtest_filter={name}")\n')
                if serial == "lock":
                    f.write(f"set_tests_properties({name} PROPERTIES RESOURCE_LOCK games)\n")
                elif serial:
                    f.write(f"set_tests_properties({name} PROPERTIES RUN_SERIAL TRUE)\n")
        if costs is not None:
            folder = os.path.join(self.build, "Testing", "Temporary")
            os.makedirs(folder)
            with open(os.path.join(folder, "CTestCostData.txt"), "w", encoding="utf-8") as f:
                f.write(costs)
        out = subprocess.run([sys.executable, PLAN, self.build, *programs], check=True,
                             capture_output=True, text=True).stdout
        return [line.split() for line in out.splitlines()]

    def test_serial_programs_last_and_the_others_longest_first(self):
        coop = self.program("coop", 10)
        small = self.program("small", 20)
        big = self.program("big", 30)
        new = self.program("new", 40)
        played = self.program("played", 50)
        tests = [("Coop.One", coop, True), ("Coop.Two", coop, False), ("Small.One", small, False),
                 ("Big.One", big, False), ("Big.Two", big, False), ("New.One", new, False),
                 ("Played.One", played, "lock")]
        # The failed tests' names after "---" are no times.
        costs = ("Small.One 1 30.5\nBig.One 1 20\nBig.Two 2 20.25\nCoop.One 1 90\nPlayed.One 1 400\n"
                 "---\nSmall.One\n")
        self.assertEqual(self.plan(tests, costs, [coop, small, big, new, played]), [
            ["shared", "40.2s", big],
            ["shared", "30.5s", small],
            ["shared", "size", new],
            ["serial", "400.0s", played],
            ["serial", "90.0s", coop],
        ])

    def test_without_times_the_larger_program_goes_first(self):
        small = self.program("small", 10)
        big = self.program("big", 1000)
        tests = [("Small.One", small, False), ("Big.One", big, False)]
        self.assertEqual([kind_cost_path[2] for kind_cost_path in self.plan(tests, None, [small, big])],
                         [big, small])


if __name__ == "__main__":
    unittest.main()
