#!/usr/bin/env bash
# Transcript throughput: tailprune fed 2000 values, the sentinel and 2001 empty lines, writing
# into a pipe, against three peers run in the same rounds: a plain stdio port of the program, the
# hand-written floor (the same list work and bytes through one buffer) and cat pushing the
# identical output bytes through the same pipe; and, given a package build, the package's
# tailprune against the port, and given the default preset's build too (what `bash scripts/run`
# builds), its tailprune against the package's. Every program's output must equal ours first.
#   transcript.sh BENCH_BUILD [PACKAGE_BUILD [DEFAULT_BUILD]]
set -euo pipefail
build=$1
package=${2:-}
default=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours=$build/programs/tailprune/tailprune
port=$build/bench/tailprune_port
floor=$build/bench/transcript_floor
peers=("$port" "$floor")
runs=("tailprune=$ours<$work/input" "port=$port<$work/input" "floor=$floor<$work/input"
    "cat=/bin/cat<$work/output")
pairs=(tailprune/port tailprune/floor tailprune/cat)
if [ -n "$package" ]; then
    peers+=("$package/programs/tailprune/tailprune")
    runs+=("package=$package/programs/tailprune/tailprune<$work/input")
    pairs+=(package/port package/cat)
fi
if [ -n "$default" ]; then
    peers+=("$default/programs/tailprune/tailprune")
    runs+=("default=$default/programs/tailprune/tailprune<$work/input")
    pairs+=(default/port)
    if [ -n "$package" ]; then pairs+=(default/package); fi
fi

{ seq 1 2000 | awk '{ print $1 % 500 }'; echo 9999; printf '\n%.0s' $(seq 1 2001); } >"$work/input"
"$ours" <"$work/input" >"$work/output"
for peer in "${peers[@]}"; do
    "$peer" <"$work/input" >"$work/peer"
    cmp -s "$work/output" "$work/peer" || {
        echo "transcript: $peer writes other bytes than tailprune" >&2
        exit 1
    }
done
echo "transcript: $(wc -c <"$work/output") bytes of output, every peer's identical"

"$build/bench/paired_runs" 21 2 "${runs[@]}" -- "${pairs[@]}" | sed 's/^/transcript: /'
echo "transcript: targets tailprune/port <= 0.65, tailprune/floor <= 2.50, package/port <= 0.30," \
    "default/package <= 1.15"
