#!/usr/bin/env python3
"""The layers of the source tree, from its includes.

Every quoted include names its file from the source root ("model/growth.h"),
so the folder of a file and the folders it includes from give the tree's
dependencies. This lists them, folder -> folder with the number of includes,
and fails when an include does not name a file from the source root, or
when a layer includes from a layer above it or from outside the layers
(tests, benchmarks and tools may include any layer; no layer includes them).
It fails too when a file of a layer (or of the tests' helpers) defines
anything outside its folder's namespace: results/figure/ in results::figure
(or a namespace within it), export/ in exports (export is a keyword), and
so on. Anonymous namespaces, and others holding forward declarations only,
are free.

    scripts/check_layers.py [source dir]
"""
import re
import subprocess
import sys
from collections import Counter
from pathlib import Path

# From the bottom up; a layer may include from its own folder and from those
# below it. The parts of results/ are folders of their own: text/ is the
# base of figure/ and formats/, which know nothing of each other.
LAYERS = [
    ["platform"],
    ["model"],
    ["results/text"],
    ["results/figure", "results/formats"],
    ["results/window"],
    ["display"],
    ["export"],
    ["cli"],
    ["app"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# The folders whose files keep to their folder's namespace, beyond the layers.
NAMESPACED = ["tests/support"]
# Where a folder's name cannot be its namespace's.
NAMESPACE_OF = {"export": "exports"}
# A top-level named namespace block, and a line that only declares.
NAMESPACE_BLOCK = re.compile(r"^namespace ([\w:]+) \{\n(.*?)^\} // namespace \1$", re.M | re.S)
DECLARATION_ONLY = re.compile(r"^\s*(?:(?:class|struct) \w+;|//.*)?\s*$")


def namespace_problems(path, text):
    """Named namespaces of `path` other than its folder's that define
    anything; nested namespaces are inside a block and not seen here."""
    parts = Path(path).parts
    folder = "/".join(parts[:2]) if "/".join(parts[:2]) in RANK or "/".join(
        parts[:2]) in NAMESPACED else parts[0]
    expected = NAMESPACE_OF.get(folder, folder.replace("/", "::"))
    problems = []
    for name, body in NAMESPACE_BLOCK.findall(text):
        if name == expected or name.startswith(expected + "::"):
            continue
        if all(DECLARATION_ONLY.match(line) for line in body.splitlines()):
            continue
        problems.append(f"{path}: namespace {name} in a file of {folder}/, "
                        f"whose namespace is {expected}")
    return problems


def folder_of(path):
    """The layer a file belongs to, or the top folder of one outside them."""
    parts = Path(path).parts
    for depth in (2, 1):
        folder = "/".join(parts[:depth])
        if len(parts) > depth and folder in RANK:
            return folder
    return parts[0]


def tracked_sources(root):
    """The C++ files of the tree: git's list, or outside a checkout every one
    but those in build folders."""
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "*.cpp", "*.h"],
                            capture_output=True, text=True)
    if listed.returncode == 0:
        return listed.stdout.split()
    return [str(path.relative_to(root)) for pattern in ("*.cpp", "*.h")
            for path in root.rglob(pattern)
            if not path.relative_to(root).parts[0].startswith(("build", "."))]


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    sources = [path for path in tracked_sources(root) if (root / path).is_file()]
    edges = Counter()
    problems = []
    for path in sources:
        text = (root / path).read_text(encoding="utf-8")
        source = folder_of(path)
        if source in RANK or any(path.startswith(f + "/") for f in NAMESPACED):
            problems += namespace_problems(path, text)
        for included in INCLUDE.findall(text):
            if not (root / included).is_file():
                problems.append(f"{path}: \"{included}\" is no file from the source root")
                continue
            target = folder_of(included)
            if target == source:
                continue
            edges[(source, target)] += 1
            if source in RANK and (target not in RANK or RANK[target] > RANK[source]):
                problems.append(f"{path}: {source} includes from {target}, "
                                f"which is not below it (\"{included}\")")

    for (source, target), count in sorted(edges.items(),
                                          key=lambda e: (RANK.get(e[0][0], len(LAYERS)), e[0])):
        print(f"{source} -> {target} ({count})")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
