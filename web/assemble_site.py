#!/usr/bin/env python3
"""Puts the browser edition together: the page, its style, the banner and
every JavaScript module, the compiled library among them.

    assemble_site.py SOURCE_DIR MODULE_JS ASSETS_DIR OUT_DIR

SOURCE_DIR is web/site, MODULE_JS the compiled library's ES module,
ASSETS_DIR the program's assets (the banner's base64, the icons).

A page opened from a file (file://) may not fetch anything: Chromium refuses
module scripts and .wasm files from file: URLs. So the modules travel inside
index.html itself, each one unchanged as a data: URL in the page's import
map. The library's loader is built as one file with its WebAssembly inside
as base64; here the WebAssembly is taken out of it, compressed with gzip
(the page's DecompressionStream undoes it) and carried as a module of its
own, LIBRARY_BINARY_NAME, whose text binding.js hands to the loader. That
keeps the first load of a page opened from a file, where no server
compresses anything, at about a third of the loader's size. The modules
import one another by bare name ("figure", "binding"), which the import map
resolves in both cases, from a file and from a server.

Installable and offline: the site carries a web app manifest (its name
and description from the program's menu entry, assets/blgrowth.desktop;
its icons from assets/icons/) and a service worker, SERVICE_WORKER in
SOURCE_DIR, which keeps every file of the site once the page has been
opened from a web server. The worker is told the site's files and a
cache name that carries a hash of them all, so that a new version of the
site is a new worker with a cache of its own, which replaces the old one.
"""
import base64
import configparser
import gzip
import hashlib
import json
import pathlib
import re
import sys

IMPORT_MAP_MARK = '<script type="importmap">{}</script>'
LIBRARY_NAME = "blgrowth-module"
LIBRARY_BINARY_NAME = "blgrowth-wasm"
# The loader's WebAssembly, as Emscripten writes it inside a one-file build.
EMBEDDED_BINARY = re.compile(r'"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)"')
SERVICE_WORKER = "service-worker.js"  # not a module of the page
# The module that tells the page's scripts the names of the files written
# here (offline.js registers the worker and links the manifest).
SITE_FILES_NAME = "site-files"
# The banner's picture, given its own size here so that the page keeps its
# room before the picture has loaded.
BANNER_MARK = 'src="banner.png"'
# The worker's line that the site's files and cache name replace.
WORKER_SITE_MARK = 'const SITE = { cache: "", cachePrefix: "", files: [] };'
CACHE_PREFIX = "blgrowth-"
MANIFEST = "manifest.webmanifest"
FIRST_LOAD = ("index.html", "style.css", "banner.png", "icon.png")
# The manifest's icons: the sizes browsers ask of an installable app.
APP_ICON_SIZES = (192, 512)
# The page's own white, for the app's window before and around the page.
APP_COLOUR = "#ffffff"


def data_url(javascript: str) -> str:
    # URL parsing drops tabs and line breaks and stops at '#': escape those
    # and '%' itself; everything else may stand as it is.
    escaped = (javascript.replace("%", "%25").replace("#", "%23")
               .replace("\n", "%0A").replace("\r", "%0D").replace("\t", "%09"))
    return "data:text/javascript;charset=utf-8," + escaped


def png_size(png: bytes) -> tuple:
    """Width and height from a PNG's header chunk (IHDR, first after the
    8-byte signature: length, type, then width and height, big-endian)."""
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        sys.exit("the banner is not a PNG")
    return int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")


def split_library(loader: str) -> tuple:
    """The loader without its WebAssembly, and the WebAssembly as a module
    whose default export is the binary gzipped, in base64. The loader then
    holds an empty binary, which it never reads: binding.js gives it the
    real one (Emscripten's wasmBinary)."""
    found = EMBEDDED_BINARY.findall(loader)
    if len(found) != 1:
        sys.exit(f"the library's loader: expected one embedded WebAssembly, found {len(found)}")
    binary = base64.b64decode(found[0])
    # mtime 0: the same library gives the same bytes, and the same cache name.
    packed = gzip.compress(binary, compresslevel=9, mtime=0)
    stripped = EMBEDDED_BINARY.sub('"data:application/octet-stream;base64,"', loader)
    module = f'export default "{base64.b64encode(packed).decode()}";\n'
    return stripped, module, len(binary), len(packed)


def import_map(modules: dict) -> str:
    text = json.dumps({"imports": {name: data_url(src) for name, src in modules.items()}},
                      ensure_ascii=True, separators=(",", ":"))
    # "</script" inside the map would end the script element.
    return text.replace("<", "\\u003c")


