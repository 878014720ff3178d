#!/usr/bin/env python3
"""The figures the window and owner goals name, each beside its goal, from one run's results:
    bench/summary.py RESULTS_DIR
RESULTS_DIR holds what ./dev bench kept of the run: window_bench.json (Google Benchmark's
JSON output), cli_bench.txt and real_window_bench.txt (their printed lines). A figure whose
benchmark did not run, or failed, shows as "not measured"."""

import json
import re
import sys
from pathlib import Path


def fields(line):
    """The key=value words of a printed line."""
    return dict(word.split("=", 1) for word in line.split() if "=" in word)


def lines_with(path, **wanted):
    """The fields of each line of a results file whose fields hold every wanted value."""
    if not path.exists():
        return []
    found = []
    for line in path.read_text().splitlines():
        words = fields(line)
        if all(words.get(key) == value for key, value in wanted.items()):
            found.append(words)
    return found


def figure(path, name, **wanted):
    """One figure of the first line that holds it, as a number; None when none does."""
    for words in lines_with(path, **wanted):
        if name in words:
            try:
                return float(words[name])
            except ValueError:
                return None
    return None


def view_switches(path, **wanted):
    """The real window's view switches: {view: ms} from its `view_switch_ms:` line."""
    if not path.exists():
        return {}
    for line in path.read_text().splitlines():
        words = fields(line.split("view_switch_ms:")[0])
        if "view_switch_ms:" in line and all(words.get(k) == v for k, v in wanted.items()):
            return {k: float(v) for k, v in fields(line.split("view_switch_ms:")[1]).items()}
    return {}


def benchmarks(path):
    """Google Benchmark's runs by name."""
    if not path.exists():
        return {}
    runs = json.loads(path.read_text()).get("benchmarks", [])
    # A fixed iteration count is part of the name ("…/iterations:3").
    return {re.sub(r"/iterations:\d+$", "", run["name"]): run for run in runs if not run.get("error_occurred")}


def in_ms(run, key):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run.get("time_unit", "ns")]
    return run[key] * scale


class Table:
    def __init__(self):
        self.rows = []

    def heading(self, text):
        self.rows.append((text, None, None, None))

    def row(self, what, value, unit, goal=None, digits=0):
        """`goal` is the most the figure may be; None for a figure shown for itself."""
        if value is None:
            self.rows.append(("  " + what, "not measured", "", ""))
            return
        shown = f"{value:,.{digits}f} {unit}".strip()
        if goal is None:
            self.rows.append(("  " + what, shown, "", ""))
            return
        verdict = "met" if value <= goal else "OVER"
        self.rows.append(("  " + what, shown, f"≤ {goal:,.{digits}f} {unit}".strip(), verdict))

    def print(self):
        width = max(len(row[0]) for row in self.rows)
        for what, shown, goal, verdict in self.rows:
            if shown is None:
                print(what)
            else:
                print(f"{what:<{width}}  {shown:>14}  {goal:>12}  {verdict}".rstrip())


def main():
    results = Path(sys.argv[1])
    window = benchmarks(results / "window_bench.json")
    real = results / "real_window_bench.txt"
    cli = results / "cli_bench.txt"

    def headless(name, key="real_time"):
        run = window.get(name)
        return None if run is None else in_ms(run, key)

    def counter(name, key):
        run = window.get(name)
        return None if run is None or key not in run else float(run[key])

    held = figure(real, "tasks_drawn", tasks="10000", plan="held")
    plain = figure(real, "tasks_drawn", tasks="100000", plan="plain")
    table = Table()
    table.heading(f"Plain 100,000 tasks ({plain:,.0f} drawn)" if plain else "Plain 100,000 tasks")
    table.row("start to plan drawn, real window", figure(real, "start_to_plan_drawn_ms", tasks="100000"), "ms", 2000)
    table.row("start to plan drawn, headless", headless("BM_StartToPlanDrawn/plain100k"), "ms", 2000)
    views = sorted(name for name in window if name.startswith("BM_ViewFirstFrame/plain100k/"))
    for name in views:
        table.row(f"first frame of {name.split('/', 2)[2]}, headless", headless(name), "ms", 100, 1)
    if not views:
        table.row("each view's first frame, headless", None, "ms", 100)
    for view, ms in view_switches(real, tasks="100000").items():
        table.row(f"{view} by its key until drawn, real window", ms, "ms")
    table.row("outside task add visible after it returns, real window",
              figure(real, "add_visible_after_return_ms", tasks="100000"), "ms", 1000)
    table.row("  the same, the slowest of the adds", figure(real, "add_visible_after_return_worst_ms", tasks="100000"),
              "ms", 1000)
    table.row("  the same, from the add's start", figure(real, "add_visible_after_start_ms", tasks="100000"), "ms")
    table.row("window RSS after every view and ten outside changes, headless",
              counter("BM_MemoryAfterSession/plain100k", "rss_mb"), "MB", 400)
    table.row("window RSS after the keys' views and ten outside adds, real window",
              figure(real, "window_rss_after_adds_mb", tasks="100000"), "MB", 400)
    table.row("  its peak, real window", figure(real, "window_hwm_mb", tasks="100000"), "MB")
    table.row("owner RSS after the session (peak)", figure(real, "owner_hwm_mb", tasks="100000"), "MB")

    table.heading("A task of 100,000 checklist items")
    for shown, where in (("details", "in the details pane"), ("editor", "in the editor on its checklist")):
        table.row(f"a frame with it {where}, headless", headless(f"BM_LongChecklistFrame/{shown}"), "ms", 16, 2)

    table.heading("A task of a 20 MB title and description, beside a short one")
    for shown, where in (("inbox", "listed in the Inbox"), ("details", "in the details pane"),
                         ("editor", "in the editor")):
        table.row(f"a frame with it {where}, headless", headless(f"BM_LongTitleFrame/{shown}/20mb"), "ms", 16, 2)
        table.row("  the same with a short title", headless(f"BM_LongTitleFrame/{shown}/short"), "ms", None, 2)

    table.heading(f"10,000 tasks ({held:,.0f} held)" if held else "10,000 tasks")
    table.row("start to plan drawn, real window", figure(real, "start_to_plan_drawn_ms", tasks="10000"), "ms")
    table.row("outside task add visible after it returns, real window",
              figure(real, "add_visible_after_return_ms", tasks="10000"), "ms", 150)
    table.row("  the same, the slowest of the adds", figure(real, "add_visible_after_return_worst_ms", tasks="10000"),
              "ms", 150)
    table.row("  the same, from the add's start", figure(real, "add_visible_after_start_ms", tasks="10000"), "ms")
    for view in ("Today", "Inbox"):
        table.row(f"frame after an outside change ({view}), CPU, headless",
                  headless(f"BM_FrameAfterOutsideChange/held10k/{view}", "cpu_time"), "ms", 16, 1)
    table.row("window CPU per outside add (read and frames), real window",
              figure(real, "window_cpu_per_add_ms", tasks="10000"), "ms", None, 1)

    table.heading("The owner")
    table.row("serialise at 10,000 tasks", figure(cli, "serialise_ms", tasks="10000"), "ms", 15, 1)
    add = figure(cli, "ratio_to_durable_floor", tasks="10000")
    table.row("task add ÷ durable floor at 10,000 tasks", add, "", 1.3, 2)
    burst = figure(cli, "ratio", tasks="1000", adds="200")
    table.row("200 concurrent ÷ 200 sequential adds at 1,000 tasks", burst, "", 0.4, 2)

    print("Summary: the figures of the window and owner goals, from this run")
    table.print()


if __name__ == "__main__":
    main()
