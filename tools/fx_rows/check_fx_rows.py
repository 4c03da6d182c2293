#!/usr/bin/env python3
"""Every effect id the game copies or loads by number has a row in the effect catalogue.

A missing row gives the object no drawable, and units without one are removed
at their first draw: the fault shows only in a running level, so it is
checked here over the sources.
"""
import pathlib
import re
import sys

COPY = re.compile(r"\b(?:copyFx|getFx)\(\s*(\d+)\s*\)")
ROW = re.compile(r"^\s*\{(\d+),\s", re.M)


def missing_rows(root: pathlib.Path):
    catalogue = (root / "game/render/fx_catalogue.cpp").read_text(encoding="utf-8")
    rows = {int(n) for n in ROW.findall(catalogue)}
    for source in sorted((root / "game").rglob("*.cpp")):
        if source.name.endswith("_test.cpp"):
            continue
        text = source.read_text(encoding="utf-8")
        for match in COPY.finditer(text):
            if int(match.group(1)) not in rows:
                line = text.count("\n", 0, match.start()) + 1
                yield f"{source.relative_to(root)}:{line}: effect {match.group(1)} has no catalogue row"


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else ".")
    problems = list(missing_rows(root))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
