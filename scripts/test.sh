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
#                                Windows edition is built into build/windows/
#                                by scripts/build-windows.sh, in the
#                                background from the moment its packages are
#                                installed, and its tests run last)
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
stage_names=() stage_times=() stage_cpu=() stage_results=()
failed=0
minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
# The processor time, user and system, in seconds, of the children a shell
# has waited for (of this shell by default): /proc/PID/stat's cutime and
# cstime, in clock ticks.
children_cpu() { # [PID]
  local stat fields
  stat=$(<"/proc/${1:-$$}/stat")
  read -ra fields <<<"${stat##*) }"
  echo $(((fields[13] + fields[14]) / $(getconf CLK_TCK)))
}
record() { # NAME SECONDS CPU_SECONDS|- RC
  stage_names+=("$1")
  stage_times+=("$(minutes "$2")")
  stage_cpu+=("$([ "$3" = - ] && echo - || minutes "$3")")
  if [ "$4" -eq 0 ]; then
    stage_results+=(ok)
  else
    stage_results+=("FAILED ($4)")
    failed=1
  fi
}
# stage NAME COMMAND...: runs the command, and keeps its wall-clock and
# processor time and whether it passed for the table at the end.
stage() {
  local name=$1 started=$SECONDS cpu rc=0
  shift
  echo "== $name"
  cpu=$(children_cpu)
  "$@" || rc=$?
  record "$name" $((SECONDS - started)) $(($(children_cpu) - cpu)) "$rc"
  return "$rc"
}
skipped() { # NAME WHY: a stage not run because an earlier one failed
  stage_names+=("$1") stage_times+=("-") stage_cpu+=("-") stage_results+=("not run: $2")
}
table() {
  local total=$SECONDS i
  echo
  echo "== Stage times (m:ss: wall clock, and processor time, user and system, on all cores)"
  printf '  %-44s %7s %7s\n' "" wall cpu
  for i in "${!stage_names[@]}"; do
    printf '  %-44s %7s %7s  %s\n' "${stage_names[$i]}" "${stage_times[$i]}" "${stage_cpu[$i]}" \
      "${stage_results[$i]}"
  done
  printf '  %-44s %7s\n' total "$(minutes "$total")"
}

# --------------------------------------- the Windows edition, in the background
# Qt for Windows is the longest build of the full run (half an hour on 2
# cores, the first time) and needs no display: it is built beside the native
# builds and tests, from the moment its packages are installed, at a low
# priority, so that it takes the processor time they leave (the X servers',
# browsers' and Wine's waits) and slows them little. Its output goes to
# build/windows-build.log, shown when it is done; the Windows tests run after
# it, last. In the table it is one stage with its own wall-clock time, the
# minutes of the run it spanned, and the time the foreground then waited.
windows_pid=
windows_log=build/windows-build.log
windows_status=build/windows-build.status
start_windows_build() {
  mkdir -p build
  rm -f "$windows_status"
  windows_from=$SECONDS
  echo "== Windows edition: build, in the background (output: $windows_log)"
  # A session of its own, so that an early exit stops all of it (ninja and
  # the compilers too) and nothing else; and not this shell's child, so that
  # its processor time is not counted again in the stage it ends in. It
  # writes its exit status, wall-clock and processor seconds when done.
  windows_pid=$(setsid bash -c '
    started=$SECONDS
    nice -n 15 ./scripts/build-windows.sh build/windows >"$1" 2>&1
    rc=$?
    stat=$(</proc/$$/stat)
    read -ra fields <<<"${stat##*) }"
    echo "$rc $((SECONDS - started)) $(((fields[13] + fields[14]) / $(getconf CLK_TCK)))" >"$2"
  ' windows-build "$windows_log" "$windows_status" </dev/null >/dev/null 2>&1 & echo $!)
}
# Waits for it, shows its output and records it; fails when it failed.
finish_windows_build() {
  local waited=$SECONDS rc=1 seconds=0 cpu=0
  echo "== waiting for the Windows edition's build"
  while [ ! -s "$windows_status" ] && kill -0 "$windows_pid" 2>/dev/null; do
    sleep 2
  done
  windows_pid=
  waited=$((SECONDS - waited))
  echo "== Windows edition: build (its output)"
  cat "$windows_log"
  [ -s "$windows_status" ] && read -r rc seconds cpu <"$windows_status"
  record "Windows edition: build, in the background" "$seconds" "$cpu" "$rc"
  stage_results[-1]+=" (from $(minutes "$windows_from") to $(minutes $((windows_from + seconds))))"
  record "waiting for the Windows edition's build" "$waited" - 0
  return "$rc"
}
stop_windows_build() {
  [ -n "$windows_pid" ] && kill -- -"$windows_pid" 2>/dev/null
  return 0
}
trap 'stop_windows_build; table' EXIT

# ----------------------------------------------------------------- stages
needed=()
for suite in "${suites[@]}"; do
  read -ra more <<<"${groups_of[$suite]}"
  needed+=("${more[@]}")
done
readarray -t needed < <(printf '%s\n' "${needed[@]}" | sort -u)
if [[ " ${suites[*]} " == *" default "* ]]; then
  # What the Windows edition's build needs first (scripts/build-windows.sh
  # asks for the same groups, and then finds them installed), so that it
  # can start while the rest installs.
  stage "installing packages: the Windows edition's" ./scripts/install-deps.sh program windows ||
    exit 1
  start_windows_build
  stage "installing packages: the rest" ./scripts/install-deps.sh "${needed[@]}" || exit 1
else
  stage "installing packages" ./scripts/install-deps.sh "${needed[@]}" || exit 1
fi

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
  stage "$name: the other tests${3:+ but $3}" ctest --preset "$preset" --timeout 900 \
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
      # All but the Windows edition's tests, which wait for its build.
      tests default default windows
      windows_tests_due=1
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

# Last, the Windows edition under Wine, once it is built (the first time
# also Qt for Windows, into ~/.cache/blgrowth/).
if [ -n "$windows_pid" ]; then
  if finish_windows_build; then
    if [ -n "${windows_tests_due:-}" ]; then
      stage "default: windows tests" ctest --preset default --timeout 900 -L '^windows$' || true
    fi
  else
    # They would run an old build, or none.
    skipped "default: windows tests" "the Windows edition's build failed"
  fi
fi
exit "$failed"
