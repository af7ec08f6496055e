#!/usr/bin/env python3
"""Puts the browser edition together: the page, its style, the banner and
every JavaScript module, the compiled library among them.

    assemble_site.py SOURCE_DIR MODULE_JS ASSETS_DIR OUT_DIR

SOURCE_DIR is web/site, MODULE_JS the compiled library's ES module,
ASSETS_DIR the program's assets (the banner's base64, the icons).

A page opened from a file (file://) may not fetch anything: Chromium refuses
module scripts and .wasm files from file: URLs. So the modules travel inside
index.html itself, each one unchanged as a data: URL in the page's import
map, and the WebAssembly inside the library's loader (built as one file).
The modules import one another by bare name ("plot", "binding"), which the
import map resolves in both cases, from a file and from a server.
"""
import base64
import json
import pathlib
import sys

IMPORT_MAP_MARK = '<script type="importmap">{}</script>'
LIBRARY_NAME = "blgrowth-module"


def data_url(javascript: str) -> str:
    # URL parsing drops tabs and line breaks and stops at '#': escape those
    # and '%' itself; everything else may stand as it is.
    escaped = (javascript.replace("%", "%25").replace("#", "%23")
               .replace("\n", "%0A").replace("\r", "%0D").replace("\t", "%09"))
    return "data:text/javascript;charset=utf-8," + escaped


def import_map(modules: dict) -> str:
    text = json.dumps({"imports": {name: data_url(src) for name, src in modules.items()}},
                      ensure_ascii=True, separators=(",", ":"))
    # "</script" inside the map would end the script element.
    return text.replace("<", "\\u003c")


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    source, library, assets, out = (pathlib.Path(a) for a in argv[1:])
    out.mkdir(parents=True, exist_ok=True)

    modules = {path.stem: path.read_text(encoding="utf-8")
               for path in sorted(source.glob("*.js"))}
    modules[LIBRARY_NAME] = library.read_text(encoding="utf-8")

    page = (source / "index.html").read_text(encoding="utf-8")
    if page.count(IMPORT_MAP_MARK) != 1:
        sys.exit(f"{source / 'index.html'}: expected one empty import map {IMPORT_MAP_MARK}")
    page = page.replace(IMPORT_MAP_MARK,
                        '<script type="importmap">' + import_map(modules) + "</script>")

    (out / "index.html").write_text(page, encoding="utf-8")
    (out / "style.css").write_text((source / "style.css").read_text(encoding="utf-8"),
                                   encoding="utf-8")
    (out / "banner.png").write_bytes(base64.b64decode((assets / "banner.png.b64").read_bytes()))
    (out / "icon.png").write_bytes((assets / "icons" / "blgrowth-32.png").read_bytes())

    sizes = {
        "library (loader and WebAssembly)": len(library.read_bytes()),
        "page scripts": sum(len(src.encode()) for name, src in modules.items()
                            if name != LIBRARY_NAME),
        "page (index.html, whole)": (out / "index.html").stat().st_size,
        "style.css": (out / "style.css").stat().st_size,
        "banner.png": (out / "banner.png").stat().st_size,
        "icon.png": (out / "icon.png").stat().st_size,
    }
    total = sum(p.stat().st_size for p in out.iterdir() if p.is_file())
    for what, size in sizes.items():
        print(f"  {what:34} {size:8} bytes")
    print(f"  {'site total':34} {total:8} bytes in {out}")


if __name__ == "__main__":
    main(sys.argv)
