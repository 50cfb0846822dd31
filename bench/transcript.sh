#!/usr/bin/env bash
# Transcript throughput: tailprune fed 2000 values, the sentinel and 2001 empty lines, writing
# into a pipe, against three peers run in the same way: a plain stdio port of the program, the
# hand-written floor (the same list work and bytes through one buffer) and cat pushing the
# identical output bytes through the same pipe. Both programs' outputs must equal ours first.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours=$build/programs/tailprune/tailprune
port=$build/bench/tailprune_port
floor=$build/bench/transcript_floor

{ seq 1 2000 | awk '{ print $1 % 500 }'; echo 9999; printf '\n%.0s' $(seq 1 2001); } >"$work/input"
"$ours" <"$work/input" >"$work/output"
for peer in "$port" "$floor"; do
    "$peer" <"$work/input" >"$work/peer"
    cmp -s "$work/output" "$work/peer" || {
        echo "transcript: $(basename "$peer") writes other bytes than tailprune" >&2
        exit 1
    }
done
echo "transcript: $(wc -c <"$work/output") bytes of output, the port's and the floor's identical"

hyperfine --style basic --warmup 2 --runs 15 --export-csv "$work/times.csv" \
    -n tailprune "$ours < $work/input | cat > /dev/null" \
    -n port "$port < $work/input | cat > /dev/null" \
    -n floor "$floor < $work/input | cat > /dev/null" \
    -n cat "cat $work/output | cat > /dev/null" >/dev/null
awk -F, 'NR > 1 { median[$1] = $4 * 1000 }
    END {
        printf "transcript: tailprune %.1f ms, stdio port %.1f ms, floor %.1f ms, cat %.1f ms\n",
            median["tailprune"], median["port"], median["floor"], median["cat"]
        printf "transcript: ours/port %.2f (target <= 0.65), ours/floor %.2f (target <= 2.50), ours/cat %.2f\n",
            median["tailprune"] / median["port"], median["tailprune"] / median["floor"],
            median["tailprune"] / median["cat"]
    }' "$work/times.csv"
