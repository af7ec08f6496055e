#!/usr/bin/env bash
# Writes the seed corpus: little-endian IEEE doubles, three per growth input
# (H, u, nu: 24 bytes) and one per readout input (8 bytes). Rerun after
# editing the lists; libFuzzer finds everything else from these.
set -euo pipefail
cd "$(dirname "$0")/corpus"

# name H u nu  (m, m/s, m^2/s; also inf, -inf, and nan for the quiet NaN
# with the sign bit clear)
growth=(
  "air-gap0.5-u1 0.5 1 1.575e-05"
  "water-gap0.1-u0.05 0.1 0.05 8.743e-07"
  "freon-gap0.5-u1 0.5 1 2.457e-08"
  "oil-gap0.01-u0.01 0.01 0.01 0.0001177"
  "air-gap0 0 1 1.575e-05"
  "air-u0 0.5 0 1.575e-05"
  "air-u-negative 0.5 -1 1.575e-05"
  "air-gap-negative -0.5 1 1.575e-05"
  "air-gap-nan nan 1 1.575e-05"
  "nu-inf 0.5 1 inf"
  "nu-0 0.5 1 0"
)
# name value (m)
readout=(
  "half 0.5"
  "entry 21.5123"
  "small 0.011"
  "tie-below 2.0005"
  "integer 2"
  "large 1e23"
  "negative-zero -0.0"
  "nan nan"
  "minus-inf -inf"
)

rm -rf growth readout
mkdir -p growth readout
# Perl's own "nan" has the sign bit set; spell the positive one out in bits.
doubles() {
  perl -e 'print map { $_ eq "nan" ? pack("Q<", 0x7ff8000000000000) : pack("d<", $_) } @ARGV' \
    -- "$@"
}
for entry in "${growth[@]}"; do
  read -r name H u nu <<<"$entry"
  doubles "$H" "$u" "$nu" >"growth/$name"
done
for entry in "${readout[@]}"; do
  read -r name v <<<"$entry"
  doubles "$v" >"readout/$name"
done
