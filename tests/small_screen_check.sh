#!/usr/bin/env bash
# blgrowth on a screen of a given size, as a desktop shows it: on a private X
# server with a window manager (openbox, which frames and places windows),
# with the accessibility bus on. The window opens, the inputs are set and
# SOLVE pressed with the keyboard alone, then the whole screen is saved and
# checked (small_screen_check.py): the window's frame on the screen, the
# whole figure shown at one scale, the heading's text large enough, and the
# plate bars where AT-SPI says they are.
#
#   small_screen_check.sh <blgrowth> <screenshot.png> WIDTHxHEIGHT QT_SCALE_FACTOR
#       [small_screen_check.py's options: --heading PX,
#        --scale-one]
#
# The screen's size is in device pixels; a scale factor of 2 on 2560x1440
# stands in for a laptop's high-resolution screen at 200 %.
set -euo pipefail
app=$1 shot=$2 screen=$3 factor=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${BLGROWTH_IN_ACCESSIBILITY_SESSION:-}" ]; then
  mkdir -p "$(dirname "$shot")"
  export BLGROWTH_SCREEN="${screen}x24"
  exec "$here/with_accessibility_bus.sh" "$0" "$app" "$shot" "$screen" "$factor" "$@"
fi

work=$(mktemp -d)
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The window manager is up once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }

QT_SCALE_FACTOR=$factor "$app" &
pid=$!

title="Boundary Layer Growth between two Parallel Plates"
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
# The window manager frames and places the window, and the window fits
# itself within the screen once it knows its frame: wait until its place and
# size stay the same for a second.
last=
for _ in $(seq 50); do
  now=$(xwininfo -id "$wid" | grep -E 'Absolute|Width|Height' | tr -s ' ' | tr '\n' ' ')
  [ "$now" = "$last" ] && break
  last=$now
  sleep 1
done

xdotool windowactivate --sync "$wid"
sleep 0.5
# The keyboard alone: the gap slider has the focus first; End takes a slider
# to its end, Tab goes on to the next input; Air is the fluid already; Return
# on SOLVE solves.
key() { xdotool key --window "$wid" "$@"; sleep 0.15; }
key End          # gap: 50 cm
key Tab End      # velocity: 1.00 m/s
key Tab          # fluid: Air
key Tab Return   # SOLVE

info=$(xwininfo -id "$wid")
field() { sed -n "s/^ *$1: *\(-\?[0-9]\+\).*/\1/p" <<<"$info"; }
client="$(field 'Absolute upper-left X'),$(field 'Absolute upper-left Y'),$(field Width),$(field Height)"
frame=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
[ -n "$frame" ] || frame=0,0,0,0

# The result is drawn once the keys have gone through and the window has
# painted, later on a busy machine: the screen is checked until it passes,
# for at most about 15 seconds, and the last check's findings are what fail.
for attempt in $(seq 10); do
  sleep 1.5
  import -window root -depth 8 "$work/screen.ppm"
  if /usr/bin/python3 "$here/small_screen_check.py" "$work/screen.ppm" --client "$client" \
       --frame "$frame" --ratio "$factor" --atspi "$@" >"$work/check.txt" 2>&1; then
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