def manifest(desktop_entry: pathlib.Path) -> str:
    """The web app manifest, named and described as the menu entry is."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop_entry, encoding="utf-8")
    fields = entry["Desktop Entry"]
    return json.dumps({
        "name": f"{fields['Name']}: {fields['GenericName']}",
        "short_name": fields["Name"],
        "description": fields["Comment"],
        "start_url": "./index.html",
        "scope": "./",
        "display": "standalone",
        "background_color": APP_COLOUR,
        "theme_color": APP_COLOUR,
        "icons": [{"src": f"icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png"}
                  for size in APP_ICON_SIZES],
    }, indent=2, ensure_ascii=False) + "\n"


def site_hash(out: pathlib.Path, names: list) -> str:
    """A hash of the site's files, names and bytes, in a fixed order."""
    digest = hashlib.sha256()
    for name in sorted(names):
        digest.update(name.encode() + b"\0" + (out / name).read_bytes() + b"\0")
    return digest.hexdigest()[:16]


def service_worker(template: str, cache: str, names: list) -> str:
    if template.count(WORKER_SITE_MARK) != 1:
        sys.exit(f"{SERVICE_WORKER}: expected one line {WORKER_SITE_MARK}")
    # "./" is the page too, as a web server gives it for the folder.
    site = {"cache": cache, "cachePrefix": CACHE_PREFIX, "files": ["./"] + sorted(names)}
    return template.replace(WORKER_SITE_MARK, f"const SITE = {json.dumps(site)};")


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    source, library, assets, out = (pathlib.Path(a) for a in argv[1:])
    out.mkdir(parents=True, exist_ok=True)

    modules = {path.stem: path.read_text(encoding="utf-8")
               for path in sorted(source.glob("*.js")) if path.name != SERVICE_WORKER}
    modules[LIBRARY_NAME], modules[LIBRARY_BINARY_NAME], binary_size, packed_size = \
        split_library(library.read_text(encoding="utf-8"))

    modules[SITE_FILES_NAME] = (f"export const MANIFEST = {json.dumps(MANIFEST)};\n"
                                f"export const SERVICE_WORKER = {json.dumps(SERVICE_WORKER)};\n")
    banner = base64.b64decode((assets / "banner.png.b64").read_bytes())

    page = (source / "index.html").read_text(encoding="utf-8")
    if page.count(BANNER_MARK) != 1:
        sys.exit(f"{source / 'index.html'}: expected one {BANNER_MARK}")
    width, height = png_size(banner)
    page = page.replace(BANNER_MARK, f'{BANNER_MARK} width="{width}" height="{height}"')
    if page.count(IMPORT_MAP_MARK) != 1:
        sys.exit(f"{source / 'index.html'}: expected one empty import map {IMPORT_MAP_MARK}")
    page = page.replace(IMPORT_MAP_MARK,
                        '<script type="importmap">' + import_map(modules) + "</script>")

    (out / "index.html").write_text(page, encoding="utf-8")
    (out / "style.css").write_text((source / "style.css").read_text(encoding="utf-8"),
                                   encoding="utf-8")
    (out / "banner.png").write_bytes(banner)
    (out / "icon.png").write_bytes((assets / "icons" / "blgrowth-32.png").read_bytes())
    for size in APP_ICON_SIZES:
        (out / f"icon-{size}.png").write_bytes(
            (assets / "icons" / f"blgrowth-{size}.png").read_bytes())
    (out / MANIFEST).write_text(manifest(assets / "blgrowth.desktop"), encoding="utf-8")

    # The worker last: it names every other file, and their hash.
    names = sorted(p.name for p in out.iterdir() if p.is_file() and p.name != SERVICE_WORKER)
    cache = CACHE_PREFIX + site_hash(out, names)
    (out / SERVICE_WORKER).write_text(
        service_worker((source / SERVICE_WORKER).read_text(encoding="utf-8"), cache, names),
        encoding="utf-8")

    sizes = {
        "library as built (one file)": len(library.read_bytes()),
        "library's loader": len(modules[LIBRARY_NAME].encode()),
        "library's WebAssembly": binary_size,
        "  gzipped": packed_size,
        "  gzipped, in base64": len(modules[LIBRARY_BINARY_NAME].encode()),
        "page scripts": sum(len(src.encode()) for name, src in modules.items()
                            if name not in (LIBRARY_NAME, LIBRARY_BINARY_NAME)),
        "page (index.html, whole)": (out / "index.html").stat().st_size,
        "style.css": (out / "style.css").stat().st_size,
        "banner.png": (out / "banner.png").stat().st_size,
        "icons (page, app)": sum((out / n).stat().st_size for n in names if n.startswith("icon")),
        "manifest and service worker": (out / MANIFEST).stat().st_size
                                       + (out / SERVICE_WORKER).stat().st_size,
    }
    total = sum(p.stat().st_size for p in out.iterdir() if p.is_file())
    for what, size in sizes.items():
        print(f"  {what:34} {size:8} bytes")
    print(f"  {'site total':34} {total:8} bytes in {out}")
    # What a browser fetches to show the page: the rest (the manifest, the
    # app icons, the worker) comes later, or only when installed.
    first = sum((out / n).stat().st_size for n in FIRST_LOAD)
    print(f"  {'first load (page, style, pictures)':34} {first:8} bytes")
    print(f"  {'cache name':34} {cache}")


if __name__ == "__main__":
    main(sys.argv)
