#!/usr/bin/python3
"""Checks a screenshot of blgrowth after a SOLVE on a screen that may be
smaller than its window: the window's frame is on the screen, the whole
figure is shown (both plate bars whole, the plot's frame on both sides),
everything at one scale, and the heading's text no smaller than three
quarters of its size on a large screen. Optionally reads the window through
AT-SPI too, and checks that what assistive technology is told of the plate
bars' extents is where they are on the screen (in logical pixels: at a
device pixel ratio above 1, Qt's AT-SPI bridge, as GTK's, gives those), and
reads the readout's value back with OCR.

    small_screen_check.py SHOT.ppm --client X,Y,W,H --frame L,R,T,B
        [--area X,Y,W,H] [--ratio R] [--heading PX] [--scale-one]
        [--atspi] [--readout VALUE]

SHOT.ppm is the whole screen (ImageMagick's `import -window root -depth 8`),
in device pixels; --client is the window's client area and --frame its
frame's extents on each side (_NET_FRAME_EXTENTS), both in device pixels;
--area is the part of the screen free of task bars that the frame must lie
within (default: the whole screen); --ratio the device pixel ratio
(QT_SCALE_FACTOR, or Windows' scale). --heading is the
heading's text height in logical pixels where the window shows everything
at scale 1 (measured once on a 1920 x 1080 screen: the red 20 pt bold title
in Nimbus Roman, caps to descender); --scale-one asks that the screenshot
show that scale, every bar exactly its width in figure pixels, and the
heading exactly that height. --readout asks that the entry length's readout,
read by OCR (ImageMagick and Tesseract), say VALUE.

Every number the check finds, the scale among them, is printed.
"""
import argparse
import sys

GOLD = (255, 185, 15)  # DarkGoldenrod1, the plate bars
# The figure's plate bars in figure pixels at scale 1, and the plot area's
# side columns measured from the bars' left end (figurelayout.h: bars from
# x = 120, 770 wide, 30 high; plot area from column 125 to 900).
BAR_WIDTH = 770
BAR_HEIGHT = 30
AREA_LEFT_FROM_BAR = 5
AREA_RIGHT_FROM_BAR = 780
SMALLEST_SCALE = 0.75
# The readout's value, from the top bar's top-left corner (figurelayout.h:
# value at (570, 5), bar at (120, 35)): a box of 100 x 30 from 2 px above the
# value, wide enough for "21.502" and the whole of the unit's "m" at any scale.
READOUT_FROM_BAR = (450, -32)
READOUT_BOX = (100, 30)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1 :]


class Screen:
    def __init__(self, path):
        self.width, self.height, self.pixels = read_ppm(path)

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i : i + 3])

    def row(self, y):
        i = 3 * y * self.width
        return self.pixels[i : i + 3 * self.width]


def runs_in_row(row, colour):
    """The runs of exactly `colour` in one row, as (first, last) columns."""
    needle = bytes(colour)
    runs = []
    x = 0
    width = len(row) // 3
    while x < width:
        i = row.find(needle, 3 * x)
        if i < 0:
            break
        if i % 3:
            x = i // 3 + 1
            continue
        first = i // 3
        last = first
        while last + 1 < width and row[3 * (last + 1) : 3 * (last + 2)] == needle:
            last += 1
        runs.append((first, last))
        x = last + 1
    return runs


def plate_bars(screen, min_run):
    """The plate bars: bands of rows whose widest gold run is long, each as
    (left, top, right, bottom) in device pixels."""
    bars = []
    current = None
    for y in range(screen.height):
        runs = [r for r in runs_in_row(screen.row(y), GOLD) if r[1] - r[0] + 1 >= min_run]
        if runs:
            left = min(r[0] for r in runs)
            right = max(r[1] for r in runs)
            if current and current[3] == y - 1:
                current = [min(current[0], left), current[1], max(current[2], right), y]
            else:
                if current:
                    bars.append(tuple(current))
                current = [left, y, right, y]
    if current:
        bars.append(tuple(current))
    return bars


def is_dark(c):
    return max(c) < 110


def dark_share(screen, x, top, bottom):
    rows = range(top, bottom + 1)
    return sum(is_dark(screen.at(x, y)) for y in rows) / len(rows)


