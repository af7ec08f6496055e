#!/usr/bin/env bash
# Takes the README's pictures of the window's teaching controls: blgrowth
# under a private X server (with openbox, as a desktop places it), driven
# with the keyboard and the pointer as a student would, each picture saved
# into docs/.
#
#   scripts/screenshots.sh [build/app/blgrowth]
#
# Needs the desktop test packages (scripts/install-deps.sh desktop).
set -euo pipefail
cd "$(dirname "$0")/.."
app=$(realpath "${1:-build/app/blgrowth}")

if [ -z "${BLGROWTH_SCREENSHOTS_SCREEN:-}" ]; then
  # One X server per screen size: 1600 x 1500 holds the whole window at
  # scale 1; 1366 x 768 is a student's laptop.
  for screen in 1600x1500 1366x768; do
    BLGROWTH_SCREENSHOTS_SCREEN=$screen xvfb-run --auto-servernum \
      --server-args="-screen 0 ${screen}x24 -nolisten tcp" "$0" "$app"
  done
  exit 0
fi

work=$(mktemp -d)
wm= pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# On the laptop's screen a window manager frames and places the window as a
# desktop does; the large screen shows the window bare, at scale 1.
if [ "$BLGROWTH_SCREENSHOTS_SCREEN" = 1366x768 ]; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config

# start: blgrowth anew, as a new user opens it; its window's client area.
start() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$XDG_CONFIG_HOME"
  "$app" &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "Boundary Layer Growth" | head -n 1)
  xdotool windowfocus --sync "$wid"
  sleep 0.8
  eval "$(xdotool getwindowgeometry --shell "$wid")" # X, Y, WIDTH, HEIGHT
}
key() { xdotool key --delay 30 "$@"; sleep 0.2; }
click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }
# grab FILE WIDTHxHEIGHT: the top-left part of the window's client area.
grab() {
  sleep 0.8
  import -window root -depth 8 -crop "$2+$X+$Y" +repage "docs/$1"
  echo "docs/$1"
}
# The inputs set by the pointer and the keys, as a student sets them: a
# click on a slider's trough gives it the keys, End takes it to its end and
# Left steps it back; a click opens the fluid menu.
gap() { click 230 100; key End; for _ in $(seq $((50 - $1))); do xdotool key Left; done; }
velocityAtEnd() { click 230 165; key End; }
fluid() { click 430 91; key "$1" Return; } # Home: Air, End: Water
solve() { click 370 141; }

if [ "$BLGROWTH_SCREENSHOTS_SCREEN" = 1366x768 ]; then
  # The reading cursor at 3.15 m, where the transition begins, from the
  # keyboard alone on a laptop's screen: the gap slider has the keys first;
  # Tab from SOLVE gives the plot the keys; Right moves the cursor 1 cm.
  start
  key End Tab End Tab Tab Return Tab
  for _ in $(seq 63); do xdotool key Right Right Right Right Right; done
  sleep 0.8
  import -window root -depth 8 docs/cursor-screenshot.png
  echo docs/cursor-screenshot.png
  exit 0
fi

# To where the layers meet, Air at 50 cm: the span menu's second choice.
start
gap 50
velocityAtEnd
solve
click 650 91
key Down Return
grab span-screenshot.png 1590x700

# Two results kept: Air and Water at 50 cm, then Air at 25 cm shown over
# them, to where the layers meet.
click 860 91              # Keep Air, 50 cm
fluid End
solve
click 860 91              # Keep Water, 50 cm
fluid Home
gap 25
solve
grab compare-screenshot.png 1590x700

# How blgrowth computes, for Air at 25 cm.
key F1
sleep 1
dialog=$(xdotool search --onlyvisible --name "How blgrowth computes" | head -n 1)
import -window "$dialog" -depth 8 docs/formulas-screenshot.png
echo docs/formulas-screenshot.png
