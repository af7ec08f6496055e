#!/usr/bin/python3
"""Two blgrowth programs against each other on many command lines: the same
exit status, standard output and standard error, byte for byte, and the same
files written (names and bytes; a PDF's creation time aside).

    tests/cli_differential.py OLD_BLGROWTH NEW_BLGROWTH [--random N] [--seed S] [--jobs J]

Made to prove a new command-line parser against the program before it: build
the earlier commit's program in a worktree of its own (see README,
"Development") and hand both here. The command lines are systematic (every
option alone, in each spelling, with every kind of value and with none; every
pair of options; an option where another's value belongs; every value list
below in its place) and random (options, spellings, values and stray
arguments drawn from the same lists, many of them around a command that
would succeed). Each program runs in an empty folder of its own.
"""
import argparse
import collections
import concurrent.futures
import os
import pathlib
import random
import re
import subprocess
import sys
import tempfile

# The options, as --help lists them: name and whether it takes a value.
OPTIONS = [("fluid", True), ("gap", True), ("velocity", True), ("json", False), ("csv", True),
           ("figure", True), ("scale", True), ("table", False), ("output", True),
           ("list-fluids", False), ("help", False), ("version", False)]
VALUED = {name for name, valued in OPTIONS if valued}
FLAGS = [name for name, valued in OPTIONS if not valued]

FLUIDS = ["Air", "CO₂", "Diesel Fuel", "Engine Oil 5w30", "Ethylene Glycol", "Ethylene Glycol 30%",
          "Ethylene Glycol 50%", "Exxon 2389(Jet Engine Fuel)", "Freon 114", "Gasoline", "Kerosene",
          "Marlotherm S", "Transmission Oil (Type B)", "Transmission Oil (Type F)",
          "Transmission Oil (Type H)", "Water"]
BOM = "\ufeff"

# Names that are not blgrowth's: Qt's own, abbreviations, case, near misses,
# odd bytes, none at all.
UNKNOWN_NAMES = ["colour", "platform", "style", "x", "a-x", "", "-fluid", "fluids", "flu", "f",
                 "h", "v", "Fluid", "FLUID", "help2", "list", "list-fluid", "out", "o", "fig",
                 "json2", "csv-", "gap\x01", b"velocity\xff", "é", "-", "reverse", "qwindowgeometry",
                 "-json", "ta-ble", "=", "help-", "-help"]

FLUID_VALUES = FLUIDS + [
    "water", "WATER", "air ", " Air", "Air\n", "CO2", "co₂", "Co₂", BOM + "Air", BOM + BOM + "Air",
    "A" + BOM + "ir", "\u212aerosene", "\u017fasoline", "ﬀ", "Gas\u0130line", "FREON\U00010400114",
    "\U00010400", b"Wat\xffr", b"Ga\xe2\x82", b"\xc2\x85Water", "", "-", "Aire", "Kerosine",
    "Ethylene Glycol 40%", "Transmission Oil", "Engine Oil 5W30", "Diesel\tFuel", "\u00df",
    "\u1e9e", "ΣΑ", "Ｗater", b"\xef\xbf\xbe", b"\xed\xa0\x80", b"\xc0\xaf", b"\xf4\x90\x80\x80",
    "%1", "%2 %1", "\"", "\\", "Water\r",
]
GAP_VALUES = ["0", "1", "20", "49", "50", "51", "007", "000", "0050", "-1", "+1", "2.5", " 5", "5 ",
              "5\n", "", "abc", "99", "100", "999", "1000", "１", "٣", "0x1", "1e1", BOM + "1", "%1"]
VELOCITY_VALUES = ["1", "0.35", "0.01", "0.07", ".5", "5.", ".", "", "0", "0.00", "0.005", "1.01",
                   "1.00", "1.000000", "0.1000000", "999.123", "999.", "99.99", "000.50", "1e-1",
                   "0x1", "fast", "0.5 ", " 0.5", "0,5", "-0.5", "+0.5", "１", "1..", "..5", "1.2.3",
                   ".05", ".001", ".010", "0.5\n", "0.5\t", BOM + "1", "0.35" + BOM, "%1"]
# Relative names (or devices) only: each program writes in its own folder.
FILE_VALUES = ["a.csv", "f.png", "F.SVG", "x.pdf", "f.PDF", "f.svg", "-", "./-", "", "none/x.png",
               "none/x.csv", b"x\xff.png", b"x\xff\x01.csv", "--json", "-x.png", "-x.csv", "same.png",
               "./same.png", ".//same.png", "a.jpg", ".png", "a/.png", "f.png.txt", "f.csv",
               BOM + "a.png", BOM + "a.csv", "f\tb.png", "/dev/null", "/dev/stdout", ".", "a=b.csv",
               "t.csv", "-json", "--", "ä.png", "f.Png", "%1.png"]
SCALE_VALUES = ["1", "2", "3", "0", "02", "", "x", "-1", "2.0", " 2", BOM + "2"]
VALUES = {"fluid": FLUID_VALUES, "gap": GAP_VALUES, "velocity": VELOCITY_VALUES, "csv": FILE_VALUES,
          "figure": FILE_VALUES, "output": FILE_VALUES, "scale": SCALE_VALUES}
