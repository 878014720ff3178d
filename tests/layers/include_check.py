#!/usr/bin/env python3
"""Fails when a quoted #include points against the layers.

Every source folder belongs to one layer (the longest folder prefix decides), and a layer may
include itself and the layers it depends on, directly or through others. Test files
(`*_test.cpp`, files in a `testing/` folder) may in addition include the shared test support,
and inside the desktop program any of its layers.

  include_check.py [--root DIR] [--extra-include FILE:HEADER]...

--extra-include pretends that FILE includes HEADER (to show that a back-edge is caught).
"""

import argparse
import os
import re
import sys

# The folders of the desktop program's views and panes, each a layer of its own.
WINDOW_VIEWS = [
    "board", "calendar", "details", "dialogs", "editor", "focus", "habits", "matrix", "planner",
    "settings", "sidebar", "task_list", "timeline", "upcoming",
]

# name, folders, the layers it depends on directly
LAYERS = [
    ("base", ["src/base"], []),
    ("json", ["codecs/json"], ["base"]),
    ("model", ["src/model", "src/commands"], ["base"]),
    ("records", ["src/records"], ["model"]),
    ("protocol", ["src/protocol"], ["model", "records"]),
    ("codecs", ["codecs"], ["json", "protocol"]),
    ("platform", ["src/platform"], ["json"]),
    ("profile", ["src/profile"], ["codecs", "platform"]),
    ("sync", ["src/sync"], ["codecs", "platform"]),
    ("https", ["src/https"], ["sync"]),
    ("client", ["src/client"], ["profile"]),
    ("owner", ["src/owner"], ["profile", "https"]),
    ("cli", ["src/cli"], ["client"]),
    ("owner_program", ["src/owner_program"], ["owner"]),
    # The desktop program, lowest first: the window layer, the theme, the widgets, the pure
    # computations of what the window shows, the application state (with the owner link and
    # its jobs), the pieces several views share (with the one edit path), the views (each its
    # own layer: a view never includes another), the frame around them, and the shell.
    ("window", ["src/workspace/native"], ["platform"]),
    ("theme", ["src/workspace/theme"], ["window", "model"]),
    ("widgets", ["src/workspace/widgets"], ["theme", "codecs"]),
    ("planning", ["src/workspace/planning"], ["widgets"]),
    ("application", ["src/workspace/app"], ["planning", "client"]),
    ("components", ["src/workspace/components"], ["application"]),
    *[(f"view {view}", [f"src/workspace/{view}"], ["components"]) for view in WINDOW_VIEWS],
    ("frame", ["src/workspace/frame", "src/workspace/central"],
     [f"view {view}" for view in WINDOW_VIEWS]),
    ("workspace", ["src/workspace"], ["frame"]),
    ("probe", ["tests/probe"], ["workspace"]),
    ("support", ["tests", "bench", "fuzz"], ["cli", "owner"]),
    # The benchmarks of the desktop program's frames drive the window itself.
    ("desktop_bench", ["bench/frame_bench.cpp", "bench/window_bench.cpp"], ["workspace", "support"]),
]

SOURCE_ROOTS = ["src", "codecs", "tests", "bench", "fuzz"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def closure():
    direct = {name: deps for name, _, deps in LAYERS}
    allowed = {}
    for name in direct:
        seen, todo = {name}, list(direct[name])
        while todo:
            layer = todo.pop()
            if layer not in seen:
                seen.add(layer)
                todo.extend(direct[layer])
        allowed[name] = seen
    return allowed


def layer_of(path):
    best, best_len = None, -1
    for name, folders, _ in LAYERS:
        for folder in folders:
            if (path == folder or path.startswith(folder + "/")) and len(folder) > best_len:
                best, best_len = name, len(folder)
    return best


def is_test_file(path):
    return path.endswith("_test.cpp") or "/testing/" in path


def resolve(root, header):
    # Headers are named from the repository root (codecs/…, tests/…) or from src/.
    for candidate in (header, "src/" + header):
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def sources(root):
    for top in SOURCE_ROOTS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def collect_includes(root, extras):
    """(file, line number, header) of every quoted include, then of each FILE:HEADER in extras."""
    includes = []
    for path in sources(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if match:
                    includes.append((path, number, match.group(1)))
    for extra in extras:
        path, _, header = extra.partition(":")
        includes.append((path, 0, header))
    return includes


def tree_arguments(extra):
    """The tree's root and the values of the option `extra` (what is planted), from the command
    line [--root DIR] [EXTRA VALUE]..."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser.add_argument(extra, action="append", default=[])
    args = parser.parse_args()
    return os.path.normpath(args.root), getattr(args, extra.lstrip("-").replace("-", "_"))


def read_tree():
    """The tree's root and its includes, from the command line [--root DIR] [--extra-include FILE:HEADER]..."""
    root, extras = tree_arguments("--extra-include")
    return root, collect_includes(root, extras)


def report(failures, failed, passed):
    """Prints each failure and `failed` (to stderr) when there are any, else `passed`; the exit code."""
    for failure in failures:
        print(failure)
    if failures:
        print(failed, file=sys.stderr)
        return 1
    print(passed)
    return 0


def main():
    root, includes = read_tree()
    allowed = closure()
    failures = []
    for path, number, header in includes:
        where = f"{path}:{number}"
        layer = layer_of(path)
        if layer is None:
            failures.append(f"{where}: the file is in no layer")
            continue
        target = resolve(root, header)
        if target is None:
            if os.path.isfile(os.path.join(root, os.path.dirname(path), header)):
                continue  # beside the file, in its own folder
            failures.append(f'{where}: "{header}" names no file of the tree')
            continue
        target_layer = layer_of(target)
        permitted = set(allowed[layer])
        if is_test_file(path):
            permitted |= allowed["support"]
            # The window's tests drive the whole window through its shared test support.
            if layer in allowed["workspace"]:
                permitted |= allowed["workspace"]
        if target_layer not in permitted:
            failures.append(f'{where}: layer {layer} includes "{header}" of layer {target_layer}')

    return report(failures, f"include check: {len(failures)} include(s) against the layers",
                  f"include check: {len(includes)} includes follow the layers")


if __name__ == "__main__":
    sys.exit(main())
