#!/usr/bin/python3
"""What a screen reader hears as the plot's cursor moves: reads blgrowth's
plot from outside, through the AT-SPI bus, after keys have moved the cursor.

    read_plot_cursor.py EXPECTED_NAME

The plot (the one chart) must have the keyboard's focus and be named
EXPECTED_NAME: "Boundary-layer growth plot: " and the reading of the sample
under the cursor. A screen reader speaks the new name of the part that has
the focus. Exit status 0 when it is so.
"""
import sys
import time

import pyatspi

APP_NAME = "blgrowth"


def charts(node):
    if node is None:
        return
    if node.getRoleName() == "chart":
        yield node
    for child in node:
        yield from charts(child)


def main():
    expected = sys.argv[1]
    deadline = time.time() + 20
    seen = None
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != APP_NAME:
                continue
            for chart in charts(app):
                focused = chart.getState().contains(pyatspi.STATE_FOCUSED)
                seen = (chart.name, focused)
                if chart.name == expected and focused:
                    print(f"the focused plot reads: {chart.name}")
                    return 0
        time.sleep(0.2)
    print(f"SCREEN READER PROBLEM: the plot reads {seen!r}, not {expected!r} with the focus")
    return 1


if __name__ == "__main__":
    sys.exit(main())
