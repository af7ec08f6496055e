#!/usr/bin/env bash
# The Windows edition's window under Wine, on a private Xvfb server, driven
# from the keyboard alone: the gap and velocity to their ends (50 cm,
# 1.00 m/s, Air), Tab to SOLVE, Enter. Then checked from outside: the
# screenshot shows the plate bars and the red layer edges at their places
# (xgrab), and the readout, read back by OCR, says 21.502. Ctrl+S saves the
# figure as a PNG, whose pixels show the same; Ctrl+C puts the same picture
# on the Windows clipboard.
#
#   window_check.sh WINDOWS_FOLDER XGRAB ARTIFACTS_DIR [TOOLS_FOLDER]
#
# TOOLS_FOLDER holds clipboard_picture.exe (default: WINDOWS_FOLDER).
#
# WINEPREFIX names the prefix to copy. The screenshot and the saved and copied
# figures stay in ARTIFACTS_DIR (windows-window.png, windows-saved.png,
# windows-copied.png).
set -euo pipefail
folder=$1 grab=$2 artifacts=$3 tools=${4:-$1}

if [ -z "${BLGROWTH_UNDER_XVFB:-}" ]; then
  mkdir -p "$artifacts"
  export BLGROWTH_UNDER_XVFB=1
  exec xvfb-run --auto-servernum --server-args="-screen 0 1600x1500x24 -nolisten tcp" \
    "$0" "$@"
fi

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
shot=$artifacts/windows-window.png
saved=$artifacts/windows-saved.png
copied=$artifacts/windows-copied.png
rm -f "$shot" "$saved" "$copied"
scratch=$(mktemp -d)
program=
# A prefix of this check's own, copied (a second or two): a Wine server
# shared with the Windows tests that run beside it belongs to the display of
# whichever started it, and this window would wait for a desktop there.
cp -a "$WINEPREFIX" "$scratch/prefix"
export WINEPREFIX=$scratch/prefix
trap '[ -n "$program" ] && kill "$program" 2>/dev/null; wineserver -k 2>/dev/null; rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR=$scratch # for xgrab, a Qt program of this machine's

wine "$folder/blgrowth.exe" &
program=$!
title="Boundary Layer Growth between two Parallel Plates"
# The window's X id and its geometry (X, Y, WIDTH, HEIGHT), waiting up to
# two minutes for it. Wine may put an X window up and replace it while the
# program starts (it had gone by the time its geometry was asked for, once,
# on a busy machine): a window that vanishes between the search and the
# question is looked for again.
find_window() {
  local deadline=$((SECONDS + 120)) id geometry
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ] && geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null); then
      wid=$id
      eval "$geometry"
      return 0
    fi
    sleep 0.5
  done
  echo "FAIL: no window \"$title\" within two minutes"
  return 1
}
find_window
sleep 2
find_window # the window as it stands once the program has settled
echo "window $wid at $X,$Y size ${WIDTH}x$HEIGHT"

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

# The readout's value: from window (1095, 145) to the unit "m", which stands
# at (1150, 145) or further right; the figure holds it at (570, 5) from its
# origin, the window's (525, 140). Enlarged for the OCR, which reads the
# value and the unit's "m".
read_readout() { # PICTURE X Y SCALE
  convert "$1" -crop "$((80 * $4))x$((30 * $4))+$2+$3" +repage -resize $((300 / $4))% \
          -colorspace Gray "$scratch/readout.png"
  tesseract "$scratch/readout.png" - --psm 7 2>/dev/null | tr -d ' \n' | sed 's/m$//'
}
value=$(read_readout "$shot" $((X + 1095)) $((Y + 143)) 1)
echo "readout on screen: '$value'"
[ "$value" = 21.502 ] || { echo "FAIL: the readout reads '$value', not 21.502"; status=1; }

# Checks a saved or copied figure: twice the figure's pixels, the readout
# reading 21.502 and the red layer edges in its plot area.
check_figure() { # PICTURE WHAT
  identify "$1"
  [ "$(identify -format '%wx%h' "$1")" = 2000x1020 ] || { echo "FAIL: $2 is not 2000x1020"; status=1; }
  value=$(read_readout "$1" $((2 * 570)) $((2 * 3)) 2)
  echo "readout in $2: '$value'"
  [ "$value" = 21.502 ] || { echo "FAIL: $2 reads '$value'"; status=1; }
  red=$(convert "$1" -crop $((2 * 775))x$((2 * 385))+$((2 * 125))+$((2 * 70)) +repage \
          -fx 'r > 0.8 && g < 0.35 && b < 0.35 ? 1 : 0' -format '%[fx:mean*w*h]' info:)
  echo "red pixels in the plot area of $2: ${red%.*}"
  [ "${red%.*}" -gt 2000 ] || { echo "FAIL: too few red pixels in $2"; status=1; }
}

# Ctrl+C: the picture on the Windows clipboard, read from the Windows side
# (Wine's bridge to the X clipboard offers it but does not convert it).
# The keyboard back to the window first: the screenshot took it.
xdotool windowfocus --sync "$wid"
key ctrl+c
if wine "$tools/clipboard_picture.exe" "Z:${scratch//\//\\}\\copied.bmp" &&
   convert "$scratch/copied.bmp" "$copied"; then
  check_figure "$copied" "the copied figure"
else
  echo "FAIL: Ctrl+C put no picture on the clipboard"
  status=1
fi

# Ctrl+S: the save dialog (Wine's own) opens with the suggested name in
# its name box; a full name in its place, and Enter.
key ctrl+s
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name "^Save the result\$" | head -n 1)
xdotool windowfocus --sync "$dialog"
sleep 1
xdotool key --delay 80 End shift+Home Delete
xdotool type --delay 40 "Z:${saved//\//\\}"
xdotool key Return
sleep 1
for _ in $(seq 1 40); do [ -s "$saved" ] && break; sleep 0.5; done
if [ ! -s "$saved" ]; then
  echo "FAIL: Ctrl+S wrote no $saved"
  status=1
else
  check_figure "$saved" "the saved figure"
fi
exit $status
