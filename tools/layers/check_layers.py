#!/usr/bin/env python3
"""Checks every #include of a source tree against its layer table.

Usage: check_layers.py --src DIR [--table FILE]

The table (DIR/LAYERS.md by default) holds a fenced block marked `layers` with lines
"unit : units it may include directly" and "<header pattern> : units that may include it".
Each file below DIR belongs to the unit whose folder is the longest prefix of its path. An
include of "x/y.h" belongs to the unit of that path; it is allowed when it is the including
file's own unit or one the including unit reaches through the table's lines. An include of a
system header that matches a pattern of the table is allowed only in the units that pattern
names (files in those folders). Prints one line per finding, "path:line: rule", and exits 1 when there
is one, 2 when the table itself is unusable.
"""
import argparse
import fnmatch
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class TableError(Exception):
    pass


def read_table(path):
    """Answers (deps, headers): unit -> direct deps, [(pattern, units)] in table order."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise TableError(f"{path}: cannot read the layer table ({e.strerror})")
    block = re.search(r"^```layers\n(.*?)^```", text, re.S | re.M)
    if not block:
        raise TableError(f"{path}: no ```layers block")
    first_line = text[: block.start(1)].count("\n") + 1
    deps, headers = {}, []
    for offset, raw in enumerate(block.group(1).split("\n")):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        where = f"{path}:{first_line + offset}"
        if ":" not in line:
            raise TableError(f"{where}: expected 'unit : units', got '{raw.strip()}'")
        left, right = (part.strip() for part in line.split(":", 1))
        names = right.split()
        if left.startswith("<") and left.endswith(">"):
            headers.append((left[1:-1], names))
        elif left in deps:
            raise TableError(f"{where}: unit '{left}' is listed twice")
        else:
            deps[left] = names
    for unit, names in deps.items():
        for name in names:
            if name not in deps:
                raise TableError(f"{path}: unit '{unit}' names '{name}', which has no line")
    for pattern, names in headers:
        for name in names:
            # A header rule may name a folder inside a unit (the sdk's JNI sources), even one
            # that has no files yet.
            if not any(name == u or name.startswith(u + "/") for u in deps):
                raise TableError(f"{path}: header <{pattern}> names '{name}', which is in no unit")
    return deps, headers


def reach(deps):
    """Answers unit -> every unit it may include (itself included); raises on a cycle."""
    done, active = {}, []

    def visit(unit):
        if unit in done:
            return done[unit]
        if unit in active:
            cycle = active[active.index(unit):] + [unit]
            raise TableError("the layer table has a cycle: " + " -> ".join(cycle))
        active.append(unit)
        result = {unit}
        for dep in deps[unit]:
            result |= visit(dep)
        active.pop()
        done[unit] = result
        return result

    for unit in deps:
        visit(unit)
    return done


def unit_of(rel_path, units):
    """The unit of a path relative to the source root: the longest folder prefix, or None."""
    best = None
    for unit in units:
        if rel_path == unit or rel_path.startswith(unit + "/"):
            if best is None or len(unit) > len(best):
                best = unit
    return best


def inside(rel_path, folder):
    return rel_path == folder or rel_path.startswith(folder + "/")


def check(src, table):
    deps, headers = read_table(table)
    reachable = reach(deps)
    findings = []
    base = os.path.dirname(os.path.abspath(src))  # paths are shown from the tree's parent
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            shown = os.path.relpath(os.path.abspath(path), base).replace(os.sep, "/")
            unit = unit_of(rel, deps)
            if unit is None:
                findings.append(f"{shown}:1: '{rel}' is in no unit of the layer table {table}")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.read().split("\n")
            for number, line in enumerate(lines, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, target = m.groups()
                if kind == '"':
                    finding = check_local(src, root, rel, unit, target, deps, reachable)
                else:
                    finding = check_system(rel, unit, target, headers, reachable)
                if finding:
                    findings.append(f"{shown}:{number}: {finding}")
    return findings


def check_local(src, root, rel, unit, target, deps, reachable):
    # A name beside the including file is that folder's own; otherwise names are rooted at src.
    if os.path.exists(os.path.join(root, target)):
        target_rel = os.path.relpath(os.path.join(root, target), src).replace(os.sep, "/")
    else:
        target_rel = os.path.normpath(target).replace(os.sep, "/")
    target_unit = unit_of(target_rel, deps)
    if target_unit is None:
        if "/" in target_rel and not target_rel.startswith(".."):
            return f'includes "{target}", which is in no unit of the layer table'
        return None
    if target_unit in reachable[unit]:
        return None
    allowed = " ".join(sorted(reachable[unit] - {unit})) or "nothing"
    return f'{unit} may not include {target_unit} ("{target}"); {unit} may include: {allowed}'


def check_system(rel, unit, target, headers, reachable):
    for pattern, owners in headers:
        if not fnmatch.fnmatchcase(target, pattern):
            continue
        if any(inside(rel, owner) for owner in owners):
            return None
        return f"<{target}> may be included only in {' '.join(owners)}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--src", required=True, help="the source root (src/)")
    parser.add_argument("--table", help="the layer table (default: SRC/LAYERS.md)")
    args = parser.parse_args()
    table = args.table or os.path.join(args.src, "LAYERS.md")
    try:
        findings = check(args.src, table)
    except TableError as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 2
    for finding in findings:
        print(finding)
    if findings:
        print(f"check_layers: {len(findings)} include(s) break the layer table {table}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
