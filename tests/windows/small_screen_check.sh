#!/usr/bin/env bash
# The Windows edition on a 1920 x 1080 screen set to 150 % (144 dots per
# inch, Windows' "LogPixels"), under Wine with a window manager (openbox):
# 1280 x 720 of Qt's logical pixels, less than the window's 1590 x 1450.
# First at 100 % (96 dots per inch), where the window shows everything at
# scale 1 and the heading's height is measured; then at 150 %. Each time
# Qt's view of the screen is printed (screen_report.exe), SOLVE is pressed
# from the keyboard and the whole screen is checked as on Linux
# (../small_screen_check.py): the frame on the screen, the whole figure at
# one scale, the heading at least three quarters of its size.
#
#   small_screen_check.sh WINDOWS_FOLDER ARTIFACTS_DIR TOOLS_FOLDER PREFIX
#
# TOOLS_FOLDER holds screen_report.exe. PREFIX is a Wine prefix of this
# test's own (made here when missing): its dots per inch are changed.
set -euo pipefail
folder=$1 artifacts=$2 tools=$3 prefix=$4
here=$(cd "$(dirname "$0")" && pwd)
width=1920 height=1080 # the screen, in device pixels

if [ -z "${BLGROWTH_UNDER_XVFB:-}" ]; then
  mkdir -p "$artifacts"
  "$here/wine_prefix.sh" "$prefix"
  export BLGROWTH_UNDER_XVFB=1
  exec xvfb-run --auto-servernum --server-args="-screen 0 ${width}x${height}x24 -nolisten tcp" \
    "$0" "$@"
fi

WINEPREFIX=$(realpath "$prefix")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
       LC_ALL=C.UTF-8
scratch=$(mktemp -d)
program=
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm=$!
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }

title="Boundary Layer Growth between two Parallel Plates"
status=0

run_at() { # DPI NAME [small_screen_check.py options]
  local dpi=$1 name=$2
  shift 2
  # Windows reads the scale when a program starts; the server is restarted
  # so that nothing of the last run's is kept.
  wineserver -k 2>/dev/null || true
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wineserver -w
  echo "== $dpi dots per inch"
  wine "$tools/screen_report.exe" | tr -d '\r' | tee "$scratch/screen.txt"
  local ratio geometry expected
  ratio=$(sed -n 's/^device_pixel_ratio //p' "$scratch/screen.txt")
  geometry=$(sed -n 's/^geometry //p' "$scratch/screen.txt")
  # Qt takes Windows' dots per inch over 96 as its device pixel ratio, and
  # lays the window out in the screen's size divided by it: unless it does,
  # this run is not at the scale it is meant to be.
  expected=$(/usr/bin/python3 -c \
    "r = $dpi / 96; print(f'{r:g} 0,0,{round($width / r)},{round($height / r)}')")
  if [ "$ratio $geometry" != "$expected" ]; then
    echo "FAIL: at $dpi dots per inch Qt sees ratio $ratio and screen $geometry, not $expected"
    status=1
    return
  fi

  wine "$folder/blgrowth.exe" &
  program=$!
  local wid last now
  wid=$(timeout 120 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
  # Placed and fitted to the screen once its place and size hold still.
  last=
  for _ in $(seq 30); do
    now=$(xwininfo -id "$wid" | grep -E 'Absolute|Width|Height' | tr -s ' ' | tr '\n' ' ')
    [ "$now" = "$last" ] && break
    last=$now
    sleep 1
  done
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  sleep 0.5
  key() { xdotool key --window "$wid" --delay 80 "$@"; sleep 0.3; }
  # The keyboard starts on the gap slider: End to 50 cm; Tab to the
  # velocity slider, End to 1.00 m/s; Tab past the fluid menu to SOLVE.
  key End
  key Tab End
  key Tab Tab Return
  sleep 2

  import -window root -depth 8 "$scratch/screen.ppm"
  convert "$scratch/screen.ppm" "$artifacts/windows-small-screen-$name.png"
  local info client frame
  info=$(xwininfo -id "$wid")
  field() { sed -n "s/^ *$1: *\(-\?[0-9]\+\).*/\1/p" <<<"$info"; }
  client="$(field 'Absolute upper-left X'),$(field 'Absolute upper-left Y'),$(field Width),$(field Height)"
  frame=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$frame" ] || frame=0,0,0,0
  /usr/bin/python3 "$here/../small_screen_check.py" "$scratch/screen.ppm" --client "$client" \
    --frame "$frame" --ratio "$ratio" "$@" || status=1
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=
}

run_at 96 96dpi --scale-one --write-reference "$scratch/heading.txt"
run_at 144 144dpi --reference "$scratch/heading.txt"
exit $status
