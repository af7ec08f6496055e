#!/usr/bin/env bash
# A short, reproducible libFuzzer run for CTest:
#
#   short_run.sh FUZZER SEED_CORPUS WORK_DIR RUNS
#
# The seed corpus is copied into WORK_DIR first, because libFuzzer adds the
# inputs it finds to the corpus directory it is given. A failed property, a
# sanitizer report or a crash makes libFuzzer, and so this script, exit
# non-zero; the input that did it is left in WORK_DIR.
#
# The run is the same every time: -seed=1, a fixed number of runs, no timed
# re-reading of the corpus directory (-reload=0), and no address-space
# randomisation where the system lets us turn it off, because pointer
# comparisons in the instrumented code otherwise feed different values into
# the mutations and the coverage from run to run.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 FUZZER SEED_CORPUS WORK_DIR RUNS" >&2; exit 2; }
fuzzer=$1 seeds=$2 work=$3 runs=$4
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work/corpus"
cp "$seeds"/* "$work/corpus/"
# Each target reads a fixed number of doubles; the seeds all have that size.
max_len=$(stat -c %s "$(ls -d "$seeds"/* | head -n 1)")

fixed_layout=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  fixed_layout=(setarch "$(uname -m)" -R)
fi

exec "${fixed_layout[@]}" "$fuzzer" -seed=1 -runs="$runs" -reload=0 -max_len="$max_len" \
  -dict="$here/doubles.dict" -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus"
