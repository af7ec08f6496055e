#!/usr/bin/env bash
# Builds the browser edition: the model compiled to WebAssembly (web/wasm)
# beside the page's own files (web/site), all in one folder that any static
# web server can serve. The last line printed is that folder's absolute path.
#
#   scripts/build-web.sh [BUILD_FOLDER]      (default: build-web)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-web}")
site="$build/site"

# Emscripten and Node.js, with the rest of what blgrowth needs.
"$root/scripts/install-deps.sh"

# Debian puts Emscripten's JavaScript dependencies (acorn) in
# /usr/share/nodejs, where Node does not look unless told.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The page's module: blgrowth.js (an ES module) and blgrowth.wasm.
emcmake cmake -S "$root/web/wasm" -B "$build/wasm" -G Ninja
cmake --build "$build/wasm" --target blgrowth_web

# The site: the page's files, if there are any yet, and the module.
rm -rf "$site"
mkdir -p "$site"
if [ -d "$root/web/site" ]; then
  cp -R "$root/web/site/." "$site/"
fi
cp "$build/wasm/blgrowth.js" "$build/wasm/blgrowth.wasm" "$site/"

echo "$site"
