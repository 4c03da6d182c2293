#!/usr/bin/env python3
"""Keeps each program's folders in one-way layers.

Reads the table of which folder may include which (layers.txt beside this
script), then checks every #include line of game/, editor/ and platform/ and
the library dependencies of their CMakeLists.txt files. Prints one line per
broken rule (file:line: rule) and exits with 1 when there is any.

Usage: check_layers.py [ROOT] [--table FILE]
"""

import argparse
import os
import re
import sys

PROGRAMS = ("game", "editor")
SOURCE_ENDINGS = (".h", ".hh", ".hpp", ".hxx", ".c", ".cc", ".cpp", ".cxx", ".inc", ".inl", ".ipp", ".tpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
CMAKE_CALL = re.compile(r"\b(zarn_folder|zarn_library|target_link_libraries)\s*\(([^)]*)\)", re.S)
CMAKE_SET = re.compile(r"\bset\s*\(\s*([A-Za-z0-9_]+)([^)]*)\)", re.S)
CMAKE_KEYWORDS = {"EXCLUDE", "SOURCES", "DEPS", "TEST_DEPS", "PUBLIC", "PRIVATE", "INTERFACE"}


class Table:
    """Rows of the table: folder -> folders it may include (besides itself and platform/),
    and the files placed in a higher folder's layer until they move there."""

    def __init__(self, file, shown):
        self.path = shown
        self.rows = {}
        self.lines = {}
        self.placed = {}  # file -> (folder whose rules it follows, line)
        self.errors = []
        with open(file, encoding="utf-8") as f:
            last = None
            for number, raw in enumerate(f, 1):
                text = raw.split("#", 1)[0].strip()
                if not text:
                    continue
                if raw[0] in " \t" and last is not None:  # an indented line goes on with the row above
                    self.rows[last] += [a.rstrip("/") for a in text.split()]
                    continue
                last = None
                if "=" in text and ":" not in text:
                    path, _, folder = (w.strip() for w in text.partition("="))
                    if not path or len(folder.split()) != 1:
                        self.errors.append(f"{shown}:{number}: a placement is 'file = folder'")
                    else:
                        self.placed[path] = (folder.rstrip("/"), number)
                    continue
                folder, sep, allowed = text.partition(":")
                folder = folder.strip().rstrip("/")
                if not sep or not folder:
                    self.errors.append(f"{shown}:{number}: a row is 'folder: folders it may include'")
                    continue
                if folder in self.rows:
                    self.errors.append(f"{shown}:{number}: {folder} has a second row")
                self.rows[folder] = [a.rstrip("/") for a in allowed.split()]
                self.lines[folder] = number
                last = folder
        self._check()

    def _check(self):
        for folder, allowed in self.rows.items():
            where = f"{self.path}:{self.lines[folder]}"
            if program_of(folder) not in PROGRAMS:
                self.errors.append(f"{where}: {folder} is not a folder of {' or '.join(PROGRAMS)}")
            for a in allowed:
                if a not in self.rows:
                    self.errors.append(f"{where}: {folder} lists {a}, which has no row")
                elif program_of(a) != program_of(folder):
                    self.errors.append(f"{where}: {folder} lists {a}: the programs never include each other")
        for path, (folder, number) in self.placed.items():
            if folder not in self.rows:
                self.errors.append(f"{self.path}:{number}: {path} is placed in {folder}, which has no row")
        cycle = find_cycle({f: [a for a in allowed if a in self.rows] for f, allowed in self.rows.items()})
        if cycle:
            self.errors.append(f"{self.path}: the rows go round in a circle: {' -> '.join(cycle)}")

    def folder_of(self, path):
        """The row that holds path: its nearest folder that has a row, or None."""
        folder = os.path.dirname(path)
        while folder:
            if folder in self.rows:
                return folder
            folder = os.path.dirname(folder)
        return None

    def layer_of(self, path):
        """The row whose rules path follows: its placement, else its folder's row."""
        if path in self.placed:
            return self.placed[path][0]
        return self.folder_of(path)

    def allows(self, source, target):
        return source == target or target in self.rows[source]


def program_of(path):
    return path.split("/", 1)[0]


def find_cycle(graph):
    """A list of nodes that closes a circle in graph, or None."""
    state = {}
    for start in sorted(graph):
        if start in state:
            continue
        stack = [(start, iter(sorted(graph.get(start, ()))))]
        path = [start]
        state[start] = "open"
        while stack:
            node, edges = stack[-1]
            nxt = next(edges, None)
            if nxt is None:
                stack.pop()
                path.pop()
                state[node] = "done"
            elif state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            elif nxt not in state:
                state[nxt] = "open"
                path.append(nxt)
                stack.append((nxt, iter(sorted(graph.get(nxt, ())))))
    return None


def source_files(root, top):
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def includes(root, path):
    """(line, included path from the root) per #include; a quoted path is first
    looked for beside the including file, as the compiler does."""
    here = os.path.dirname(path)
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, text in enumerate(f, 1):
            m = INCLUDE.match(text)
            if not m:
                continue
            target = m.group(1) or m.group(2)
            if m.group(1) is not None:
                beside = os.path.normpath(os.path.join(here, target)).replace(os.sep, "/")
                if not beside.startswith("../") and os.path.isfile(os.path.join(root, beside)):
                    target = beside
            yield number, os.path.normpath(target).replace(os.sep, "/")


def check_includes(root, table, errors):
    """Returns, per folder, the folders its non-test and its test files include, and per
    folder the folders that its files placed higher may include besides."""
    used = {}
    held = set()
    for path, (_, number) in sorted(table.placed.items()):
        if not os.path.isfile(os.path.join(root, path)):
            errors.append(f"{table.path}:{number}: {path} is gone: remove its placement")
    for top in PROGRAMS + ("platform",):
        for path in source_files(root, top):
            source = table.layer_of(path) if top in PROGRAMS else os.path.dirname(path)
            if top in PROGRAMS:
                held.add(table.folder_of(path))
            if source is None:
                errors.append(f"{path}:1: {os.path.dirname(path)} has no row in {table.path}")
                continue
            is_test = path.endswith("_test.cpp")
            for number, target_path in includes(root, path):
                where = f"{path}:{number}"
                target_top = program_of(target_path)
                if target_top == "platform":
                    target = os.path.dirname(target_path)
                elif target_top in PROGRAMS:
                    if top == "platform":
                        errors.append(f"{where}: includes {target_path}: platform/ includes nothing of game/ or editor/")
                        continue
                    if target_top != top:
                        errors.append(f"{where}: includes {target_path}: game/ and editor/ never include each other")
                        continue
                    target = table.folder_of(target_path)
                    if target is None:
                        errors.append(f"{where}: includes {target_path}, whose folder has no row in {table.path}")
                        continue
                    if not table.allows(source, target):
                        allowed = " ".join(table.rows[source]) or "nothing else"
                        errors.append(f"{where}: includes {target_path}, but {source} may include only "
                                      f"itself, platform/ and {allowed} ({table.path})")
                        continue
                else:
                    continue
                home = table.folder_of(path) if top in PROGRAMS else source
                used.setdefault((home, is_test), set()).add(target)
    # A row with no file says a layer exists that does not.
    for folder in sorted(set(table.rows) - held, key=lambda f: table.lines[f]):
        errors.append(f"{table.path}:{table.lines[folder]}: {folder} has a row but holds no file")
    return used


def cmake_libraries(root, errors):
    """Per library or program target: its folder and its dependencies as (name, kind, file, line)."""
    targets = {}
    for top in PROGRAMS + ("platform",):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            if "CMakeLists.txt" not in files:
                continue
            path = os.path.relpath(os.path.join(folder, "CMakeLists.txt"), root).replace(os.sep, "/")
            rel_folder = os.path.dirname(path)
            with open(os.path.join(root, path), encoding="utf-8") as f:
                text = re.sub(r"#[^\n]*", "", f.read())
            # A variable stands for every value the file sets it to.
            values = {}
            for m in CMAKE_SET.finditer(text):
                values.setdefault(m.group(1), []).extend(m.group(2).split())
            for m in CMAKE_CALL.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                words = []
                for w in m.group(2).split():
                    v = re.fullmatch(r"\$\{([A-Za-z0-9_]+)\}", w)
                    words += values.get(v.group(1), [w]) if v else [w]
                if not words:
                    continue
                name, kind = words[0], "DEPS"
                entry = targets.setdefault(name, {"folder": None, "deps": []})
                if m.group(1) != "target_link_libraries":
                    entry["folder"] = rel_folder
                    kind = None
                for w in words[1:]:
                    if w in CMAKE_KEYWORDS:
                        kind = w if w in ("DEPS", "TEST_DEPS") else ("DEPS" if m.group(1) == "target_link_libraries" else None)
                        continue
                    if kind not in ("DEPS", "TEST_DEPS"):
                        continue
                    if "$" in w:  # a variable set elsewhere or a generator expression hides the library
                        errors.append(f"{path}:{line}: {name} lists {w}: name libraries directly or set the "
                                      "variable in the same file")
                        continue
                    entry["deps"].append((w, kind, path, line))
    return targets


def check_cmake(table, targets, used, errors):
    def folder(directory):
        """The folder that the include rules know a CMake folder by, or None when it is not checked."""
        top = program_of(directory)
        if top == "platform":
            return directory
        return table.folder_of(directory + "/") if top in PROGRAMS else None

    libraries = {name for name, t in targets.items() if t["folder"] and folder(t["folder"])}
    graph = {name: [d for d, kind, _, _ in t["deps"] if kind == "DEPS" and d in libraries]
             for name, t in targets.items() if name in libraries or not t["folder"]}
    cycle = find_cycle(graph)
    if cycle:
        errors.append(f"CMake libraries depend on each other in a circle: {' -> '.join(cycle)}")
    for name in sorted(libraries):
        t = targets[name]
        source = folder(t["folder"])
        for dep, kind, path, line in t["deps"]:
            if dep not in libraries:
                continue
            target = folder(targets[dep]["folder"])
            where = f"{path}:{line}: {name} depends on {dep}"
            if program_of(target) != "platform" and program_of(source) == "platform":
                errors.append(f"{where}: platform/ uses nothing of game/ or editor/")
                continue
            if program_of(target) in PROGRAMS:
                if program_of(target) != program_of(source):
                    errors.append(f"{where}: game/ and editor/ never use each other")
                    continue
                if not table.allows(source, target) and not placed_allows(table, source, target):
                    errors.append(f"{where}, but {source} may not include {target} ({table.path})")
                    continue
            # A library dependency is real when the folder's own files include the other's headers.
            if kind == "DEPS" and target not in used.get((source, False), set()):
                errors.append(f"{where} in DEPS, but no file of {source} outside its tests includes {target}")


def placed_allows(table, folder, target):
    """True when a file of folder placed in a higher layer may include target."""
    return any(table.folder_of(path) == folder and table.allows(layer, target)
               for path, (layer, _) in table.placed.items())


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.dirname(os.path.dirname(here)))
    parser.add_argument("--table", default=None)
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    table_path = args.table or os.path.join(root, "tools", "layers", "layers.txt")
    shown = os.path.relpath(table_path, root) if table_path.startswith(root + os.sep) else table_path
    table = Table(table_path, shown.replace(os.sep, "/"))
    errors = list(table.errors)
    used = check_includes(root, table, errors)
    check_cmake(table, cmake_libraries(root, errors), used, errors)
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} broken layering rule(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
