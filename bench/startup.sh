#!/usr/bin/env bash
# Start-up: antri choosing 5 at once, against its floor, a trivial C++ program started the same way.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

hyperfine --style basic -N --warmup 20 --runs 300 --export-csv "$work/times.csv" \
    --input <(printf '5\n') \
    -n antri "$build/programs/antri/antri" \
    -n floor "$build/bench/trivial_program" >/dev/null 2>&1 || {
    # hyperfine before 1.16 has no --input: feed standard input through a shell for both.
    hyperfine --style basic --warmup 20 --runs 300 --export-csv "$work/times.csv" \
        -n antri "printf '5\n' | $build/programs/antri/antri" \
        -n floor "printf '5\n' | $build/bench/trivial_program" >/dev/null 2>&1
}
awk -F, 'NR == 2 { program = $4 } NR == 3 { floor = $4 }
    END { printf "start-up: antri %.2f ms, floor (trivial C++ program) %.2f ms, ratio %.2f (target <= 2.00)\n",
          program * 1000, floor * 1000, program / floor }' "$work/times.csv"
