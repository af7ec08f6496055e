#!/usr/bin/env bash
# Installs what is missing, builds blgrowth and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BLGROWTH_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/configure.sh"
cmake --build "$build" --target blgrowth
exec "$build/app/blgrowth"
