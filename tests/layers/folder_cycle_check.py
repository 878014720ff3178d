#!/usr/bin/env python3
"""Fails when the folders of the tree include each other in a cycle.

The nodes are the top folders, the folders directly under src/ and codecs/ and those directly
under src/workspace (the desktop program's); a file stands for the deepest node holding it, and an include of another node's header is an edge. The layers are
folders, so a cycle here means a layer's files are split across folders that depend both ways.
Test files (`*_test.cpp`, `testing/` folders) are left out: they sit beside the code they test and
are built into the test programs, above every layer.

  folder_cycle_check.py [--root DIR] [--extra-include FILE:HEADER]...

--extra-include pretends that FILE includes HEADER (to show that a cycle is caught).
"""

import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
from include_check import is_test_file, read_tree, resolve

SPLIT_TOPS = ("src", "codecs")
# The desktop program's sub-layers and views are its folders, so they are nodes too.
SPLIT_FOLDERS = ("src/workspace",)


def node_of(path):
    parts = path.split("/")
    for folder in SPLIT_FOLDERS:
        depth = folder.count("/") + 1
        if path.startswith(folder + "/") and len(parts) > depth + 1:
            return "/".join(parts[: depth + 1])
    if parts[0] in SPLIT_TOPS and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def folder_graph(root, includes):
    """Maps each node to the nodes it includes, each edge with one include that makes it."""
    graph = {}
    for path, number, header in includes:
        if is_test_file(path):
            continue
        target = resolve(root, header)
        if target is None:
            continue  # beside the file, or no file at all: the include check reports the latter
        source, destination = node_of(path), node_of(target)
        graph.setdefault(source, {})
        if source != destination:
            graph[source].setdefault(destination, f'{path}:{number}: "{header}"')
    return graph


def find_cycle(graph):
    """One cycle as a list of nodes (first repeated at the end), or None."""
    state = {}  # node -> "open" while on the path, "done" after
    path = []

    def visit(node):
        state[node] = "open"
        path.append(node)
        for next_node in sorted(graph.get(node, {})):
            if state.get(next_node) == "open":
                return path[path.index(next_node):] + [next_node]
            if next_node not in state:
                found = visit(next_node)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    root, includes = read_tree()
    graph = folder_graph(root, includes)
    cycle = find_cycle(graph)
    if cycle:
        print("folder cycle: " + " -> ".join(cycle))
        for source, destination in zip(cycle, cycle[1:]):
            print(f"  {source} -> {destination}: {graph[source][destination]}")
        print("folder cycle check: the folders include each other", file=sys.stderr)
        return 1
    edges = sum(len(targets) for targets in graph.values())
    print(f"folder cycle check: {len(graph)} folders, {edges} edges, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
