#!/usr/bin/env bash
# What a screen-reader user gets: blgrowth in a real window with the
# accessibility bus on, the inputs set and SOLVE pressed with the keyboard
# alone, then the window read from outside through AT-SPI.
#
#   screen_reader_check.sh <blgrowth> <tree.txt>
set -euo pipefail
app=$1 tree=$2
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${BLGROWTH_IN_ACCESSIBILITY_SESSION:-}" ]; then
  mkdir -p "$(dirname "$tree")"
  exec "$here/with_accessibility_bus.sh" "$0" "$@"
fi

expected=$(mktemp)
"$app" --fluid Air --gap 50 --velocity 1.00 --json >"$expected"

"$app" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -f "$expected"' EXIT

title="Boundary Layer Growth between two Parallel Plates"
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
xdotool windowfocus --sync "$wid"
sleep 0.5

# The keyboard alone: the gap slider has the focus first; End takes a slider
# to its end, Tab goes on to the next input; Air is the fluid already; Return
# on SOLVE solves.
key() { xdotool key --window "$wid" "$@"; sleep 0.15; }
key End          # gap: 50 cm
key Tab End      # velocity: 1.00 m/s
key Tab          # fluid: Air
key Tab Return   # SOLVE
sleep 1

/usr/bin/python3 "$here/read_accessibility_tree.py" "$expected" "$tree"

# Then the plot's reading cursor: Tab from SOLVE gives the plot the focus,
# End takes the cursor to the end of the 5 m shown; what is read there was
# worked out by hand (Rex = 5 / 1.575e-5; the layer by the blend of Blasius
# and the 1/7 law).
key Tab End
/usr/bin/python3 "$here/read_plot_cursor.py" "Boundary-layer growth plot: 5.000 m: Reynolds number \
317,460, transitional, layer 48.7 mm, core 402.7 mm"

# Tab from the plot to the span menu; Down shows the plates to where the
# layers meet, and the plot says so; Up back to the first 5 m.
key Tab Down
/usr/bin/python3 "$here/read_teaching_controls.py" span-meeting
key Up
/usr/bin/python3 "$here/read_teaching_controls.py" span-first

# The controls beyond SOLVE, driven through the bus as a screen reader user
# drives them: solving while the gap slider moves, Keep; then F1 and the
# formulas read in words.
/usr/bin/python3 "$here/read_teaching_controls.py" live
key F1
/usr/bin/python3 "$here/read_teaching_controls.py" formulas
