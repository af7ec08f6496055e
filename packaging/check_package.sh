#!/usr/bin/env bash
# Builds the Debian package into a scratch folder and checks it as a
# distribution would: its files and control fields, lintian, the AppStream
# metadata, the menu entry, the manual page, and the program itself run from
# the unpacked package.
#
#   check_package.sh <build dir>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "PACKAGE PROBLEM: $*"; fail=1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/blgrowth_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no package made"; exit 1; }
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "blgrowth_1.0.0_${arch}.deb" ] || problem "named $(basename "$deb")"
echo "package: $(basename "$deb")"

# ---------------------------------------------------------------- contents
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/blgrowth /usr/share/applications/blgrowth.desktop \
  /usr/share/metainfo/org.example.blgrowth.metainfo.xml /usr/share/man/man1/blgrowth.1.gz \
  /usr/share/doc/blgrowth/copyright /usr/share/doc/blgrowth/changelog.gz; do
  grep -qx "$f" "$work/files" || problem "missing $f"
done
for size in 16 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/blgrowth.png" "$work/files" ||
    problem "missing the ${size}px icon"
done
if grep -v -E '^/usr/(bin|share)/|/$' "$work/files" | grep -q .; then
  problem "files outside /usr/bin and /usr/share: $(grep -v -E '^/usr/(bin|share)/|/$' "$work/files" | tr '\n' ' ')"
fi

# ---------------------------------------------------------- control fields
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = blgrowth ] || problem "Package: $(field Package)"
[ "$(field Version)" = 1.0.0 ] || problem "Version: $(field Version)"
[ "$(field Section)" = science ] || problem "Section: $(field Section)"
[ "$(field Architecture)" = "$arch" ] || problem "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || problem "no Maintainer"
depends=$(field Depends)
for dependency in libqt6widgets6 libqcustomplot2.1-qt6 libc6 fonts-dejavu-core \
  fonts-urw-base35; do
  grep -q "$dependency" <<<"$depends" || problem "Depends lacks $dependency: $depends"
done
# The SVG figure is written by the program's own code, not by QtSvg.
! grep -q libqt6svg6 <<<"$depends" || problem "Depends names libqt6svg6: $depends"
[ "$(field Description | wc -l)" -ge 3 ] || problem "Description too short"
echo "Depends: $depends"

# ----------------------------------------------------------------- lintian
if ! lintian --fail-on error,warning --info "$deb" >"$work/lintian.log" 2>&1; then
  cat "$work/lintian.log"
  problem "lintian reports errors or warnings"
fi
echo "lintian: $(grep -c . "$work/lintian.log" || true) lines"
cat "$work/lintian.log"

# ------------------------------------------------ what is inside, unpacked
root=$work/root
dpkg -x "$deb" "$root"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.blgrowth.metainfo.xml" ||
  problem "appstreamcli rejects the metainfo"
desktop-file-validate "$root/usr/share/applications/blgrowth.desktop" ||
  problem "desktop-file-validate rejects the menu entry"
warnings=$(man --warnings -E UTF-8 -l "$root/usr/share/man/man1/blgrowth.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || problem "the manual page renders with warnings: $warnings"
gzip -dc "$root/usr/share/doc/blgrowth/changelog.gz" | head -n 1 | grep -q '^blgrowth (1.0.0)' ||
  problem "the changelog does not start with this version"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/usr/share/doc/blgrowth/copyright" || problem "copyright is not machine-readable"

program=$root/usr/bin/blgrowth
[ "$("$program" --version | head -n 1)" = "blgrowth 1.0.0" ] || problem "--version: $("$program" --version)"
json=$("$program" --fluid Air --gap 50 --velocity 1 --json) || problem "--json failed"
grep -q '"entry_length_m":21.502' <<<"$json" || problem "--json gave $json"

[ $fail -eq 0 ] && echo "the package is sound"
exit $fail
