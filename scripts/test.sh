#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, headless.
#
#   scripts/test.sh              all three suites below, one after the other
#   scripts/test.sh --plain      the plain build, in build/: every test, the
#                                browser edition in three engines and the
#                                Windows edition under Wine included
#   scripts/test.sh --sanitize   the program's suite again, built with
#                                AddressSanitizer and UndefinedBehaviorSanitizer,
#                                in build-sanitize/
#   scripts/test.sh --core       the model and the results library alone, built
#                                as if Qt were not installed, in build-core/
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  "") presets=(default sanitize core) ;;
  --plain) presets=(default) ;;
  --sanitize) presets=(sanitize) ;;
  --core) presets=(core) ;;
  *) echo "usage: $0 [--plain | --sanitize | --core]" >&2; exit 2 ;;
esac

./scripts/install-deps.sh
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  # Widget tests draw on Qt's offscreen platform (the preset sets it); the
  # real-window tests start their own X servers.
  ctest --preset "$preset" --timeout 900
done
