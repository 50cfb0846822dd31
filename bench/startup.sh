#!/usr/bin/env bash
# Start-up: antri choosing 5 at once, against two floors started the same way, alternately in the
# same rounds: a C++ program that writes one word through iostream (bench/trivial.cpp) and one
# that does nothing (bench/empty_main.cpp, which loads no C++ library).
#   startup.sh BENCH_BUILD [PACKAGE_BUILD]
set -euo pipefail
build=$1
package=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '5\n' >"$work/input"
runs=("antri=$build/programs/antri/antri<$work/input" "floor=$build/bench/trivial_program<$work/input"
    "empty=$build/bench/empty_program<$work/input")
pairs=(antri/floor antri/empty floor/empty)
if [ -n "$package" ]; then
    runs+=("package=$package/programs/antri/antri<$work/input")
    pairs+=(package/floor package/empty)
fi
"$build/bench/paired_runs" 300 20 "${runs[@]}" -- "${pairs[@]}" | sed 's/^/start-up: /'
echo "start-up: targets antri/floor <= 1.00, package/floor <= 1.00"
