#!/usr/bin/env bash
# Start-up: antri choosing 5 at once, against its floor, a trivial C++ program started the same
# way, alternately in the same rounds.
#   startup.sh BENCH_BUILD [PACKAGE_BUILD]
set -euo pipefail
build=$1
package=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '5\n' >"$work/input"
runs=("antri=$build/programs/antri/antri<$work/input" "floor=$build/bench/trivial_program<$work/input")
pairs=(antri/floor)
if [ -n "$package" ]; then
    runs+=("package=$package/programs/antri/antri<$work/input")
    pairs+=(package/floor)
fi
"$build/bench/paired_runs" 300 20 "${runs[@]}" -- "${pairs[@]}" | sed 's/^/start-up: /'
echo "start-up: target antri/floor <= 1.20"
