"""Running the Windows edition under Wine, for the tests in this folder.

Every test shares one Wine prefix (made once by wine_prefix.sh; making one
takes 10 to 30 s), passed in the environment as WINEPREFIX. Wine is quiet
(WINEDEBUG=-all), never offers to install Mono or Gecko, and decodes the
arguments it hands on as UTF-8.
"""
import os
import pathlib
import subprocess

WINE = "wine"


def environment(extra=None):
    env = dict(os.environ)
    env.update({
        "WINEDEBUG": "-all",
        "WINEDLLOVERRIDES": "mscoree,mshtml=",
        "LC_ALL": "C.UTF-8",
        "LANG": "C.UTF-8",
    })
    env.pop("DISPLAY", None)  # the command line opens no window
    if extra:
        env.update(extra)
    if "WINEPREFIX" not in env:
        raise SystemExit("WINEPREFIX is not set: run wine_prefix.sh first")
    return env


class Program:
    """blgrowth.com (the command line) in the unzipped Windows folder."""

    def __init__(self, folder):
        self.folder = pathlib.Path(folder).resolve()
        self.console = self.folder / "blgrowth.com"
        if not self.console.is_file():
            raise SystemExit(f"no {self.console}")

    def run(self, *args, cwd=None, env=None, timeout=120):
        """Exit status, standard output and standard error (bytes)."""
        done = subprocess.run([WINE, str(self.console), *args], cwd=cwd,
                              env=environment(env), capture_output=True, timeout=timeout)
        return done.returncode, done.stdout, done.stderr


class Checks:
    """Counts failures and says each one; the exit status tells CTest."""

    def __init__(self):
        self.failures = 0
        self.count = 0

    def check(self, condition, what):
        self.count += 1
        if not condition:
            self.failures += 1
            print(f"FAIL: {what}", flush=True)
        return condition

    def equal(self, actual, expected, what):
        if isinstance(actual, bytes) and isinstance(expected, bytes) and len(expected) > 300:
            same = actual == expected
            detail = "" if same else f" ({len(actual)} bytes against {len(expected)}{first_difference(actual, expected)})"
            return self.check(same, f"{what}{detail}")
        return self.check(actual == expected, f"{what}: got {actual!r}, expected {expected!r}")

    def finish(self, name):
        print(f"{name}: {self.count - self.failures} of {self.count} checks passed", flush=True)
        return 1 if self.failures else 0


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            line = a[:i].count(b"\n") + 1
            return f"; first difference at byte {i}, line {line}"
    return "; one is a prefix of the other"
