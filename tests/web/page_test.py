#!/usr/bin/python3
"""The browser edition in headless Chromium, driven from the keyboard and
checked against the desktop program's own command line.

    page_test.py SITE_DIR BLGROWTH [SCREENSHOT.png]

SITE_DIR is the built site (web/build-page-module.sh), BLGROWTH the native
program, whose --csv and text summary say what the page must show and save.
The page is loaded twice, from a local server and from the file itself; in
each, the inputs are set with the keyboard only and SOLVE pressed with
Enter. Exits non-zero on any failure, after a summary line.
"""
import functools
import http.server
import json
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import xml.etree.ElementTree as ET
import zlib

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WINDOW = (1590, 1450)  # the desktop window's size
TIMEOUT = 30  # s, for loading and for a download

# Desktop values for a few cases, each checked against the native program
# as well: name, fluid, gap (cm), velocity slider (hundredths).
CASES = [
    ("air-widest", "Air", 50, 100),
    ("engine-oil-narrow", "Engine Oil 5w30", 1, 100),
    ("transmission-oil-after-it", "Transmission Oil (Type F)", 1, 100),
    ("freon-slowest", "Freon 114", 50, 1),
    ("water-gap-0", "Water", 0, 35),
]
# Saved as CSV and compared byte for byte with the native program: the
# inputs whose pow-heavy turbulent samples differ first, if anywhere.
CSV_CASES = {"air-widest", "freon-slowest", "engine-oil-narrow"}


class Failures:
    def __init__(self):
        self.count = 0
        self.checks = 0

    def check(self, condition, what):
        self.checks += 1
        if not condition:
            self.count += 1
            print(f"FAIL: {what}", flush=True)
        return condition

    def equal(self, actual, expected, what):
        return self.check(actual == expected, f"{what}: got {actual!r}, expected {expected!r}")


class Native:
    """What the desktop program says for an input."""

    def __init__(self, program):
        self.program = program

    def run(self, *args):
        return subprocess.run([self.program, *args], check=True, capture_output=True).stdout

    def fluids(self):
        lines = self.run("--list-fluids").decode().splitlines()
        return [line.split("\t")[0] for line in lines]

    def summary(self, fluid, gap, hundredths):
        text = self.run("--fluid", fluid, "--gap", str(gap), "--velocity",
                        velocity_text(hundredths)).decode()
        return dict(re.findall(r"^([^:]+): (.*)$", text, re.M))

    def figure_texts(self, fluid, gap, hundredths, scratch):
        """Every text of the desktop's figure saved as SVG, sorted."""
        path = pathlib.Path(scratch) / "desktop-figure.svg"
        self.run("--fluid", fluid, "--gap", str(gap), "--velocity", velocity_text(hundredths),
                 "--figure", str(path))
        return svg_texts(path.read_bytes())

    def csv(self, fluid, gap, hundredths):
        return self.run("--fluid", fluid, "--gap", str(gap), "--velocity",
                        velocity_text(hundredths), "--csv", "-")


def velocity_text(hundredths):
    return f"{hundredths // 100}.{hundredths % 100:02d}"


def svg_texts(data):
    root = ET.fromstring(data)
    return sorted("".join(t.itertext()) for t in root.iter("{http://www.w3.org/2000/svg}text"))


