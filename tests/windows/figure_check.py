#!/usr/bin/python3
"""The figure the Windows edition writes under Wine, against the Linux
program's: the SVG byte for byte (the core writes it, with no font or
system in the way), and the PNG pixel for pixel where it can be, with the
pixels that differ counted and said.

    figure_check.py WINDOWS_FOLDER LINUX_BLGROWTH ARTIFACTS_DIR

The PNGs differ where text is drawn: the same fonts (the Windows edition
carries DejaVu Sans and Nimbus Roman), rasterised by Wine's FreeType under
Qt's Windows font engine rather than by Qt's own FreeType engine, with other
hinting and antialiasing. Lines, bars and fills are the same pixels, so the
differences must stay inside the texts' boxes: a few per cent of the figure
at most. A differing pixel map of each input stays in ARTIFACTS_DIR.
"""
import pathlib
import subprocess
import sys
import tempfile

from winetest import Checks, Program

INPUTS = [
    ("Air", "50", "1"),
    ("Engine Oil 5w30", "1", "1"),
    ("Freon 114", "50", "0.01"),
]
# At most this share of a figure's pixels may differ (text only).
MOST_DIFFERING = 0.03


def differing_pixels(a, b, diff):
    done = subprocess.run(["compare", "-metric", "AE", str(a), str(b), str(diff)],
                          capture_output=True, text=True)
    return int(float(done.stderr.split()[0]))


def size(png):
    out = subprocess.run(["identify", "-format", "%w %h", str(png)], capture_output=True,
                         text=True, check=True).stdout
    w, h = (int(n) for n in out.split())
    return w, h


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    windows = Program(argv[1])
    linux = argv[2]
    artifacts = pathlib.Path(argv[3])
    artifacts.mkdir(parents=True, exist_ok=True)
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="blgrowth-windows-figure-") as scratch:
        scratch = pathlib.Path(scratch)
        for fluid, gap, velocity in INPUTS:
            args = ["--fluid", fluid, "--gap", gap, "--velocity", velocity]
            name = f"{fluid}, {gap} cm, {velocity} m/s"
            stem = fluid.split()[0].lower()
            for kind in ("svg", "png"):
                code, _, err = windows.run(*args, "--figure", f"windows.{kind}", cwd=scratch)
                checks.equal(code, 0, f"{name}: Windows --figure .{kind} (stderr {err!r})")
                subprocess.run([linux, *args, "--figure", str(scratch / f"linux.{kind}")],
                               check=True, capture_output=True)
            checks.equal((scratch / "windows.svg").read_bytes(),
                         (scratch / "linux.svg").read_bytes(), f"{name}: the SVG")
            w, h = size(scratch / "linux.png")
            checks.equal(size(scratch / "windows.png"), (w, h), f"{name}: PNG size")
            diff = artifacts / f"windows-figure-diff-{stem}.png"
            differing = differing_pixels(scratch / "windows.png", scratch / "linux.png", diff)
            share = differing / (w * h)
            print(f"{name}: {differing} of {w * h} pixels differ ({share:.2%})", flush=True)
            checks.check(share <= MOST_DIFFERING,
                         f"{name}: {share:.2%} of the pixels differ, more than {MOST_DIFFERING:.0%}")
    return checks.finish("Windows figure")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