# What stands where no option does.
STRAYS = ["Air", "x", "", "-", "--", "---", "- ", "a\tb", b"\xff", BOM + "Air", "=", "=x", "1",
          "0.5", "f.png", "--json", "-json", "json", "help", "--help", "-h", "-?"]
# A value that names an option, forms the systematic part puts where a
# value belongs.
OPTION_LIKE = ["--json", "-json", "--fluid", "-gap=1", "--", "---", "--x", "-x", "-", "--=", "-="]

SOLVE = ["--fluid", "Air", "--gap", "1", "--velocity", "1"]


def encoded(argument):
    return argument if isinstance(argument, bytes) else argument.encode("utf-8")


def spelled(name, rng):
    """An option named as one may type it."""
    return rng.choice(["--", "--", "--", "-", "---"]) + name


def some_value(name, rng):
    pool = VALUES.get(name)
    if pool is None or rng.random() < 0.1:
        pool = rng.choice([FLUID_VALUES, GAP_VALUES, VELOCITY_VALUES, FILE_VALUES, STRAYS,
                           OPTION_LIKE])
    return rng.choice(pool)


def occurrence(rng):
    """One option as it may stand on a command line: one or two arguments."""
    name = rng.choice([n for n, _ in OPTIONS]) if rng.random() < 0.85 else rng.choice(UNKNOWN_NAMES)
    typed = spelled(name, rng) if isinstance(name, str) else b"--" + name
    valued = name in VALUED
    form = rng.random()
    if valued and form < 0.65:
        return [typed, some_value(name, rng)]
    if (valued and form < 0.9) or (not valued and form < 0.1):
        joined = some_value(name, rng)
        return [encoded(typed) + b"=" + encoded(joined)]
    return [typed]


def random_line(rng):
    """Options, values and strays; often around a command that succeeds.
    Never none: without arguments blgrowth opens its window."""
    line = []
    if rng.random() < 0.5:
        line += ["--fluid", rng.choice(FLUIDS), "--gap", rng.choice(["0", "1", "20", "50"]),
                 "--velocity", rng.choice(["1", "0.01", "0.35", ".5"])]
        extras = rng.choice([[], [], ["--json"], ["--csv", "a.csv"], ["--figure", "f.png"],
                             ["--figure", "f.svg"], ["--csv", "-"], ["--figure", "f.png", "--scale", "2"]])
        line += extras
    elif rng.random() < 0.3:
        line += ["--table", "--fluid", rng.choice(FLUIDS)]
        line += rng.choice([[], ["--output", "t.csv"], ["--output", "-"]])
    for _ in range(rng.choice([0, 1, 1, 1, 2, 2, 3, 4, 6])):
        if rng.random() < 0.12:
            piece = [rng.choice(STRAYS)]
        else:
            piece = occurrence(rng)
        at = rng.randint(0, len(line))
        line[at:at] = piece
    if rng.random() < 0.15 and line:
        # Drop one argument: a value shifts onto the next option.
        del line[rng.randrange(len(line))]
    if rng.random() < 0.05:
        line.insert(rng.randint(0, len(line)), "--")
    return line or random_line(rng)