def serve(site):
    """A static server on 127.0.0.1 at a free port, in a thread."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass
    handler = functools.partial(Quiet, directory=str(site))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(profile, downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                f"--user-data-dir={profile}", f"--window-size={WINDOW[0]},{WINDOW[1]}"):
        options.add_argument(arg)
    # Every request the browser makes, to check where they go.
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": str(downloads)})
    return driver


def wait_until(driver, script, what):
    try:
        WebDriverWait(driver, TIMEOUT).until(lambda d: d.execute_script(script))
    except TimeoutException:
        raise AssertionError(f"timed out waiting for {what}")


def press(driver, *keys):
    ActionChains(driver).send_keys(*keys).perform()


def focused_id(driver):
    return driver.execute_script("return document.activeElement && document.activeElement.id")


def tab_to(driver, element_id):
    """Moves the focus to the element with Tab alone."""
    for _ in range(16):
        if focused_id(driver) == element_id:
            return
        press(driver, Keys.TAB)
    raise AssertionError(f"Tab never reached #{element_id}")


def set_inputs(driver, fluids, fluid, gap, hundredths):
    tab_to(driver, "gap")
    press(driver, Keys.HOME, *[Keys.ARROW_RIGHT] * gap)
    tab_to(driver, "velocity")
    press(driver, Keys.END) if hundredths == 100 else press(
        driver, Keys.HOME, *[Keys.ARROW_RIGHT] * hundredths)
    tab_to(driver, "fluid")
    press(driver, Keys.HOME, *[Keys.ARROW_DOWN] * fluids.index(fluid))


def page_state(driver):
    return driver.execute_script("""
        const svg = document.querySelector('#figure-box svg');
        const live = document.getElementById('announcer');
        return {
          figures: document.querySelectorAll('#figure-box svg').length,
          figure: svg ? svg.outerHTML : null,
          live: live.textContent,
          liveNode: live.firstChild,
          gap: document.getElementById('gap').value,
          velocity: document.getElementById('velocity').value,
          velocityReading: document.getElementById('velocity-reading').textContent,
          velocityValueText: document.getElementById('velocity').getAttribute('aria-valuetext'),
          fluid: document.getElementById('fluid').value,
          downloadsEnabled: !document.getElementById('download-csv').disabled,
        };""")


def solve_by_keyboard(driver):
    """SOLVE with Enter; returns once the page has handled it (a click
    handler runs to its end before the next script)."""
    tab_to(driver, "solve")
    press(driver, Keys.ENTER)
    driver.execute_script("return 0")


def readout(driver):
    return driver.execute_script("""
        const texts = [...document.querySelectorAll('#figure-box svg text')].map(t => t.textContent);
        return texts;""")


def wait_for_file(folder, name):
    path = folder / name
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        # Chromium writes "<name>.crdownload" first and renames it when done.
        if path.exists() and not (folder / (name + ".crdownload")).exists():
            return path.read_bytes()
        time.sleep(0.05)
    raise AssertionError(f"no download {name} in {folder}")


def png_pixels(data):
    """Width, height and a pixel reader for an 8-bit RGB(A) PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"unexpected PNG {header}"
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, lambda x, y: tuple(rows[y][x * channels:x * channels + 3])


def check_texts(f, driver, native_fluids):
    """The window's words and the controls' accessible names and values."""
    fluids = driver.execute_script(
        "return [...document.getElementById('fluid').options].map(o => o.value)")
    f.equal(fluids, native_fluids, "fluid menu lists the desktop's sixteen fluids in table order")
    f.equal(driver.execute_script("return document.getElementById('fluid').value"), "Air",
            "fluid chosen at start")
    f.equal(driver.find_element("id", "heading").text,
            "Boundary Layer Growth between two Parallel Plates", "heading")
    description = driver.execute_script("return document.getElementById('description').textContent")
    lines = description.split("\n")
    f.equal(len(lines), 9, "description lines")
    f.check("mateirial" in description, "description keeps its spelling")
    f.check(lines[2].startswith(" ") and lines[2].endswith(" "),
            "description keeps leading and trailing spaces")
    f.equal(driver.execute_script(
        "return getComputedStyle(document.getElementById('description')).whiteSpace"), "pre",
        "description shown with its spaces")
    names = {i: driver.find_element("id", i).accessible_name for i in ("gap", "velocity", "fluid")}
    f.equal(names, {"gap": "Distance between plates, centimetres",
                    "velocity": "Inlet fluid velocity, metres per second", "fluid": "Fluid"},
            "accessible names of the inputs")
    described = driver.execute_script("""
        return ['gap', 'velocity', 'fluid', 'solve'].map(id => {
          const ref = document.getElementById(id).getAttribute('aria-describedby');
          return ref ? document.getElementById(ref).textContent : '';
        });""")
    f.check(all(described), f"every input has a description: {described}")
    f.check(described[0].startswith("Gap between the two plates"), "gap slider's description")
    f.equal(driver.find_element("id", "solve").text, "SOLVE", "SOLVE button")
    labels = driver.execute_script("""
        return ['gap', 'velocity', 'fluid'].map(id => document.querySelector(`label[for=${id}]`).textContent);""")
    f.equal(labels, ["Distance between Plates, H(cm):", "Inlet Fluid Velocity, u(m/s):",
                     "Choose a Fluid:"], "captions labelling the inputs")
    banner = driver.execute_script("""
        const img = document.getElementById('banner-image');
        const box = document.getElementById('banner').getBoundingClientRect();
        return [img.naturalWidth, img.naturalHeight, img.alt, Math.round(box.width), Math.round(box.height)];""")
    f.equal(banner, [530, 128, "blgrowth logo", 550, 120], "banner picture, its name and box")


