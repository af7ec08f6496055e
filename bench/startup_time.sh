#!/usr/bin/env bash
# Times blgrowth from its start until its window is mapped, on a private Xvfb
# server, polling for the window every 5 ms (xdotool's own --sync polls only
# every half second). Prints each run and the median, in milliseconds.
#
#   bench/startup_time.sh <blgrowth> [RUNS]     default: 15 runs
set -euo pipefail
app=$1 runs=${2:-15}
title="Boundary Layer Growth between two Parallel Plates"

if [ -z "${BLGROWTH_UNDER_XVFB:-}" ]; then
  export BLGROWTH_UNDER_XVFB=1
  exec xvfb-run --auto-servernum --server-args="-screen 0 1600x1500x24 -nolisten tcp" \
    "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$app" &
  pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  ms=$(((end - start) / 1000000))
  times+=("$ms")
  echo "start-up to a mapped window: $ms ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "median of $runs runs: $median ms"
