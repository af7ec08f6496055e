#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program, its
# menu entry, its icons, its AppStream file and its manual page land where
# desktop environments and man look for them.
#
#   install_check.sh <build dir>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
expect() { [ -e "$prefix/$1" ] || { echo "missing: $1"; fail=1; }; }
expect bin/blgrowth
expect share/applications/blgrowth.desktop
expect share/metainfo/org.example.blgrowth.metainfo.xml
expect share/man/man1/blgrowth.1.gz
for size in 16 32 48 64 128 256; do
  expect "share/icons/hicolor/${size}x${size}/apps/blgrowth.png"
done
[ -x "$prefix/bin/blgrowth" ] || { echo "bin/blgrowth is not executable"; fail=1; }

desktop=$prefix/share/applications/blgrowth.desktop
grep -qx 'Exec=blgrowth' "$desktop" || { echo "desktop entry does not run blgrowth"; fail=1; }
grep -qx 'Icon=blgrowth' "$desktop" || { echo "desktop entry does not name the icon"; fail=1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail=1
fi
[ $fail -eq 0 ] && echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
exit $fail
