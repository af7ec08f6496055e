#!/usr/bin/python3
"""The controls beyond SOLVE as assistive technology drives and reads them,
through the AT-SPI bus: how much of the plates the plot shows, solving
while the sliders move, keeping a result to compare, and how blgrowth
computes.

    read_teaching_controls.py span-meeting  the span menu at "To where the
                                        layers meet": the plot says it
                                        reaches 25 m, the meeting point at
                                        21.502 m in view
    read_teaching_controls.py span-first    back at the first 5 m: the
                                        meeting point said to be beyond
    read_teaching_controls.py live      the option on, the gap slider set to
                                        40 cm: the readout follows at once;
                                        Keep keeps that result
    read_teaching_controls.py formulas  the dialog F1 opened: its text in
                                        words, with the case's numbers

The numbers were worked out by hand for Air, 1.00 m/s: at a 50 cm gap the
layers meet at 21.502 m (the next 5 m tick past 1.1 times that is 25 m); at
a 40 cm gap at 18.422 m. Exit status 0 when all is as expected.
"""
import sys
import time

import pyatspi

APP_NAME = "blgrowth"


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP_NAME:
            return app
    return None


def walk(node):
    if node is None:
        return
    yield node
    for child in node:
        yield from walk(child)


def find(predicate, timeout=10.0):
    """The first node of the application that satisfies `predicate`, waiting
    for it to appear."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        app = application()
        if app is not None:
            for node in walk(app):
                try:
                    if predicate(node):
                        return node
                except Exception:  # a node gone while it was read
                    pass
        time.sleep(0.2)
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "Toggle", "toggle", "click"):
            action.doAction(i)
            return True
    return action.nActions > 0 and action.doAction(0)


def plot_says(part, timeout=5.0):
    return find(lambda n: n.name.startswith("Boundary-layer growth plot")
                and part in (n.description or ""), timeout)


def span_meeting():
    problems = []
    menu = find(lambda n: n.getRoleName() == "combo box" and n.name == "To where the layers meet")
    if menu is None:
        problems.append("no combo box showing 'To where the layers meet'")
    for part in ("The plot shows the plates to 25 m, past where the layers meet.",
                 "fully developed at 21.502 m."):
        if plot_says(part) is None:
            plot = plot_says("")
            problems.append(f"the plot's description does not say {part!r}: "
                            f"{plot.description if plot else None!r}")
    return problems


def span_first():
    if plot_says("fully developed at 21.502 m, beyond the plotted 5 m.") is None:
        return ["back at the first 5 m, the plot does not say the meeting point is beyond it"]
    return []


def live():
    problems = []
    option = find(lambda n: n.getRoleName() == "check box"
                  and n.name == "Solve while moving the sliders")
    if option is None:
        return ["no check box named 'Solve while moving the sliders'"]
    press(option)
    if find(lambda n: n is option and n.getState().contains(pyatspi.STATE_CHECKED), 5) is None:
        problems.append("the option is not checked after its action")
    gap = find(lambda n: n.name == "Distance between plates, centimetres")
    gap.queryValue().currentValue = 40
    if find(lambda n: n.name == "Entry length 18.422 metres", 5) is None:
        problems.append("the readout does not follow the gap slider to 18.422 m")
    keep = find(lambda n: n.getRoleName() == "push button" and n.name == "Keep")
    press(keep)
    expected = "Kept 1 of 4 results to compare: Air, 40 cm, 1.00 m/s."
    if find(lambda n: n.name == "Kept results" and n.description == expected, 5) is None:
        problems.append(f"the kept results do not say {expected!r}")
    return problems


def formulas():
    text = find(lambda n: n.name == "How blgrowth computes"
                and "the entry length is" in (n.description or ""))
    if text is None:
        return ["no text 'How blgrowth computes' in words"]
    problems = []
    print(text.description)
    for part in ("nu equals 1.575 times 10 to the power minus 5 square metres per second",
                 "H equals 0.40 metres", "the entry length is 18.422 metres",
                 "x transition equals", "3.15 metres", "47.25 metres"):
        if part not in text.description:
            problems.append(f"the formulas in words lack {part!r}")
    return problems


def main():
    problems = {"span-meeting": span_meeting, "span-first": span_first, "live": live,
                "formulas": formulas}[sys.argv[1]]()
    for problem in problems:
        print("SCREEN READER PROBLEM:", problem)
    if not problems:
        print(f"{sys.argv[1]}: as a screen reader reads it")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
