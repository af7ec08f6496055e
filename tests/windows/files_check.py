#!/usr/bin/python3
"""Where the Windows edition's outputs go, under Wine: each case of a table
runs blgrowth.com in a scratch folder and checks the exit status, the
message, and what exists afterwards.

    files_check.py WINDOWS_FOLDER LINUX_BLGROWTH

WINEPREFIX names the prefix to use. The read-only folder is a read-only
mount in a private mount namespace (unshare, as root), with a Wine prefix
and server of its own, so that the machine's mounts are never touched;
where that is not allowed the case says so and is skipped.
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

from winetest import Checks, Program, environment

AIR = ["--fluid", "Air", "--gap", "50", "--velocity", "1"]
TABLE = ["--table", "--fluid", "Air"]
# The read-only case's exit status when its mount could not be made.
MOUNT_FAILED = 77


class Case:
    """Runs `args` in a folder holding `before` (name: bytes); afterwards
    the folder holds exactly the files of `before` and `after` (name: the
    bytes kept, or "table", "csv" or "png" for what blgrowth writes), and
    nothing else: no temporary, no file under another name."""

    def __init__(self, name, args, status, message=None, before=None, after=None):
        self.name = name
        self.args = args
        self.status = status
        self.message = message  # a part of standard error
        self.before = before or {}
        self.after = after or {}


CASES = [
    Case("a new file", [*TABLE, "--output", "new.csv"], 0, after={"new.csv": "table"}),
    Case("a file replaced", [*TABLE, "--output", "old.csv"], 0,
         before={"old.csv": b"old"}, after={"old.csv": "table"}),
    Case("a missing folder", [*TABLE, "--output", "no\\such\\folder.csv"], 1,
         "cannot write"),
    Case("a folder given as the file", [*TABLE, "--output", "sub"], 1, "cannot write sub",
         before={"sub/kept.txt": b"kept"}, after={"sub/kept.txt": b"kept"}),
    Case("several outputs, all or none", [*AIR, "--csv", "ok.csv", "--figure", "missing\\f.png"],
         1, "cannot write", before={"ok.csv": b"kept"}, after={"ok.csv": b"kept"}),
    Case("several outputs together", [*AIR, "--csv", "both.csv", "--figure", "both.png"], 0,
         after={"both.csv": "csv", "both.png": "png"}),
    Case("the null device", [*TABLE, "--output", "NUL"], 0),
    Case("the null device, any case", [*AIR, "--csv", "nul"], 0),
    Case("standard output by name", [*AIR, "--csv", "-"], 0),
    Case("the console device", [*TABLE, "--output", "CON"], 2, "CON"),
    Case("a device name with an extension", [*TABLE, "--output", "aux.csv"], 2,
         "device AUX"),
    Case("a serial port", [*AIR, "--csv", "COM1"], 2, "device COM1"),
    Case("a printer port in a folder", [*AIR, "--csv", "sub\\lpt1.txt"], 2, "device LPT1",
         before={"sub/kept.txt": b"kept"}),
    Case("a colon: another file's data stream", [*TABLE, "--output", "ab:c.csv"], 2, "':'"),
    Case("b.csv on drive A, which is not there", [*TABLE, "--output", "a:b.csv"], 1,
         "cannot write a:b.csv"),
    Case("a trailing dot", [*TABLE, "--output", "x.csv."], 2, "dot"),
    Case("a trailing space", [*TABLE, "--output", "x.csv "], 2, "space"),
    Case("a character Windows forbids", [*AIR, "--csv", "why?.csv"], 2, "'?'"),
    Case("a name beyond ASCII", [*AIR, "--csv", "Ωmega-CO₂.csv"], 0,
         after={"Ωmega-CO₂.csv": "csv"}),
    Case("one file under two spellings", [*AIR, "--csv", "Same.svg", "--figure", "SAME.svg"], 2,
         "are the same file"),
]


def expected_bytes(linux, kind):
    if kind == "table":
        return subprocess.run([linux, *TABLE], capture_output=True, check=True).stdout
    if kind == "csv":
        return subprocess.run([linux, *AIR, "--csv", "-"], capture_output=True, check=True).stdout
    return None


def files_in(folder):
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if not p.is_dir())


def run_case(program, linux, case, checks, scratch):
    folder = scratch / f"case{CASES.index(case)}"
    folder.mkdir()
    for name, data in case.before.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(data)
    code, out, err = program.run(*case.args, cwd=folder)
    what = f"{case.name} ({' '.join(case.args[-2:])})"
    checks.equal(code, case.status, f"{what}: exit status (stderr {err!r})")
    if case.message:
        checks.check(case.message.encode() in err, f"{what}: {case.message!r} in {err!r}")
    if case.status != 0:
        checks.check(err.count(b"\n") == 1 and err.startswith(b"blgrowth: "),
                     f"{what}: one line on standard error, got {err!r}")
    for name, kind in case.after.items():
        path = folder / name
        if not checks.check(path.is_file(), f"{what}: {name} exists"):
            continue
        data = path.read_bytes()
        if isinstance(kind, bytes):
            checks.equal(data, kind, f"{what}: {name} kept as it was")
        elif kind == "png":
            checks.check(data.startswith(b"\x89PNG"), f"{what}: {name} is a PNG")
        else:
            checks.equal(data, expected_bytes(linux, kind), f"{what}: {name} holds the {kind}")
    checks.equal(files_in(folder), sorted({*case.before, *case.after}),
                 f"{what}: the files afterwards")


def read_only_folder(program, checks, scratch):
    """A folder on a read-only file system: exit 1, nothing written."""
    if os.geteuid() != 0 or not shutil.which("unshare"):
        print("SKIP read-only folder: needs root for a private mount namespace", flush=True)
        return
    # A chroot or a container may refuse private mounts (its root is no
    # mount point): then the case cannot be made here.
    probe = subprocess.run(["unshare", "--mount", "--propagation", "private", "true"],
                           capture_output=True, text=True)
    if probe.returncode != 0:
        print(f"SKIP read-only folder: no private mount namespace here ({probe.stderr.strip()})",
              flush=True)
        return
    folder = scratch / "read-only"
    folder.mkdir()
    (folder / "kept.csv").write_bytes(b"kept")
    prefix = scratch / "prefix-read-only"
    shutil.copytree(environment()["WINEPREFIX"], prefix, symlinks=True)
    script = (f"{{ mount --bind {folder} {folder} && mount -o remount,bind,ro {folder}; }} "
              f"|| exit {MOUNT_FAILED}; "
              f"cd {folder} && wine {program.console} --table --fluid Air --output kept.csv")
    done = subprocess.run(["unshare", "--mount", "--propagation", "private", "sh", "-c", script],
                          env=environment({"WINEPREFIX": str(prefix)}), capture_output=True,
                          timeout=300)
    if done.returncode == MOUNT_FAILED:
        print(f"SKIP read-only folder: {done.stderr.decode(errors='replace').strip()}", flush=True)
        return
    checks.equal(done.returncode, 1, f"read-only folder: exit status (stderr {done.stderr!r})")
    checks.check(done.stderr.startswith(b"blgrowth: cannot write kept.csv"),
                 f"read-only folder: message, got {done.stderr!r}")
    checks.equal((folder / "kept.csv").read_bytes(), b"kept", "read-only folder: file kept")
    checks.equal(sorted(p.name for p in folder.iterdir()), ["kept.csv"],
                 "read-only folder: nothing else there")


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    program = Program(argv[1])
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="blgrowth-windows-files-") as scratch:
        scratch = pathlib.Path(scratch)
        for case in CASES:
            run_case(program, argv[2], case, checks, scratch)
        read_only_folder(program, checks, scratch)
    return checks.finish("Windows files")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