def check_result(f, driver, native, case, fluids):
    name, fluid, gap, hundredths = case
    expected = native.summary(fluid, gap, hundredths)
    entry = expected["Entry length"].removesuffix(" m")
    state = page_state(driver)
    f.equal((state["fluid"], state["gap"], state["velocity"]), (fluid, str(gap), str(hundredths)),
            f"{name}: inputs set from the keyboard")
    f.equal(state["velocityReading"], velocity_text(hundredths), f"{name}: velocity reading")
    f.equal(state["velocityValueText"], velocity_text(hundredths) + " m/s",
            f"{name}: velocity slider's value text")
    f.equal(state["figures"], 1, f"{name}: one figure shown")
    texts = readout(driver)
    f.check(texts[-6:-3] == ["Entry Length = ", entry, "m"] if len(texts) >= 6 else False,
            f"{name}: readout shows the desktop's value {entry}: {texts}")
    f.equal(state["live"], f"Entry length {entry} metres", f"{name}: announced readout")
    svg = driver.find_element("css selector", "#figure-box svg")
    # Chromium reports ARIA's "img" by its newer name, "image".
    f.check(svg.aria_role in ("img", "image"), f"{name}: plot's role is an image: {svg.aria_role}")
    f.equal(svg.accessible_name, "Boundary-layer growth plot", f"{name}: plot's name")
    description = driver.execute_script("""
        const svg = document.querySelector('#figure-box svg');
        return document.getElementById(svg.getAttribute('aria-describedby')).textContent;""")
    start = f"{fluid}, gap {gap} cm, inlet velocity {velocity_text(hundredths)} m/s."
    f.check(description.startswith(start), f"{name}: plot description starts {start!r}: {description!r}")
    transition = expected["Transition begins at"]
    f.check(f"transition begins at {transition}" in description,
            f"{name}: plot description gives the transition at {transition}")
    f.check(f"fully developed at {entry} m" in description,
            f"{name}: plot description gives the entry length {entry} m")


def check_downloads(f, driver, native, case, folder):
    name, fluid, gap, hundredths = case
    stem = driver.execute_script("""
        return [...document.querySelectorAll('#downloads button')].map(b => b.getAttribute('aria-label'))""")
    f.check(all(any(kind in label for label in stem) for kind in ("SVG", "PNG", "CSV")),
            f"{name}: download buttons named SVG, PNG, CSV: {stem}")
    for path in folder.iterdir():
        path.unlink()
    kinds = ["svg", "png"] + (["csv"] if name in CSV_CASES else [])
    for kind in kinds:
        tab_to(driver, f"download-{kind}")
        press(driver, Keys.ENTER)
    saved = {}
    deadline = time.time() + TIMEOUT
    while time.time() < deadline and len(saved) < len(kinds):
        for path in folder.iterdir():
            if path.suffix.lstrip(".") in kinds and not (folder / (path.name + ".crdownload")).exists():
                saved[path.suffix.lstrip(".")] = path
        time.sleep(0.05)
    f.equal(sorted(saved), sorted(kinds), f"{name}: downloads arrived")
    for kind, path in saved.items():
        f.check(path.name.startswith("blgrowth-") and f"gap{gap}cm" in path.name
                and path.name.endswith(f"{velocity_text(hundredths)}ms.{kind}"),
                f"{name}: file name {path.name}")
    if "svg" in saved:
        root = ET.fromstring(saved["svg"].read_bytes())
        words = svg_texts(saved["svg"].read_bytes())
        f.equal(words, native.figure_texts(fluid, gap, hundredths, folder.parent),
                f"{name}: saved SVG has the texts of the desktop's saved figure, tick labels included")
        entry = native.summary(fluid, gap, hundredths)["Entry length"].removesuffix(" m")
        for word in ("Entry Length = ", entry, "m", "Top Plate", "Bottom Plate",
                     "length down plate (m)", "Laminar", "Distance between plates(m)", "0", "5"):
            f.check(word in words, f"{name}: saved SVG has the text {word!r}")
        f.check(root.get("viewBox") == "0 0 1000 510", f"{name}: saved SVG is the 1000 x 510 figure")
        f.check("class=" not in saved["svg"].read_text() and "<style" not in saved["svg"].read_text(),
                f"{name}: saved SVG carries its styles inline")
    if "png" in saved:
        width, height, pixel = png_pixels(saved["png"].read_bytes())
        f.equal((width, height), (2000, 1020), f"{name}: PNG at twice the figure's size")
        # Figure points (scaled by 2): inside the top plate bar, away from its
        # caption; the white margin left of the plot area.
        f.equal(pixel(2 * 600, 2 * 40), (255, 185, 15), f"{name}: PNG has the top plate bar")
        f.equal(pixel(2 * 20, 2 * 300), (255, 255, 255), f"{name}: PNG background white")
    if "csv" in saved:
        expected = native.csv(fluid, gap, hundredths)
        actual = saved["csv"].read_bytes()
        if not f.check(actual == expected, f"{name}: CSV equals the desktop's --csv byte for byte "
                       f"({len(actual)} vs {len(expected)} bytes)"):
            for i, (a, b) in enumerate(zip(actual.split(b"\r\n"), expected.split(b"\r\n"))):
                if a != b:
                    print(f"  first difference, row {i}: page {a!r}, desktop {b!r}")
                    break


