#!/usr/bin/env bash
# Transcript throughput: tailprune fed 2000 values, the sentinel and 2001 empty lines, writing
# into a pipe, against its floor, cat pushing the identical output bytes through the same pipe.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{ seq 1 2000 | awk '{ print $1 % 500 }'; echo 9999; printf '\n%.0s' $(seq 1 2001); } >"$work/input"
"$build/programs/tailprune/tailprune" <"$work/input" >"$work/output"
echo "transcript: $(wc -c <"$work/output") bytes of output"

hyperfine --style basic --warmup 2 --runs 15 --export-csv "$work/times.csv" \
    -n tailprune "$build/programs/tailprune/tailprune < $work/input | cat > /dev/null" \
    -n floor "cat $work/output | cat > /dev/null" >/dev/null
awk -F, 'NR == 2 { program = $4 } NR == 3 { floor = $4 }
    END { printf "transcript: tailprune %.1f ms, floor (cat) %.1f ms, ratio %.2f (target <= 3.00)\n",
          program * 1000, floor * 1000, program / floor }' "$work/times.csv"
