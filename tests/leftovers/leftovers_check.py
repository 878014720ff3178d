#!/usr/bin/env python3
"""Fails when a test run left something behind: a live process that carries the run's tag
in its environment (every test does, and every process it starts inherits it) or names a
folder of the run on its command line, or a temporary folder of the run
(planner-test-TAG-*, in the temporary directory or /dev/shm).

CTest runs it after every other test of the run. What it finds is listed, then ended and
removed, so that the next run starts clean. Processes and folders of other build
directories carry other tags and are never looked at.
"""

import argparse
import os
import shutil
import signal
import sys
import tempfile
import time


def process_ids():
    for name in os.listdir("/proc"):
        if name.isdigit():
            yield int(name)


def read_proc(pid, part):
    try:
        with open(f"/proc/{pid}/{part}", "rb") as file:
            return file.read()
    except OSError:  # gone meanwhile, or not ours to read
        return None


def is_zombie(pid):
    stat = read_proc(pid, "stat")
    if stat is None:
        return True
    after_name = stat[stat.rfind(b")") + 2:]
    return after_name[:1] == b"Z"


def leftover_processes(tag):
    variable = f"PLANNER_TEST_RUN={tag}".encode()
    folder = f"/planner-test-{tag}-".encode()
    found = {}
    for pid in process_ids():
        if pid == os.getpid():
            continue
        environment = read_proc(pid, "environ") or b""
        command = read_proc(pid, "cmdline") or b""
        if variable in environment.split(b"\0") or folder in command:
            if not is_zombie(pid):
                found[pid] = command.replace(b"\0", b" ").decode(errors="replace").strip()
    return found


def temporary_parents():
    parents = {tempfile.gettempdir()}
    if os.path.isdir("/dev/shm"):
        parents.add("/dev/shm")
    return sorted(parents)


def leftover_folders(tag):
    prefix = f"planner-test-{tag}-"
    found = []
    for parent in temporary_parents():
        try:
            names = os.listdir(parent)
        except OSError:
            continue
        found += [os.path.join(parent, name) for name in names if name.startswith(prefix)]
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--run", required=True, help="the run's tag (PLANNER_TEST_RUN)")
    parser.add_argument("--grace", type=float, default=10.0,
                        help="seconds that processes being ended and folders being removed are given")
    args = parser.parse_args()

    # A test's last process may still be exiting when the check starts.
    deadline = time.monotonic() + args.grace
    while True:
        processes = leftover_processes(args.run)
        folders = leftover_folders(args.run)
        if (not processes and not folders) or time.monotonic() >= deadline:
            break
        time.sleep(0.1)

    if not processes and not folders:
        print(f"nothing left behind by run {args.run}")
        return 0
    for pid, command in sorted(processes.items()):
        print(f"process left running: {pid} {command}")
    for folder in folders:
        print(f"folder left behind: {folder}")
    for pid in processes:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    for folder in folders:
        shutil.rmtree(folder, ignore_errors=True)
    return 1


if __name__ == "__main__":
    sys.exit(main())
