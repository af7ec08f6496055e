#!/usr/bin/env bash
# The Windows edition on a 1920 x 1080 screen at a Windows scale: 100 % is
# 96 dots per inch, 150 % is 144 (Windows' "LogPixels"), where Qt lays the
# window out in 1280 x 720 logical pixels, less than its 1590 x 1450. Wine
# runs as a virtual desktop on the whole screen and draws every window's
# frame itself, as Windows does, so that Windows' idea of the frame is the
# one on the screen. SOLVE is pressed from the keyboard (Air, 50 cm,
# 1.00 m/s) and the whole screen is checked as on Linux
# (../small_screen_check.py): the client area and its title bar within the
# screen's free area, the whole figure at one scale, the heading at least
# three quarters of its size, and the readout reading 21.502.
#
#   small_screen_check.sh WINDOWS_FOLDER TOOLS_FOLDER PREFIX DPI SCREENSHOT
#       [small_screen_check.py's options]
#
# TOOLS_FOLDER holds window_report.exe. PREFIX is a Wine prefix of this
# check's own, whose dots per inch and desktop are set here, so that the
# other Windows tests' prefix (WINEPREFIX) stays as it is; when missing it is
# made as a copy of that one (a second or two, where making a new one takes
# many), or made anew when there is none.
set -euo pipefail
folder=$1 tools=$2 prefix=$3 dpi=$4 shot=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
screen=1920x1080 # in device pixels

if [ -z "${BLGROWTH_UNDER_XVFB:-}" ]; then
  mkdir -p "$(dirname "$shot")"
  if [ ! -f "$prefix/system.reg" ] && [ -f "${WINEPREFIX:-}/system.reg" ]; then
    rm -rf "$prefix.partial"
    cp -a "$WINEPREFIX" "$prefix.partial"
    mv "$prefix.partial" "$prefix"
  fi
  "$here/wine_prefix.sh" "$prefix"
  export BLGROWTH_UNDER_XVFB=1
  exec xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24 -nolisten tcp" "$0" \
    "$folder" "$tools" "$prefix" "$dpi" "$shot" "$@"
fi

WINEPREFIX=$(realpath "$prefix")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
work=$(mktemp -d)
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  # The prefix is this check's alone: its server goes with the X server.
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The scale (Windows reads it when a program starts) and a virtual desktop
# the size of the screen, which every program of the prefix opens in
# (winecfg's "Emulate a virtual desktop").
wineserver -k 2>/dev/null || true
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$screen" /f >/dev/null
wineserver -w

title="Boundary Layer Growth between two Parallel Plates"
wine "$folder/blgrowth.exe" &
program=$!
# Where Windows put the window, once it has held still (it fits itself to
# the screen's free area after it is shown).
wine "$tools/window_report.exe" "$title" 120 | tr -d '\r' >"$work/report.txt"
cat "$work/report.txt"
value() { sed -n "s/^$1 //p" "$work/report.txt"; }
if [ "$(value dpi)" != "$dpi" ]; then
  echo "FAIL: the window is at $(value dpi) dots per inch, not $dpi"
  exit 1
fi
ratio=$(/usr/bin/python3 -c "print($dpi / 96)")

# The frame held to the free area is the one Windows 10 and 11 show: the
# title bar above the client area. Their left, right and bottom borders are
# invisible handles for resizing, which Qt, as Windows itself does for a
# maximized window, lets run past the screen's edges when the window fills
# it; Wine draws them (a few pixels wide), and they are shown here but not
# held to the screen.
read -r left right top bottom <<<"$(value frame | tr ',' ' ')"
echo "borders beside and below the client area, not held to the screen: $left, $right, $bottom"

# The keys go to the desktop's X window, which hands them to the window
# that has Windows' focus: blgrowth's, the one window open. The gap slider
# has the focus first; End takes a slider to its end, Tab goes on to the
# next input; Air is the fluid already; Return on SOLVE solves.
desktop=$(xdotool search --name -- "- Wine desktop\$" | head -n 1)
xdotool windowfocus --sync "$desktop"
sleep 0.5
key() { xdotool key --delay 80 "$@"; sleep 0.3; }
key End          # gap: 50 cm
key Tab End      # velocity: 1.00 m/s
key Tab          # fluid: Air
key Tab Return   # SOLVE

# The result is drawn once the keys have gone through and the window has
# painted, later on a busy machine: the screen is checked until it passes,
# for at most about 20 seconds, and the last check's findings are what fail.
for attempt in $(seq 10); do
  sleep 2
  import -window root -depth 8 "$work/screen.ppm"
  if /usr/bin/python3 "$here/../small_screen_check.py" "$work/screen.ppm" \
       --client "$(value client)" --frame "0,0,$top,0" --area "$(value work)" \
       --ratio "$ratio" "$@" >"$work/check.txt" 2>&1; then
    status=0
  else
    status=$?
  fi
  [ "$status" -eq 0 ] && break
done
convert "$work/screen.ppm" "$shot"
echo "screenshot: $shot (checked $attempt times)"
cat "$work/check.txt"
exit "$status"
