#!/usr/bin/env bash
# Installs what is missing, builds, runs the tests headless, and ends with a
# table of how long each stage took (also when a stage failed; the exit
# status is then non-zero).
#
#   scripts/test.sh              everything, what CI runs: the three suites
#                                below, one after the other
#   scripts/test.sh --quick      the quick loop, after every change: the
#                                model, results, command-line and widget
#                                tests (labels unit, cli, window) from the
#                                plain build in build/, which it builds only
#                                as far as they need
#   scripts/test.sh --plain      the plain build, in build/: every test, the
#                                browser edition in three engines and the
#                                Windows edition under Wine included (the
#                                Windows edition is built first, into
#                                build/windows/, by scripts/build-windows.sh)
#   scripts/test.sh --sanitize   the tests of the program's own C++ again
#                                (labels unit, cli, window, soak,
#                                accessibility), built with AddressSanitizer
#                                and UndefinedBehaviorSanitizer, in
#                                build-sanitize/
#   scripts/test.sh --core       the model and the results library alone,
#                                built as if Qt were not installed, in
#                                build-core/
set -uo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  "") suites=(default sanitize core) ;;
  --quick) suites=(quick) ;;
  --plain) suites=(default) ;;
  --sanitize) suites=(sanitize) ;;
  --core) suites=(core) ;;
  *) echo "usage: $0 [--quick | --plain | --sanitize | --core]" >&2; exit 2 ;;
esac

# The package groups of scripts/install-deps.sh each suite needs.
declare -A groups_of=(
  [quick]="program tests"
  [default]="build program tests desktop bench fuzz static web browsers windows packaging"
  [sanitize]="program tests desktop"
  [core]="build tests"
)

# ------------------------------------------------------------ stage times
stage_names=() stage_times=() stage_results=()
failed=0
# stage NAME COMMAND...: runs the command, and keeps its wall-clock time and
# whether it passed for the table at the end.
stage() {
  local name=$1 started=$SECONDS rc=0
  shift
  echo "== $name"
  "$@" || rc=$?
  local seconds=$((SECONDS - started))
  stage_names+=("$name")
  stage_times+=("$(printf '%d:%02d' $((seconds / 60)) $((seconds % 60)))")
  if [ "$rc" -eq 0 ]; then
    stage_results+=(ok)
  else
    stage_results+=("FAILED ($rc)")
    failed=1
  fi
  return "$rc"
}
skipped() { # NAME WHY: a stage not run because an earlier one failed
  stage_names+=("$1") stage_times+=("-") stage_results+=("not run: $2")
}
table() {
  local total=$SECONDS i
  echo
  echo "== Stage times (wall clock, m:ss)"
  for i in "${!stage_names[@]}"; do
    printf '  %-36s %7s  %s\n' "${stage_names[$i]}" "${stage_times[$i]}" "${stage_results[$i]}"
  done
  printf '  %-36s %7s\n' total "$(printf '%d:%02d' $((total / 60)) $((total % 60)))"
}
trap table EXIT

# ----------------------------------------------------------------- stages
needed=()
for suite in "${suites[@]}"; do
  read -ra more <<<"${groups_of[$suite]}"
  needed+=("${more[@]}")
done
readarray -t needed < <(printf '%s\n' "${needed[@]}" | sort -u)
stage "installing packages" ./scripts/install-deps.sh "${needed[@]}" || exit 1

configure_and_build() { # CONFIGURE_PRESET BUILD_PRESET
  cmake --preset "$1" >/dev/null && cmake --build --preset "$2"
}
# The full run proves every part: a part the configure left out for want of
# its tools (cmake/parts.cmake) fails it instead of passing unseen.
nothing_skipped() { # BUILD_DIR
  [ ! -s "$1/skipped-parts.txt" ] && return 0
  echo "Left out of $1 for want of their tools:" >&2
  cat "$1/skipped-parts.txt" >&2
  echo >&2
  return 1
}

# The tests that run the program's own code in a process of their own, with
# nothing shared (labels unit, cli, window), run several at a time, one per
# core; the rest (X servers, browsers, Wine, the soak's memory figures) one
# after the other, as they were written to run.
jobs=$(nproc)
own='unit|cli|window'
# tests PRESET NAME [LABEL]: the preset's tests in those two stages, but for
# those labelled LABEL.
tests() {
  local preset=$1 name=$2 leave_out=${3:+|$3}
  stage "$name: unit, cli, window tests" ctest --preset "$preset" --timeout 900 -j "$jobs" \
    -L "^($own)\$" || true
  stage "$name: the other tests" ctest --preset "$preset" --timeout 900 \
    -LE "^($own$leave_out)\$" || true
}

for suite in "${suites[@]}"; do
  case $suite in
    quick)
      # The plain build's folder, configured as the full run configures it
      # (parts whose tools are not installed are left out, with a warning),
      # built only as far as these tests need.
      # Every test of the loop built: none left out unseen.
      if stage "quick: configure and build" configure_and_build default quick &&
         stage "quick: every test built" python3 scripts/check_test_loops.py . build; then
        stage "quick: tests" ctest --preset quick --timeout 900 -j "$jobs" || true
      else
        skipped "quick: tests" "the build failed"
      fi
      ;;
    default)
      if ! stage "default: configure and build" configure_and_build default default ||
         ! stage "default: all parts configured" nothing_skipped build; then
        skipped "default: tests" "the build failed"
        continue
      fi
      # The Windows edition, built before the tests that run it under Wine
      # (the first time also Qt for Windows, into ~/.cache/blgrowth/).
      if stage "Windows edition: build" ./scripts/build-windows.sh build/windows; then
        tests default default
      else
        # Its tests would run an old build, or none.
        tests default "default (not windows)" windows
      fi
      ;;
    sanitize)
      if stage "sanitize: configure and build" configure_and_build sanitize sanitize; then
        tests sanitize sanitize
      else
        skipped "sanitize: tests" "the build failed"
      fi
      ;;
    core)
      if stage "core: configure and build" configure_and_build core core; then
        stage "core: tests" ctest --preset core --timeout 900 -j "$jobs" || true
      else
        skipped "core: tests" "the build failed"
      fi
      ;;
  esac
done
exit "$failed"
