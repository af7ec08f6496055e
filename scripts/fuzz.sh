#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ and fuzzes each for a while.
#
#   scripts/fuzz.sh [--keep-going] [SECONDS]     default: 600 s per target
#
# The fuzzers are configured straight from fuzz/ into build-fuzz/ (no Qt
# needed). Each target grows its own corpus in build-fuzz/corpus/<target>/,
# seeded from fuzz/corpus/<target>/ and kept between runs; an input that
# fails a property is saved in build-fuzz/artifacts/<target>/. By default a
# target stops at its first failure; --keep-going runs libFuzzer in fork mode
# and goes on collecting failing inputs for the whole time. The exit code is
# non-zero when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."

keep_going=0
if [ "${1:-}" = --keep-going ]; then
  keep_going=1
  shift
fi
seconds=${1:-600}
case "$seconds" in
  '' | *[!0-9]*) echo "usage: $0 [--keep-going] [SECONDS]" >&2; exit 2 ;;
esac

./scripts/install-deps.sh fuzz
build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

status=0
for target in growth readout; do
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  cp -n fuzz/corpus/"$target"/* "$corpus"/
  saved_before=$(ls -A "$artifacts" | wc -l)
  max_len=$(stat -c %s "$(ls -d fuzz/corpus/"$target"/* | head -n 1)")
  args=(-max_total_time="$seconds" -max_len="$max_len" -dict=fuzz/doubles.dict
        -artifact_prefix="$artifacts/" -print_final_stats=1)
  [ "$keep_going" -eq 1 ] && args+=(-fork=1 -ignore_crashes=1)
  echo "== $target: ${seconds} s, corpus $corpus"
  rc=0
  "$build/${target}_fuzzer" "${args[@]}" "$corpus" || rc=$?
  saved=$(($(ls -A "$artifacts" | wc -l) - saved_before))
  if [ "$saved" -gt 0 ]; then
    echo "== $target: FAILED, $saved new failing inputs in $artifacts/" >&2
    status=1
  elif [ "$rc" -ne 0 ]; then
    echo "== $target: FAILED, libFuzzer exited with $rc" >&2
    status=1
  fi
done
exit "$status"
