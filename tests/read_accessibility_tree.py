#!/usr/bin/python3
"""Reads blgrowth's window from outside, through the AT-SPI accessibility
bus, as a screen reader does, and checks what it would hear after a SOLVE.

    read_accessibility_tree.py RESULT_JSON TREE_FILE

RESULT_JSON is what `blgrowth --json` gives for the inputs set in the window
(the model's own numbers); the readout and the plot's description must carry
them, rounded as the window shows them. The tree goes to TREE_FILE. Exit
status 0 when everything a screen reader needs is there.
"""
import json
import sys
import time

import pyatspi

APP_NAME = "blgrowth"
WINDOW = "Boundary Layer Growth between two Parallel Plates"


def readout(metres):
    """A length as the window writes it: three decimals at most, one at least."""
    return repr(round(metres, 3))


def find_application(timeout=20.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP_NAME:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def value_of(node):
    try:
        return node.queryValue().currentValue
    except NotImplementedError:
        return None


def main():
    result = json.loads(open(sys.argv[1], encoding="utf-8").read())
    tree_file = sys.argv[2]
    app = find_application()
    if app is None:
        print("blgrowth is not on the accessibility bus")
        return 1

    lines = []
    nodes = []
    for node, depth in walk(app):
        role = node.getRoleName()
        value = value_of(node)
        line = "  " * depth + f"[{role}] {node.name!r}"
        if value is not None:
            line += f" value={value:g}"
        if node.description:
            line += f"\n" + "  " * (depth + 1) + f"description: {node.description}"
        lines.append(line)
        nodes.append((node, role))
    with open(tree_file, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    print("\n".join(lines))

    problems = []

    def named(name):
        return [node for node, _ in nodes if node.name == name]

    gap = named("Distance between plates, centimetres")
    velocity = named("Inlet fluid velocity, metres per second")
    if not gap or value_of(gap[0]) != result["gap_cm"]:
        problems.append(f"gap slider missing or not at {result['gap_cm']}")
    if not velocity or abs(value_of(velocity[0]) - result["velocity_m_s"]) > 1e-9:
        problems.append(f"velocity slider missing or not at {result['velocity_m_s']}")

    phrase = f"Entry length {readout(result['entry_length_m'])} metres"
    if not named(phrase):
        problems.append(f"no readout saying {phrase!r}")
    for fragment in ("Entry Length = ", readout(result["entry_length_m"]), "m"):
        if named(fragment):
            problems.append(f"the readout fragment {fragment!r} is in the tree")

    plots = named("Boundary-layer growth plot")
    if not plots:
        problems.append("no plot in the tree")
    else:
        description = plots[0].description
        expected = [
            result["fluid"],
            f"gap {result['gap_cm']} cm",
            f"inlet velocity {result['velocity_m_s']:.2f} m/s",
            f"transition begins at {readout(result['transition_m'])} m",
            f"fully turbulent from {readout(result['turbulent_m'])} m",
            f"fully developed at {readout(result['entry_length_m'])} m",
        ]
        for part in expected:
            if part not in description:
                problems.append(f"the plot's description lacks {part!r}")
        if plots[0].getRoleName() != "chart":
            problems.append(f"the plot is a {plots[0].getRoleName()}, not a chart")

    for node, role in nodes:
        if not node.name.strip():
            problems.append(f"a nameless {role}")

    for problem in problems:
        print("SCREEN READER PROBLEM:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
