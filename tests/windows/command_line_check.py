#!/usr/bin/python3
"""The Windows edition's command line, run under Wine, against the Linux
program: the same bytes on standard output and standard error and the same
exit status, for the whole table, the samples of the pow-heavy inputs, the
summaries, the lists and the usage messages.

    command_line_check.py WINDOWS_FOLDER LINUX_BLGROWTH

WINEPREFIX names the prefix to use (wine_prefix.sh makes it).
"""
import subprocess
import sys

from winetest import Checks, Program

# The inputs whose turbulent samples raise Rex to 0.2 most often: where a
# pow that is not the same function everywhere would show first.
POW_HEAVY = ["Freon 114", "Gasoline", "Air", "Water"]

# name, arguments: each must give what Linux gives, byte for byte.
CASES = [
    ("list of fluids", ["--list-fluids"]),
    ("help", ["--help"]),
    ("version", ["--version"]),
    ("text summary", ["--fluid", "Water", "--gap", "20", "--velocity", "0.35"]),
    ("JSON summary", ["--fluid", "Air", "--gap", "50", "--velocity", "1", "--json"]),
    ("a name with a subscript", ["--fluid", "CO₂", "--gap", "13", "--velocity", "0.77"]),
    ("rounding up in the readout", ["--fluid", "Engine Oil 5w30", "--gap", "1", "--velocity", "1"]),
    ("gap 0", ["--fluid", "Kerosene", "--gap", "0", "--velocity", "0.01", "--json"]),
    ("one fluid's table", ["--table", "--fluid", "Gasoline"]),
    # Usage errors: exit 2, one line on standard error, nothing written.
    ("no inputs", ["--json"]),
    ("unknown fluid", ["--fluid", "Aire", "--gap", "1", "--velocity", "1"]),
    ("gap out of range", ["--fluid", "Air", "--gap", "51", "--velocity", "1"]),
    ("too many decimals", ["--fluid", "Air", "--gap", "5", "--velocity", "0.001"]),
    ("velocity 0", ["--fluid", "Air", "--gap", "5", "--velocity", "0"]),
    ("a value forgotten", ["--fluid", "Air", "--gap", "5", "--velocity", "1", "--csv", "--json"]),
    ("unknown option", ["--fluid", "Air", "--gap", "5", "--velocity", "1", "--platform", "x"]),
    ("a control character", ["--fluid", "Air\tx", "--gap", "5", "--velocity", "1"]),
    ("two outputs to standard output",
     ["--fluid", "Air", "--gap", "5", "--velocity", "1", "--json", "--csv", "-"]),
    ("scale without a figure", ["--fluid", "Air", "--gap", "5", "--velocity", "1", "--scale", "2"]),
]


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    windows = Program(argv[1])
    linux = argv[2]
    checks = Checks()

    def compare(name, windows_args, linux_args=None):
        code, out, err = windows.run(*windows_args)
        done = subprocess.run([linux, *(linux_args or windows_args)], capture_output=True)
        checks.equal(code, done.returncode, f"{name}: exit status")
        checks.equal(out, done.stdout, f"{name}: standard output")
        checks.equal(err, done.stderr, f"{name}: standard error")

    # All 81,600 inputs, written to standard output by name.
    compare("the whole table", ["--table", "--output", "-"], ["--table"])
    for fluid in POW_HEAVY:
        compare(f"every sample of {fluid}, 50 cm, 1.00 m/s",
                ["--fluid", fluid, "--gap", "50", "--velocity", "1", "--csv", "-"])
    for name, args in CASES:
        compare(name, args)
    return checks.finish("Windows command line")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
