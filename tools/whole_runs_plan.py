#!/usr/bin/env python3
"""Orders the test programs of a build for tools/whole-runs.

  tools/whole_runs_plan.py BUILD PROGRAM...

Prints one line a program: "serial" or "shared", its cost ("12.3s", or
"size" where it has no times), and its path; the shared ones first, longest first, so that the long programs
start at once and none is left alone at the end. A program is serial when
ctest runs any of its tests alone (RUN_SERIAL) or one at a time under a lock
(RESOURCE_LOCK, the process tests): it then runs alone here too.
The cost is the sum of its tests' times in ctest's last run of the build;
a program without one counts by its file's size.
"""
import json
import os
import subprocess
import sys


def main() -> int:
    if len(sys.argv) < 2:
        print("usage: tools/whole_runs_plan.py BUILD PROGRAM...", file=sys.stderr)
        return 2
    build, programs = sys.argv[1], sys.argv[2:]
    listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                             capture_output=True, text=True).stdout
    serial, owner = set(), {}
    for test in json.loads(listing).get("tests", []):
        command = test.get("command") or []
        if not command:
            continue
        program = os.path.realpath(command[0])
        owner[test["name"]] = program
        for prop in test.get("properties", []):
            if prop.get("name") in ("RUN_SERIAL", "RESOURCE_LOCK") and prop.get("value"):
                serial.add(program)

    # Lines "NAME RUNS SECONDS"; a line "---" starts the names of failed tests.
    seconds = {}
    costs = os.path.join(build, "Testing", "Temporary", "CTestCostData.txt")
    if os.path.exists(costs):
        with open(costs, encoding="utf-8", errors="replace") as f:
            for line in f:
                fields = line.split()
                if fields == ["---"]:
                    break
                if len(fields) == 3 and fields[0] in owner:
                    try:
                        seconds[owner[fields[0]]] = seconds.get(owner[fields[0]], 0.0) + float(fields[2])
                    except ValueError:
                        pass

    # Without times, a program's size stands in for its number of tests.
    sizes = {p: os.path.getsize(p) for p in programs}
    largest = max(sizes.values(), default=1) or 1
    plan = []
    for p in programs:
        real = os.path.realpath(p)
        # A program with times goes before one without.
        timed = real in seconds
        cost = seconds[real] if timed else sizes[p] / largest
        plan.append((real in serial, not timed, -cost, p))
    plan.sort()
    for is_serial, untimed, cost, p in plan:
        print("serial" if is_serial else "shared", "size" if untimed else f"{-cost:.1f}s", p)
    return 0


if __name__ == "__main__":
    sys.exit(main())
