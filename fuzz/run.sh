#!/usr/bin/env bash
# One bounded run of a libFuzzer target:
#   run.sh TARGET SEEDS SCRATCH FINDINGS
# It runs for FUZZ_SECONDS seconds (15 unless set), starting from the seeds in SEEDS. New inputs
# go to SCRATCH, which is emptied first, never into the repository; an input that fails the
# target is copied to FINDINGS and fails the run.
set -euo pipefail
target=$1
seeds=$2
scratch=$3
findings=$4
seconds=${FUZZ_SECONDS:-15}
name=$(basename "$target")

rm -rf "$scratch"
mkdir -p "$scratch/corpus" "$scratch/artifacts"
corpora=("$scratch/corpus")
[ -d "$seeds" ] && corpora+=("$seeds")
# The whole-program targets leave each run's list behind when the run ends: no leak checks, and
# room for what piles up in a long run (about 1 GB in ten minutes).
if ASAN_OPTIONS=detect_leaks=0 timeout $((seconds + 60)) "$target" \
    -max_total_time="$seconds" -timeout=10 -detect_leaks=0 -rss_limit_mb=8192 \
    -print_final_stats=1 -artifact_prefix="$scratch/artifacts/" \
    "${corpora[@]}" >"$scratch/log" 2>&1; then
    runs=$(awk '/^stat::number_of_executed_units/ {print $2}' "$scratch/log")
    echo "$name: ${runs:-?} executions in ${seconds}s, no findings"
    exit 0
fi
mkdir -p "$findings"
cp "$scratch/artifacts/"* "$findings/" 2>/dev/null || true
tail -n 40 "$scratch/log"
echo "$name: FAILED; the input is in $findings"
exit 1
