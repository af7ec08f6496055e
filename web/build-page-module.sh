#!/usr/bin/env bash
# Builds the browser edition: the model, inputs and results libraries and
# the page's binding compiled to WebAssembly with Debian's Emscripten, then
# put together with the page into one folder that any static server can
# serve, or that opens from the disk (file://).
#
#   web/build-page-module.sh [OUT_DIR]     (default: build-web/site)
#
# Needs the Debian package emscripten (and python3). Only what changed is
# compiled again.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-web/site}
work=$root/build-web/module

# ---- What the library is made of, and how it is compiled -------------------
# Every results source but the table of all inputs, which the page does not
# offer (and whose std::jthread libc++ 13 lacks).
sources=(
  "$root"/model/*.cpp
  "$root"/inputs/*.cpp
  $(ls "$root"/results/*.cpp | grep -v '/solutiontable\.cpp$')
  "$root"/web/wasm/floatchars.cpp
  "$root"/web/wasm/page_binding.cpp
)
include_dirs=(-I"$root/model" -I"$root/inputs" -I"$root/results" -I"$root/web/wasm")
compile_flags=(
  -std=c++20 -O2 -Wall -Wextra -Wpedantic
  # The IEEE double results of the operations as written, as natively.
  -ffp-contract=off -fno-fast-math
  # libc++ 13 (Emscripten 3.1.6) has no floating-point to_chars/from_chars.
  -include "$root/web/wasm/floatchars.h"
)
link_flags=(
  --bind                      # embind: page_binding.cpp's functions
  -sMODULARIZE -sEXPORT_ES6   # an ES module whose default export loads it
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH       # a solve holds 70,000 samples per series
  -sFILESYSTEM=0
  -sSINGLE_FILE               # the .wasm inside the loader: file:// pages cannot fetch it
)
# ---------------------------------------------------------------------------

# Debian's Node.js does not look where Debian puts Emscripten's acorn.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
headers=("$root"/model/*.h "$root"/inputs/*.h "$root"/results/*.h "$root"/web/wasm/*.h)
newest_header=$(ls -t "${headers[@]}" | head -n 1)

# One object per source, compiled again when it or any header is newer.
mkdir -p "$work/objects"
objects=()
for source in "${sources[@]}"; do
  object=$work/objects/$(basename "$(dirname "$source")")-$(basename "${source%.cpp}").o
  objects+=("$object")
  if [ ! -f "$object" ] || [ "$source" -nt "$object" ] || [ "$newest_header" -nt "$object" ]; then
    echo "em++ ${source#"$root"/}"
    em++ "${compile_flags[@]}" "${include_dirs[@]}" -c "$source" -o "$object"
  fi
done

library=$work/blgrowth.mjs
if [ ! -f "$library" ] || [ -n "$(find "${objects[@]}" -newer "$library")" ]; then
  echo "Linking $library"
  em++ "${objects[@]}" "${link_flags[@]}" -o "$library"
fi

echo "Putting the site together in $out"
python3 "$root/web/assemble_site.py" "$root/web/site" "$library" \
        "$root/assets/banner.png.b64" "$out"
