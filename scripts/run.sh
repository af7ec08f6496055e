#!/usr/bin/env bash
# Installs what the program needs (and nothing else), builds it and starts
# its window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh program
cmake --preset program >/dev/null
cmake --build --preset program
program=$PWD/build-program/app/blgrowth
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built $program; its window needs a desktop session (no DISPLAY or WAYLAND_DISPLAY here), its command line works without one: $program --help" >&2
  exit 1
fi
exec "$program"
