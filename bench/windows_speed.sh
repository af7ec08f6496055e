#!/usr/bin/env bash
# The Windows edition under Wine beside the Linux program, in one run:
# - start-up to a mapped window (bench/startup_time.sh, for each);
# - the command line: --version, and the whole table (81,600 rows) written
#   to the null device, alternately, ROUNDS times each (wall-clock ms).
# Wine's server is started first and kept, as on a desktop where Wine is
# already running; its first start (about 10 s) is not counted.
#
#   bench/windows_speed.sh LINUX_BLGROWTH WINDOWS_FOLDER [ROUNDS]   default: 5
#
# WINEPREFIX names the prefix (for example build/windows/wineprefix).
set -euo pipefail
linux=$(realpath "$1") folder=$(realpath "$2") rounds=${3:-5}
here=$(dirname "$0")
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
scratch=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
wineserver -p
DISPLAY= wine "$folder/blgrowth.com" --version >/dev/null

ms() { # COMMAND...: wall-clock milliseconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { sort -n | sed -n "$(((rounds + 1) / 2))p"; }

printf '#!/bin/sh\nexec wine "%s/blgrowth.exe"\n' "$folder" >"$scratch/windows-window"
chmod +x "$scratch/windows-window"
echo "== start-up to a mapped window, Linux"
"$here/startup_time.sh" "$linux" "$rounds" | tail -n 1
echo "== start-up to a mapped window, Windows edition under Wine"
"$here/startup_time.sh" "$scratch/windows-window" "$rounds" | tail -n 1

for what in "--version" "--table --output NUL"; do
  linux_times=() wine_times=()
  for _ in $(seq "$rounds"); do
    # shellcheck disable=SC2086 # the options are words
    linux_times+=("$(ms "$linux" ${what/NUL//dev/null})")
    # shellcheck disable=SC2086
    wine_times+=("$(DISPLAY= ms wine "$folder/blgrowth.com" $what)")
  done
  echo "== blgrowth $what: Linux $(printf '%s\n' "${linux_times[@]}" | median) ms," \
       "Wine $(printf '%s\n' "${wine_times[@]}" | median) ms (medians of $rounds)"
done
