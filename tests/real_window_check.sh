#!/usr/bin/env bash
# Starts blgrowth in a real X window (on a private Xvfb server), sets the gap
# and velocity sliders to their ends and presses SOLVE with synthetic X input,
# then saves a screenshot and checks it.
#
#   real_window_check.sh <blgrowth> <xgrab> <screenshot.png>
set -euo pipefail
app=$1 grab=$2 shot=$3

if [ -z "${BLGROWTH_UNDER_XVFB:-}" ]; then
  mkdir -p "$(dirname "$shot")"
  export BLGROWTH_UNDER_XVFB=1
  exec xvfb-run --auto-servernum --server-args="-screen 0 1600x1500x24 -nolisten tcp" \
    "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# What the program remembers between runs starts empty, as a new user's.
config=$(mktemp -d)
export XDG_CONFIG_HOME=$config
"$app" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$config"' EXIT

wid=$(timeout 30 xdotool search --sync --onlyvisible --name "Boundary Layer Growth between two Parallel Plates" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$wid")" # X, Y, WIDTH, HEIGHT
echo "window $wid at $X,$Y size ${WIDTH}x$HEIGHT"
sleep 0.5

click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; sleep 0.2; }

xdotool windowfocus --sync "$wid"
# A click on a slider's trough gives it the keyboard; End moves it to its maximum.
click 230 100 && xdotool key End   # gap: 50 cm
click 230 165 && xdotool key End   # velocity: 1.00 m/s
sleep 0.3
click 370 141                      # SOLVE
sleep 1

"$grab" "$shot" "$X" "$Y"
