#!/usr/bin/env python3
"""The screen set: screenshots of the desktop program for people to look at.

    tests/screens/screen_set.py --build BUILD_DIR --out OUT_DIR [--check] [--only NAME ...]

Builds the fixture profile (BUILD_DIR/screen_fixture) in a temporary data folder, starts one
Xvfb, and runs `ferrowin --screenshot OUT_DIR/NAME.png` for every shot of shots.tsv, with the
date pinned by faketime; a shot with a script runs `ferrowin_probe --script` instead, which
replays the script's input first. With --check it also checks each PNG's header and the shot's pixel
probes, and exits 1 when any fails. Needs Xvfb and faketime (./dev installs them).
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(os.path.dirname(HERE), "probe", "scripts")
FIXTURE_DATE = "2025-03-14"
FIXTURE_TIME = FIXTURE_DATE + " 10:00:00"
SIZES = {"1366": (1366, 768), "800": (800, 600), "510": (510, 500)}


class Shot:
    def __init__(self, name, width, environment, probes, script=""):
        self.name = name
        self.script = os.path.join(SCRIPTS, script) if script.strip() else None
        self.size = SIZES[width]
        self.compact = width == "510"
        self.environment = dict(word.split("=", 1) for word in environment.split())
        self.probes = []
        for word in probes.split():
            place, colour = word.split("=")
            x, y = (int(v) for v in place.split(","))
            self.probes.append((x, y, int(colour.lstrip("#"), 16)))


def read_shots(path):
    shots = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            columns = line.split("\t")
            columns += [""] * (5 - len(columns))
            shots.append(Shot(*columns[:5]))
    return shots


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        server.kill()
        sys.exit("screen_set: Xvfb did not start")
    display = ":" + number.decode().strip()
    # No hover: the pointer waits in the corner of the screen, outside every window.
    subprocess.run(["xdotool", "mousemove", "1919", "1079"], env=dict(os.environ, DISPLAY=display),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return server, display


def png_header(path):
    """The IHDR fields (width, height, bit depth, colour type, interlace) of a PNG file."""
    with open(path, "rb") as png:
        data = png.read(29)
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR" or len(data) < 29:
        raise ValueError("not a PNG file")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", data[16:29])
    return (width, height, depth, colour, interlace)


def png_pixels(probe, path, points):
    """{(x, y): (rgb, alpha)} of the PNG file at the points, read by the build's pixel_probe."""
    run = subprocess.run([probe, path] + ["%d,%d" % point for point in points],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        raise ValueError(run.stderr.strip())
    pixels = {}
    for line in run.stdout.splitlines():
        place, value = line.split()
        x, y = (int(v) for v in place.split(","))
        pixels[(x, y)] = (int(value[:6], 16), int(value[6:], 16))
    return pixels


def check(probe, shot, path):
    problems = []
    try:
        header = png_header(path)
    except (OSError, ValueError) as failure:
        return ["cannot read %s: %s" % (path, failure)]
    expected = (shot.size[0], shot.size[1], 8, 6, 0)
    if header != expected:
        problems.append("header %s, expected %s" % (header, expected))
        return problems
    if not shot.probes:
        return problems
    try:
        pixels = png_pixels(probe, path, [(x, y) for x, y, _ in shot.probes])
    except ValueError as failure:
        return ["cannot read %s: %s" % (path, failure)]
    for x, y, colour in shot.probes:
        found, a = pixels[(x, y)]
        if found != colour or a != 255:
            problems.append("pixel %d,%d is #%06x alpha %d, expected #%06x" % (x, y, found, a, colour))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="the build directory (ferrowin, screen_fixture)")
    parser.add_argument("--out", required=True, help="where NAME.png files go")
    parser.add_argument("--check", action="store_true", help="check headers and pixel probes")
    parser.add_argument("--only", nargs="*", help="names of the shots to take (default: all)")
    args = parser.parse_args()

    shots = read_shots(os.path.join(HERE, "shots.tsv"))
    if args.only:
        shots = [shot for shot in shots if shot.name in args.only]
    ferrowin = os.path.join(args.build, "ferrowin")
    os.makedirs(args.out, exist_ok=True)
    data = tempfile.mkdtemp(prefix="screen-set-")
    server = None
    failures = 0
    try:
        subprocess.run([os.path.join(args.build, "screen_fixture"), FIXTURE_DATE, os.path.join(data, "Ferrowin")],
                       check=True)
        server, display = start_xvfb()
        for shot in shots:
            env = {k: v for k, v in os.environ.items() if not k.startswith("FERROWIN_")}
            env.update(DISPLAY=display, LOCALAPPDATA=data, LANG="en_GB.UTF-8", FAKETIME_DONT_FAKE_MONOTONIC="1")
            env.pop("LC_ALL", None)
            env.pop("LC_MESSAGES", None)
            env.update(shot.environment)
            if shot.compact:
                env["FERROWIN_COMPACT"] = ""
            path = os.path.join(args.out, shot.name + ".png")
            started = time.monotonic()
            command = [ferrowin, "--screenshot", path]
            if shot.script:
                command = [os.path.join(args.build, "ferrowin_probe"), "--screenshot", path,
                           "--size", "%dx%d" % shot.size, "--script", shot.script]
            run = subprocess.run(["faketime", FIXTURE_TIME] + command, env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            took = time.monotonic() - started
            problems = [] if run.returncode == 0 else ["exit %d: %s" % (run.returncode, run.stderr.strip())]
            if not problems and args.check:
                problems = check(os.path.join(args.build, "pixel_probe"), shot, path)
            print("%-28s %5.1f s  %s" % (shot.name, took, "ok" if not problems else "; ".join(problems)))
            failures += bool(problems)
    finally:
        if server is not None:
            server.terminate()
            server.wait()
        shutil.rmtree(data, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