def frame_column(screen, around, reach, top, bottom):
    """The column nearest `around` (within `reach`) that is dark over at
    least 90 % of rows top..bottom: a side of the plot's frame."""
    for d in range(reach + 1):
        for x in (around - d, around + d):
            if 0 <= x < screen.width and dark_share(screen, x, top, bottom) >= 0.9:
                return x
    return None


def heading_rows(screen, client, band):
    """The first and last rows of red text in the client's top band."""
    x, y, w, _ = client
    rows = []
    for row_y in range(max(y, 0), min(y + band, screen.height)):
        row = screen.row(row_y)
        for col in range(max(x, 0), min(x + w, screen.width)):
            r, g, b = row[3 * col], row[3 * col + 1], row[3 * col + 2]
            if r > 200 and g < 80 and b < 80:
                rows.append(row_y)
                break
    return (rows[0], rows[-1]) if rows else None


def read_readout(shot, top_bar, scale_in_device_px):
    """The readout's text, read by OCR from the screenshot: the box beside
    the top bar, enlarged to three times its size at scale 1 (as the
    Windows window check reads it), without the unit's "m"."""
    import subprocess
    import tempfile

    k = scale_in_device_px
    x = top_bar[0] + round(READOUT_FROM_BAR[0] * k)
    y = top_bar[1] + round(READOUT_FROM_BAR[1] * k)
    w, h = (round(v * k) for v in READOUT_BOX)
    with tempfile.TemporaryDirectory() as work:
        crop = f"{work}/readout.png"
        subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                        "-resize", f"{300 / k:.2f}%", "-colorspace", "Gray", crop], check=True)
        text = subprocess.run(["tesseract", crop, "-", "--psm", "7"], check=True,
                              capture_output=True, text=True).stdout
    text = "".join(text.split())
    return text[:-1] if text.endswith("m") else text


