#!/usr/bin/env bash
# Builds the browser edition: the model compiled to WebAssembly (web/wasm)
# and put together with the page's own files (web/site) into one folder
# that any static web server can serve, and that also opens from the disk
# (file://). The last line printed is that folder's absolute path.
#
#   scripts/build-web.sh [BUILD_FOLDER]      (default: build-web)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-web}")
site="$build/site"

# Emscripten and Node.js, CMake and Ninja: nothing of Qt's.
"$root/scripts/install-deps.sh" web

# Debian puts Emscripten's JavaScript dependencies (acorn) in
# /usr/share/nodejs, where Node does not look unless told.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The page's module (blgrowth.mjs, an ES module with the WebAssembly inside)
# and the site around it: the page, its style, the banner decoded from its
# base64, the icons, the manifest, and the modules (the page's and the
# library) inside the page's import map. web/wasm's CMake project makes
# both, as it does for the test build.
emcmake cmake -S "$root/web/wasm" -B "$build/wasm" -G Ninja -DBLGROWTH_WEB_SITE_DIR="$site" >/dev/null
cmake --build "$build/wasm"

echo "$site"
