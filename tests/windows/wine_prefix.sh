#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests share (once; later runs find it).
#
#   wine_prefix.sh PREFIX
set -euo pipefail
export WINEPREFIX=$(realpath -m "$1") WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] && exit 0
unset DISPLAY
rm -rf "$WINEPREFIX.partial"
WINEPREFIX=$WINEPREFIX.partial wineboot --init
WINEPREFIX=$WINEPREFIX.partial wineserver --wait
mv "$WINEPREFIX.partial" "$WINEPREFIX"
