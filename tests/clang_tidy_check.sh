#!/usr/bin/env bash
# clang-tidy (the checks of .clang-tidy) over the sources of a compilation
# database whose path under the source folder matches a pattern (a Python
# regular expression, without the ".cpp"); fails on any finding. The
# WebAssembly bindings include Emscripten's headers, which only em++'s own
# target, sysroot and definitions find: --emscripten passes them on.
#
#   clang_tidy_check.sh <build dir> <source dir> <pattern> [--emscripten]
#   clang_tidy_check.sh build . '(model|results/[^/]+|platform)/[^/]*'
set -euo pipefail
build=$1
source=$(cd "$2" && pwd)
files="^$(printf '%s' "$source" | sed 's/[][\.*^$?+(){}|]/\\&/g')/($3)\.cpp\$"
echo "clang-tidy on $files"
extra=()
if [ "${4:-}" = --emscripten ]; then
    # Debian's em++ needs Node to find Emscripten's acorn.
    for flag in $(NODE_PATH=/usr/share/nodejs em++ --cflags); do
        extra+=("-extra-arg-before=$flag")
    done
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT

status=0
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "${extra[@]}" "$files" >"$log" 2>&1 || status=$?
# A file that does not compile makes clang-tidy fail; a finding is a
# warning, which does not.
if grep -E '(warning|error): ' "$log" || [ "$status" -ne 0 ]; then
    echo "clang-tidy found the above (run: $0 $*)"
    [ "$status" -ne 0 ] && tail -n 20 "$log"
    exit 1
fi
checked=$(grep -c '^clang-tidy' "$log" || true)
echo "clang-tidy: $checked files, no findings"
[ "$checked" -gt 0 ] || { echo "no file matched $files"; exit 1; }