def systematic_lines():
    lines = []
    names = [n for n, _ in OPTIONS]
    for name, valued in OPTIONS:
        for dashes in ["--", "-", "---"]:
            typed = dashes + name
            lines.append([typed])
            lines.append([typed + "="])
            lines.append([typed + "=x"])
            lines.append(SOLVE + [typed])
            for value in VALUES.get(name, ["x"]) + OPTION_LIKE:
                lines.append([typed, value])
                lines.append([encoded(typed) + b"=" + encoded(value)])
                if name in ("csv", "figure", "json", "scale"):
                    lines.append(SOLVE + [typed, value] + (["--figure", "f.png"] if name == "scale" else []))
                if name == "fluid":
                    lines.append(["--table", typed, value])
                if name == "output":  # one fluid's table: quicker than all sixteen
                    lines.append(["--table", "--fluid", "Water", typed, value])
    for value in FLUID_VALUES:
        lines.append(["--fluid", value, "--gap", "1", "--velocity", "1"])
    for value in GAP_VALUES:
        lines.append(["--fluid", "Water", "--gap", value, "--velocity", "0.35"])
    for value in VELOCITY_VALUES:
        lines.append(["--fluid", "Water", "--gap", "20", "--velocity", value])
    for value in FILE_VALUES:
        lines.append(SOLVE + ["--csv", value])
        lines.append(SOLVE + ["--figure", value])
        lines.append(SOLVE + ["--csv", value, "--figure", "same.png"])
        lines.append(["--table", "--fluid", "Water", "--output", value])
    for value in SCALE_VALUES:
        for figure in ["f.png", "f.svg", "-"]:
            lines.append(SOLVE + ["--figure", figure, "--scale", value])
    for a in names:
        for b in names:
            first = ["--" + a] + ([VALUES[a][0]] if a in VALUED else [])
            second = ["--" + b] + ([VALUES[b][0]] if b in VALUED else [])
            lines.append(first + second)
            lines.append(first + second + first)
            if a in VALUED:
                lines.append(["--" + a, "--" + b])  # an option where a value belongs
                lines.append(["--" + a, "-" + b])
    for name in UNKNOWN_NAMES:
        typed = (b"--" + name) if isinstance(name, bytes) else "--" + name
        lines.append([typed])
        lines.append(SOLVE + [typed])
        lines.append([typed, "--fluid"])
        lines.append(["--x", typed])
        if isinstance(name, str):
            lines.append(["-" + name + "=1"])
    for stray in STRAYS:
        lines.append([stray])
        lines.append(SOLVE + [stray])
        lines.append(SOLVE + ["--", stray])
        lines.append(["--help", stray])
        lines.append([stray, "--version"])
    for fluid in FLUIDS:
        lines.append(["--table", "--fluid", fluid])
        lines.append(["--fluid", fluid, "--gap", "50", "--velocity", "1", "--json"])
        lines.append(["--fluid", fluid, "--gap", "13", "--velocity", "0.77", "--csv", "-"])
    lines += [
        ["--"], ["-"], [""], ["--list-fluids"], ["--list-fluids", "--list-fluids"],
        ["--help", "--version"], ["--version", "--help"], ["--table"], ["--table", "--output", "t.csv"],
        ["--fluid=Air", "--gap=1", "--velocity=1"], ["-fluid=Air", "-gap=1", "-velocity=1"],
        SOLVE + ["--figure", "f.png", "--csv", "f.csv", "--json"],
        SOLVE + ["--figure", "f.pdf", "--csv", "-"], SOLVE + ["--figure", "f.svg", "--json"],
        SOLVE + ["--figure", "-", "--scale", "2"], ["--x", "--a-x"], ["-x", "--csv", "-y-x"],
        ["--json=1", "--table=2"], ["--json=1", "--bogus"], ["--colour", "--fluid"],
    ]
    return lines


def files_in(folder):
    """{name: bytes} of what a run left in its folder, a PDF's dates blanked."""
    found = {}
    for root, _, names in os.walk(os.fsencode(folder)):
        for name in names:
            path = os.path.join(root, name)
            data = pathlib.Path(os.fsdecode(path)).read_bytes()
            if name.lower().endswith(b".pdf") or data.startswith(b"%PDF"):
                data = re.sub(rb"\(D:[0-9Z+\-']+\)", b"(D:)", data)
            found[os.path.relpath(path, os.fsencode(folder))] = data
    return found


# Qt's hash tables are seeded at random in each process, and a PDF's fonts
# come out in their order: seeded alike, one program writes the same PDF
# twice but for its creation time.
ENVIRONMENT = {**os.environ, "LC_ALL": "C.UTF-8", "LANG": "C.UTF-8", "QT_HASH_SEED": "0"}


def run(program, arguments, scratch):
    with tempfile.TemporaryDirectory(dir=scratch) as folder:
        done = subprocess.run([program, *map(encoded, arguments)], cwd=folder, capture_output=True,
                              stdin=subprocess.DEVNULL, timeout=120, env=ENVIRONMENT)
        return done.returncode, done.stdout, done.stderr, files_in(folder)


def compare(old, new, arguments, scratch):
    a = run(old, arguments, scratch)
    b = run(new, arguments, scratch)
    what = [part for part, x, y in zip(["exit status", "standard output", "standard error",
                                        "files"], a, b) if x != y]
    return arguments, a, what


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--random", type=int, default=4000, help="random command lines (4000)")
    parser.add_argument("--seed", type=int, default=1, help="of the random ones (1)")
    parser.add_argument("--jobs", type=int, default=2, help="command lines at a time (2)")
    options = parser.parse_args(argv[1:])
    old, new = (os.path.abspath(program) for program in (options.old, options.new))
    rng = random.Random(options.seed)
    lines = systematic_lines()
    systematic = len(lines)
    lines += [random_line(rng) for _ in range(options.random)]

    statuses = collections.Counter()
    messages = set()
    files = 0
    differing = []
    with tempfile.TemporaryDirectory(prefix="blgrowth-differential-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        for arguments, (status, _, err, written), what in pool.map(
                lambda line: compare(old, new, line, scratch), lines):
            statuses[status] += 1
            messages.add(err)
            files += len(written)
            if what:
                differing.append((arguments, what))
                print(f"DIFFERS in {', '.join(what)}: {[encoded(a) for a in arguments]}", flush=True)
    print(f"{len(lines)} command lines ({systematic} systematic, {options.random} random, "
          f"seed {options.seed}): " + ", ".join(
              f"{n} exit {s}" if s >= 0 else f"{n} ended by signal {-s}"
              for s, n in sorted(statuses.items())))
    print(f"{len(messages)} different standard errors, {files} files written and compared")
    print(f"{len(differing)} differences")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