def check_origin(f, driver, native, fluids, url, folder, screenshot):
    driver.get(url)
    wait_until(driver, "return document.documentElement.dataset.ready === 'true'", f"{url} to be ready")
    check_texts(f, driver, fluids)

    # Right after start the velocity is 0: SOLVE shows nothing.
    solve_by_keyboard(driver)
    state = page_state(driver)
    f.equal((state["figures"], state["live"], state["downloadsEnabled"]), (0, "", False),
            "SOLVE at start (velocity 0) shows nothing")

    for case in CASES:
        name, fluid, gap, hundredths = case
        set_inputs(driver, fluids, fluid, gap, hundredths)
        solve_by_keyboard(driver)
        check_result(f, driver, native, case, fluids)
        if screenshot and name == "air-widest":
            screenshot.parent.mkdir(parents=True, exist_ok=True)
            driver.save_screenshot(str(screenshot))
            screenshot = None
        if name in CSV_CASES or name == "air-widest":
            check_downloads(f, driver, native, case, folder)

    check_screen_sizes(f, driver)

    # The same SOLVE again is announced again: a new node in the live region.
    before = page_state(driver)
    solve_by_keyboard(driver)
    after = page_state(driver)
    f.check(after["live"] == before["live"] and after["liveNode"] != before["liveNode"],
            "the same readout is announced again")

    # A SOLVE with velocity 0 changes nothing.
    tab_to(driver, "velocity")
    press(driver, Keys.HOME)
    solve_by_keyboard(driver)
    time.sleep(0.2)
    now = page_state(driver)
    f.check(now["figure"] == after["figure"] and now["liveNode"] == after["liveNode"],
            "SOLVE with velocity 0 leaves the figure and the announcement as they were")


def check_screen_sizes(f, driver):
    """With a result shown, the page fits a 1366 x 768 laptop screen without
    sideways scrolling (the figure shrinks or moves below the inputs), and at
    a projector's 1920 x 1080 the figure grows with the page."""
    widths = {}
    for width, height in ((1366, 768), (1920, 1080)):
        driver.set_window_size(width, height)
        time.sleep(0.3)
        size = driver.execute_script(
            "const e = document.documentElement;"
            "const svg = document.querySelector('#figure-box svg').getBoundingClientRect();"
            "return [e.scrollWidth, e.clientWidth, svg.right, svg.width];")
        f.check(size[0] <= size[1], f"no sideways scrolling at {width} x {height}: {size[:2]}")
        f.check(size[2] <= size[1] + 0.5, f"the figure within the page at {width} x {height}")
        widths[width] = size[3]
    f.check(widths[1920] >= widths[1366], f"the figure no smaller on a wider screen: {widths}")
    driver.set_window_size(*WINDOW)
    time.sleep(0.3)


def requested_urls(driver):
    urls = set()
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.add(message["params"]["request"]["url"])
    return urls


def check_requests(f, urls, allowed_origin):
    """Every request the page made went to the local server or stayed in the
    page (file:, data:, blob:)."""
    f.check(urls, "requests were logged")
    strays = [u for u in urls if not (u.startswith(allowed_origin) or
                                      u.split(":", 1)[0] in ("file", "data", "blob"))]
    f.equal(strays, [], "requests to other hosts")


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__)
    site = pathlib.Path(argv[1]).resolve()
    native = Native(argv[2])
    screenshot = pathlib.Path(argv[3]).resolve() if len(argv) == 4 else None
    f = Failures()
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="blgrowth-page-"))
    server = serve(site)
    origin = f"http://127.0.0.1:{server.server_address[1]}/"
    driver = None
    try:
        fluids = native.fluids()
        driver = start_browser(scratch / "profile", scratch / "downloads")
        (scratch / "downloads").mkdir()
        for url in (origin + "index.html", (site / "index.html").as_uri()):
            print(f"-- {url}", flush=True)
            driver.get_log("performance")  # what the browser did before: its own start page
            check_origin(f, driver, native, fluids, url, scratch / "downloads",
                         screenshot if url.startswith(origin) else None)
            check_requests(f, requested_urls(driver), origin)
        errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        f.equal(errors, [], "errors in the browser's console")
    except Exception:
        traceback.print_exc()
        f.count += 1
    finally:
        if driver:
            driver.quit()
        server.shutdown()
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"page_test: {f.checks} checks, {f.count} failed")
    return 1 if f.count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