def atspi_extents():
    """Name -> (x, y, w, h) on the screen of every named node of blgrowth's
    window, read through AT-SPI as a screen reader reads them."""
    import time

    import pyatspi

    deadline = time.time() + 20
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "blgrowth":
                extents = {}

                def walk(node):
                    for child in node:
                        if child is None:
                            continue
                        try:
                            e = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                            extents[child.name] = (e.x, e.y, e.width, e.height)
                        except NotImplementedError:
                            pass
                        walk(child)

                walk(app)
                return extents
        time.sleep(0.2)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("shot")
    parser.add_argument("--client", required=True)
    parser.add_argument("--frame", required=True)
    parser.add_argument("--ratio", type=float, default=1.0)
    parser.add_argument("--heading", type=float)
    parser.add_argument("--scale-one", action="store_true")
    parser.add_argument("--atspi", action="store_true")
    parser.add_argument("--area")
    parser.add_argument("--readout")
    args = parser.parse_args()

    screen = Screen(args.shot)
    client = tuple(int(v) for v in args.client.split(","))
    left, right, top, bottom = (int(v) for v in args.frame.split(","))
    ratio = args.ratio
    problems = []
    print(f"screen {screen.width}x{screen.height} device px, ratio {ratio:g}")
    print(f"client area {client[2]}x{client[3]} at {client[0]},{client[1]}, "
          f"frame {left},{right},{top},{bottom} (left, right, top, bottom)")

    frame = (client[0] - left, client[1] - top, client[0] + client[2] + right,
             client[1] + client[3] + bottom)
    area = (0, 0, screen.width, screen.height)
    if args.area:
        x, y, w, h = (int(v) for v in args.area.split(","))
        area = (x, y, x + w, y + h)
        print(f"free area {w}x{h} at {x},{y}")
    if frame[0] < area[0] or frame[1] < area[1] or frame[2] > area[2] or frame[3] > area[3]:
        problems.append(f"the window's frame {frame} (left, top, right, bottom) is not within "
                        f"the free area {area} of the {screen.width}x{screen.height} screen")

    # The plate bars, whole: two of them, of one width, their right ends
    # before the screen's edge and inside the window.
    bars = plate_bars(screen, min_run=int(0.25 * BAR_WIDTH * SMALLEST_SCALE * ratio))
    print("plate bars (left, top, right, bottom):", bars)
    if len(bars) != 2:
        problems.append(f"{len(bars)} plate bars on the screen, not 2")
        return report(problems)
    widths = [b[2] - b[0] + 1 for b in bars]
    scale = widths[0] / (BAR_WIDTH * ratio)
    print(f"scale measured from the top bar: {scale:.4f} ({widths[0]} px for {BAR_WIDTH})")
    if abs(widths[0] - widths[1]) > 1:
        problems.append(f"the bars are {widths[0]} and {widths[1]} px wide")
    if not SMALLEST_SCALE - 0.002 <= scale <= 1.0 + 1e-9:
        problems.append(f"scale {scale:.4f} is outside {SMALLEST_SCALE}..1")
    if args.scale_one and widths != [round(BAR_WIDTH * ratio)] * 2:
        problems.append(f"the bars are {widths} px wide: the window is not at scale 1")
    for b in bars:
        height = b[3] - b[1] + 1
        if abs(height - BAR_HEIGHT * scale * ratio) > 1.5:
            problems.append(f"bar {b} is {height} px high, not {BAR_HEIGHT * scale * ratio:.1f}: "
                            "not one scale")
        if b[2] >= screen.width - 1 or b[2] >= client[0] + client[2]:
            problems.append(f"bar {b} runs to the edge of the screen or the window")
        if b[0] <= client[0] or b[1] <= client[1] or b[3] >= client[1] + client[3]:
            problems.append(f"bar {b} is not inside the window")

    # The plot's frame on both sides, between the bars.
    top_bar, bottom_bar = bars
    span = (top_bar[3] + int(8 * scale * ratio), bottom_bar[1] - int(40 * scale * ratio))
    for name, offset in (("left", AREA_LEFT_FROM_BAR), ("right", AREA_RIGHT_FROM_BAR)):
        expected = top_bar[0] + round(offset * scale * ratio)
        column = frame_column(screen, expected, int(3 * ratio) + 1, *span)
        if column is None:
            problems.append(f"no {name} side of the plot's frame near column {expected}")
        else:
            print(f"plot frame, {name} side: column {column} (expected about {expected})")
            if column >= screen.width - 1:
                problems.append(f"the plot's {name} side is at the screen's edge")

    # The heading, in logical pixels, against its height at scale 1.
    rows = heading_rows(screen, client, int(48 * scale * ratio))
    if rows is None:
        problems.append("no red heading at the top of the window")
    else:
        height = (rows[1] - rows[0] + 1) / ratio
        print(f"heading text height: {height:g} logical px")
        if args.heading:
            share = height / args.heading
            print(f"heading text at {share:.3f} of its height at scale 1 ({args.heading:g} px)")
            if args.scale_one and abs(height - args.heading) > 1:
                problems.append(f"the heading is {height:g} px high at scale 1")
            if share < SMALLEST_SCALE:
                problems.append(f"the heading's text is {share:.3f} of its size")

    if args.readout:
        text = read_readout(args.shot, top_bar, scale * ratio)
        print(f"readout read by OCR: {text!r}")
        if text != args.readout:
            problems.append(f"the readout reads {text!r}, not {args.readout!r}")

    if args.atspi:
        extents = atspi_extents()
        if extents is None:
            problems.append("blgrowth is not on the accessibility bus")
        else:
            # AT-SPI gives extents in the toolkit's logical pixels: device
            # pixels at a ratio of 1; at another, Qt (as GTK) still gives
            # logical ones, which the screen shows `ratio` times as large.
            for name, bar in (("Top plate", top_bar),
                              ("Bottom plate, length down plate in metres", bottom_bar)):
                e = extents.get(name)
                shown = (bar[0], bar[1], bar[2] - bar[0] + 1, bar[3] - bar[1] + 1)
                logical = tuple(v / ratio for v in shown)
                print(f"AT-SPI extents of {name!r}: {e}, on the screen {shown} device px")
                if e is None or any(abs(a - b) > 1 for a, b in zip(e, logical)):
                    problems.append(f"AT-SPI puts {name!r} at {e}, the screen shows it at "
                                    f"{shown} device px")
            for name, (x, y, w, h) in extents.items():
                if w > 0 and h > 0 and (x < 0 or y < 0 or (x + w) * ratio > screen.width
                                        or (y + h) * ratio > screen.height):
                    problems.append(f"AT-SPI puts {name!r} at {(x, y, w, h)}, off the screen")
    return report(problems)


def report(problems):
    for p in problems:
        print("SMALL SCREEN PROBLEM:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
