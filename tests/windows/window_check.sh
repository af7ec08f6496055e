#!/usr/bin/env bash
# The Windows edition's window under Wine, on a private Xvfb server, driven
# from the keyboard alone: the gap and velocity to their ends (50 cm,
# 1.00 m/s, Air), Tab to SOLVE, Enter. Then checked from outside: the
# screenshot shows the plate bars and the red layer edges at their places
# (xgrab), and the readout, read back by OCR, says 21.502. Ctrl+S saves the
# figure as a PNG, whose pixels show the same.
#
#   window_check.sh WINDOWS_FOLDER XGRAB ARTIFACTS_DIR
#
# WINEPREFIX names the prefix to use. The screenshot and the saved figure
# stay in ARTIFACTS_DIR (windows-window.png, windows-saved.png).
set -euo pipefail
folder=$1 grab=$2 artifacts=$3

if [ -z "${BLGROWTH_UNDER_XVFB:-}" ]; then
  mkdir -p "$artifacts"
  export BLGROWTH_UNDER_XVFB=1
  exec xvfb-run --auto-servernum --server-args="-screen 0 1600x1500x24 -nolisten tcp" \
    "$0" "$@"
fi

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
shot=$artifacts/windows-window.png
saved=$artifacts/windows-saved.png
rm -f "$shot" "$saved"
scratch=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT

wine "$folder/blgrowth.exe" &
title="Boundary Layer Growth between two Parallel Plates"
wid=$(timeout 120 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$wid")" # X, Y, WIDTH, HEIGHT
echo "window $wid at $X,$Y size ${WIDTH}x$HEIGHT"
sleep 2

key() { xdotool key --window "$wid" --delay 80 "$@"; sleep 0.3; }
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
# The keyboard starts on the gap slider: End to 50 cm; Tab to the velocity
# slider, End to 1.00 m/s; Tab past the fluid menu (Air) to SOLVE; Enter.
key End
key Tab End
key Tab Tab Return
sleep 2

status=0
"$grab" "$shot" "$X" "$Y" || status=1

# The readout: "Entry Length = " at window (960, 145), its value at
# (1095, 145), enlarged for the OCR.
read_readout() { # PICTURE X Y SCALE
  convert "$1" -crop "$((200 * $4))x$((30 * $4))+$2+$3" +repage -resize 300% \
          -colorspace Gray "$scratch/readout.png"
  tesseract "$scratch/readout.png" - --psm 7 2>/dev/null | tr -d ' \n'
}
value=$(read_readout "$shot" $((X + 1090)) $((Y + 143)) 1)
echo "readout on screen: '$value'"
[ "$value" = 21.502 ] || { echo "FAIL: the readout reads '$value', not 21.502"; status=1; }

# Ctrl+S: the save dialog (Wine's own) takes a file name and Enter.
key ctrl+s
sleep 3
xdotool type --delay 40 "Z:${saved//\//\\}"
xdotool key Return
for _ in $(seq 1 40); do [ -s "$saved" ] && break; sleep 0.5; done
if [ ! -s "$saved" ]; then
  echo "FAIL: Ctrl+S wrote no $saved"
  status=1
else
  identify "$saved"
  # A saved PNG has twice the figure's pixels; the figure's origin is the
  # window's (525, 140), so the value stands at (570, 5) in it.
  value=$(read_readout "$saved" $((2 * 565)) $((2 * 3)) 2)
  echo "readout in the saved figure: '$value'"
  [ "$value" = 21.502 ] || { echo "FAIL: the saved figure reads '$value'"; status=1; }
  red=$(convert "$saved" -crop $((2 * 775))x$((2 * 385))+$((2 * 125))+$((2 * 70)) +repage \
          -fx 'r > 0.8 && g < 0.35 && b < 0.35 ? 1 : 0' -format '%[fx:mean*w*h]' info:)
  echo "red pixels in the saved figure's plot area: ${red%.*}"
  [ "${red%.*}" -gt 2000 ] || { echo "FAIL: too few red pixels in the saved figure"; status=1; }
fi
exit $status
