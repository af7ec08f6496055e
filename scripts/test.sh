#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BLGROWTH_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/configure.sh"
cmake --build "$build"
cd "$build"
# Widget tests draw offscreen; the real-window test starts its own X server.
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --timeout 600
