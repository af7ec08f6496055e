#!/usr/bin/python3
"""Reads a slider of a running browser from outside, through the AT-SPI
accessibility bus, as a screen reader (Orca) does, and prints what it finds
as JSON: its value and its object attributes, among them "valuetext", the
value as the page words it (aria-valuetext), which a screen reader speaks.

    read_slider_value.py APPLICATION SLIDER_NAME

APPLICATION is the browser's name on the bus (Chromium, Firefox,
MiniBrowser). Waits up to 30 s for the slider to appear with its
attributes; prints {} when it never does.
"""
import json
import sys
import time

import pyatspi

TIMEOUT = 30  # s


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find_slider(application, name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != application:
            continue
        for node in walk(app):
            if node.getRoleName() == "slider" and node.name == name:
                return node
    return None


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    application, name = argv[1:]
    deadline = time.time() + TIMEOUT
    found = {}
    while time.time() < deadline:
        slider = find_slider(application, name)
        # Firefox answers the first question about an object's attributes
        # with none at all: ask again.
        attributes = dict(a.split(":", 1) for a in slider.getAttributes()) if slider else {}
        if attributes:
            found = {"value": slider.queryValue().currentValue, "attributes": attributes}
            break
        time.sleep(0.3)
    print(json.dumps(found))


if __name__ == "__main__":
    main(sys.argv)
