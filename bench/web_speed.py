#!/usr/bin/python3
"""How fast the browser edition answers, in headless Chromium.

    bench/web_speed.py SITE_DIR [ROUNDS]

Prints, for the site served from 127.0.0.1:
- SOLVE: the click handler alone (solve and draw), and from the click to
  the next animation frame (whose rendering shows the result) and to just
  after that frame has been rendered, median of ROUNDS (default 20) SOLVEs
  of varying inputs, beside a click that does nothing (velocity 0) in the
  same page. Clicks are made at the start of a frame; headless frames tick
  every ~16.7 ms, so only the difference is the page's own work.
- Start: from navigation start to the page's "ready" mark (library loaded,
  controls enabled: the first SOLVE possible), median of 5 loads, from the
  server and from file://.
- The site's size and its split: the library (loader and WebAssembly), the
  page's scripts, the page itself, its style and images; and gzip-compressed.
Not a test: it asserts nothing.
"""
import functools
import gzip
import http.server
import json
import pathlib
import re
import statistics
import sys
import tempfile
import threading
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

FLUIDS = ["Air", "Water", "Engine Oil 5w30", "Freon 114", "Gasoline", "Kerosene", "CO\u2082",
          "Transmission Oil (Type F)", "Diesel Fuel", "Marlotherm S"]

# One SOLVE, timed inside the page: the click at the start of a frame (so
# that every click meets the frame clock at the same phase), then the next
# frame and a task queued from it, which runs once that frame has been
# rendered.
TIME_ONE_SOLVE = """
const [fluid, gap, velocity, done] = arguments;
const byId = (id) => document.getElementById(id);
byId('fluid').value = fluid;
byId('gap').value = gap;
byId('velocity').value = velocity;
requestAnimationFrame(() => {
  const start = performance.now();
  byId('solve').click();
  const handled = performance.now();
  requestAnimationFrame(() => {
    const frame = performance.now();
    const channel = new MessageChannel();
    const last = (name) => performance.getEntriesByName(name).at(-1).duration;
    channel.port1.onmessage = () => {
      const after = performance.now();
      const times = [handled - start, frame - start, after - start, last('blgrowth-solve'),
                     velocity ? last('blgrowth-draw') : 0];
      performance.clearMeasures();
      done(times);
    };
    channel.port2.postMessage(0);
  });
});
"""


def serve(site):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Quiet, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--window-size=1590,1450",
                f"--user-data-dir={profile}"):
        options.add_argument(arg)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def load(driver, url):
    driver.get(url)
    WebDriverWait(driver, 30).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))
    return driver.execute_script("""
        const ready = performance.getEntriesByName('blgrowth-ready')[0].startTime;
        const nav = performance.getEntriesByType('navigation')[0];
        return [ready, nav.domContentLoadedEventEnd, nav.loadEventEnd];""")


def solve_times(driver, rounds):
    driver.set_script_timeout(30)
    result, idle = [], []
    for i in range(rounds):
        inputs = (FLUIDS[i % len(FLUIDS)], 1 + (i * 7) % 50, 1 + (i * 37) % 100)
        result.append(driver.execute_async_script(TIME_ONE_SOLVE, *inputs))
        idle.append(driver.execute_async_script(TIME_ONE_SOLVE, inputs[0], inputs[1], 0))
    return result, idle


def median(rows, column):
    return statistics.median(row[column] for row in rows)


def sizes(site):
    page = (site / "index.html").read_text(encoding="utf-8")
    imports = json.loads(re.search(r'<script type="importmap">(.*?)</script>', page, re.S)
                         .group(1))["imports"]
    module_bytes = {name: len(urllib.parse.unquote(url.split(",", 1)[1]).encode())
                    for name, url in imports.items()}
    library = module_bytes.pop("blgrowth-module")
    files = {p.name: p.read_bytes() for p in site.iterdir() if p.is_file()}
    total = sum(len(data) for data in files.values())
    zipped = sum(len(gzip.compress(data, 9)) for data in files.values())
    map_length = len(page.encode()) - len(re.sub(r'(<script type="importmap">).*?(</script>)',
                                                 r"\1\2", page, flags=re.S).encode())
    return [
        ("library: loader with the WebAssembly inside", library),
        (f"page scripts ({', '.join(sorted(module_bytes))})", sum(module_bytes.values())),
        ("  as data: URLs in the import map, escaped", map_length - library - sum(module_bytes.values())),
        ("page (index.html without the import map)", len(page.encode()) - map_length),
        ("style.css", len(files.get("style.css", b""))),
        ("images (banner.png, icon.png)", len(files.get("banner.png", b"")) + len(files.get("icon.png", b""))),
        ("site total, as stored", total),
        ("site total, each file gzip -9", zipped),
    ]


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    site = pathlib.Path(argv[1]).resolve()
    rounds = int(argv[2]) if len(argv) == 3 else 20
    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    driver = browser(tempfile.mkdtemp(prefix="blgrowth-bench-"))
    try:
        starts = {"server": [load(driver, url) for _ in range(5)],
                  "file://": [load(driver, (site / "index.html").as_uri()) for _ in range(5)]}
        load(driver, url)
        solve_times(driver, 3)  # warm up: the library's first calls, the fonts
        result, idle = solve_times(driver, rounds)
        version = driver.capabilities.get("browserVersion", "?")
    finally:
        driver.quit()
        server.shutdown()

    print(f"Chromium {version}, headless; {rounds} SOLVEs of varying inputs (medians, ms)")
    print(f"  {'':34} {'handler':>8} {'to frame':>9} {'after frame':>12}")
    for name, rows in (("SOLVE with a result", result), ("SOLVE at velocity 0 (nothing)", idle)):
        print(f"  {name:34} {median(rows, 0):8.2f} {median(rows, 1):9.2f} {median(rows, 2):12.2f}")
    print(f"  {'difference, the work of the page':34} {median(result, 0) - median(idle, 0):8.2f} "
          f"{median(result, 1) - median(idle, 1):9.2f} {median(result, 2) - median(idle, 2):12.2f}")
    print(f"  of which the library's solve (plot view, texts) {median(result, 3):6.2f}, "
          f"drawing the figure {median(result, 4):6.2f}")
    print("Start, from navigation start (medians of 5 loads, ms)")
    for origin, rows in starts.items():
        print(f"  {origin:8} ready (first SOLVE possible) {median(rows, 0):7.1f}   "
              f"DOMContentLoaded {median(rows, 1):7.1f}   load {median(rows, 2):7.1f}")
    print(f"Site size ({site})")
    for what, size in sizes(site):
        print(f"  {what:52} {size:8} bytes")


if __name__ == "__main__":
    main(sys.argv)
