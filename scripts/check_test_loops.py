#!/usr/bin/env python3
"""Holds the test loops to the labels, so that no loop can leave a test out.

    check_test_loops.py SOURCE_DIR BUILD_DIR

Checks that:
  1. every test is registered through cmake/testing.cmake (no add_test or
     gtest_discover_tests anywhere else), which records the targets each
     label's tests run in the umbrella target tests-<label>;
  2. a build preset that builds chosen targets for a test preset of the same
     name (the quick loop) builds the umbrella of every label that test
     preset runs;
  3. in BUILD_DIR, every test has a label, and every test of such a loop runs
     a program its label's umbrella builds, and none of them is left unbuilt
     (GoogleTest's placeholder <target>_NOT_BUILT).

Run in CTest as StaticCheck.TestLoops, and by scripts/test.sh --quick after
its build and before its tests. Exit status 1 with one line per fault.
"""
import json
import os
import re
import subprocess
import sys
from pathlib import Path

REGISTRAR = Path("cmake/testing.cmake")
# Folders of the tree that hold no CMake of ours.
SKIPPED = {".git", "node_modules"}
RAW_REGISTRATION = re.compile(r"^\s*(add_test|gtest_discover_tests)\s*\(", re.MULTILINE)
NOT_BUILT = re.compile(r"^(?P<target>.+)_NOT_BUILT\d*$")


def cmake_files(source: Path):
    for root, dirs, files in os.walk(source):
        dirs[:] = [d for d in dirs if d not in SKIPPED and not d.startswith("build")]
        for name in files:
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                yield Path(root, name)


def raw_registrations(source: Path):
    for path in cmake_files(source):
        relative = path.relative_to(source)
        if relative == REGISTRAR:
            continue
        text = path.read_text(encoding="utf-8")
        for match in RAW_REGISTRATION.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            yield (f"{relative}:{line}: {match.group(1)}() outside {REGISTRAR}: "
                   "register it with blgrowth_add_test or blgrowth_add_gtest")


def loop_labels(filter_regex: str):
    """The labels of a test preset's filter written as ^(a|b|c)$ or ^a$."""
    match = re.fullmatch(r"\^\(?([\w|]+)\)?\$", filter_regex)
    return match.group(1).split("|") if match else None


def loops(source: Path):
    """Each loop as (name, labels, targets its build preset builds)."""
    presets = json.loads((source / "CMakePresets.json").read_text(encoding="utf-8"))
    builds = {b["name"]: b for b in presets.get("buildPresets", [])}
    for test in presets.get("testPresets", []):
        build = builds.get(test["name"])
        regex = test.get("filter", {}).get("include", {}).get("label")
        if build is None or "targets" not in build or regex is None:
            continue
        yield test["name"], loop_labels(regex), build["targets"]


def preset_faults(source: Path):
    for name, labels, targets in loops(source):
        if labels is None:
            yield f'test preset "{name}": its label filter is not of the form ^(a|b)$'
            continue
        for label in labels:
            if f"tests-{label}" not in targets:
                yield (f'build preset "{name}" does not build tests-{label}, the umbrella of a '
                       f"label its test preset runs")


def registered(build: Path):
    """label -> {target: program file or ""}, from <build>/test-targets.txt."""
    by_label = {}
    for line in (build / "test-targets.txt").read_text(encoding="utf-8").splitlines():
        label, target, *program = line.split(" ", 2)
        by_label.setdefault(label, {})[target] = program[0] if program else ""
    return by_label


def ctest_tests(build: Path):
    listing = subprocess.run(["ctest", "--test-dir", str(build), "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    for test in json.loads(listing)["tests"]:
        labels = []
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels = prop["value"]
        yield test["name"], labels, test.get("command", [])


def build_faults(source: Path, build: Path):
    by_label = registered(build)
    loop_label_sets = [set(labels or []) for _, labels, _ in loops(source)]
    chosen = set().union(*loop_label_sets) if loop_label_sets else set()
    for name, labels, command in ctest_tests(build):
        unbuilt = NOT_BUILT.match(name)
        if unbuilt:
            target = unbuilt.group("target")
            for label in chosen:
                if target in by_label.get(label, {}):
                    yield f"{target} (label {label}) is not built: its tests were left out"
            continue
        if not labels:
            yield f"{name} has no label"
            continue
        if not command or not set(labels) & chosen:
            continue
        program = os.path.realpath(command[0])
        if not program.startswith(os.path.realpath(build) + os.sep):
            continue  # a script or a system program: its targets are in NEEDS
        programs = {os.path.realpath(p) for label in labels
                    for p in by_label.get(label, {}).values() if p}
        if program not in programs:
            yield f"{name} runs {command[0]}, which no umbrella of its labels {labels} builds"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, build = Path(sys.argv[1]), Path(sys.argv[2])
    faults = [*raw_registrations(source), *preset_faults(source), *build_faults(source, build)]
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("every test is registered by its labels, and every loop builds what it runs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
