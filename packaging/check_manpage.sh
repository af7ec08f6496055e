#!/usr/bin/env bash
# The manual page in the sources is what help2man makes of the program's
# --help and --version today (but for the month it was made in).
#
#   check_manpage.sh <blgrowth> <committed blgrowth.1> <the page's one-line name>
set -euo pipefail
program=$1 committed=$2 name=$3
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
help2man --no-info --section=1 "--name=$name" \
  --output="$fresh" "$program"
if ! diff <(grep -v '^\.TH ' "$committed") <(grep -v '^\.TH ' "$fresh"); then
  echo "assets/blgrowth.1 is out of date with --help: run cmake --build build --target manpage"
  exit 1
fi
echo "the manual page agrees with --help"
