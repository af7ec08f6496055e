#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, headless.
#
#   scripts/test.sh              the plain build, in build/
#   scripts/test.sh --sanitize   the same suite built with AddressSanitizer and
#                                UndefinedBehaviorSanitizer, in build-sanitize/
#   scripts/test.sh --core       the model and the results library alone, built
#                                as if Qt were not installed, in build-core/
set -euo pipefail
cd "$(dirname "$0")/.."

preset=default
case "${1:-}" in
  "") ;;
  --sanitize) preset=sanitize ;;
  --core) preset=core ;;
  *) echo "usage: $0 [--sanitize | --core]" >&2; exit 2 ;;
esac

./scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# Widget tests draw on Qt's offscreen platform (the preset sets it); the
# real-window test starts its own X server.
ctest --preset "$preset" --timeout 900
