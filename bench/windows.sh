#!/usr/bin/env bash
# The Windows build under wine, for information: antri's start-up choosing 5 at once, and
# tailprune's long transcript (2000 values) into a pipe, each against the native build's program
# run the same way. Wine's own start is in both Windows figures; its wineserver is started once
# beforehand and kept for the runs, as the tests keep it.
set -euo pipefail
native=$(realpath "$1") windows=$(realpath "$2")
work=$(mktemp -d)
export WINEPREFIX=$windows/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
export DISPLAY=
wine=$(command -v wine)
WINE=$wine bash "$(dirname "$0")/../tests/windows/wine_server.sh" start
trap 'WINE=$wine bash "$(dirname "$0")/../tests/windows/wine_server.sh" end; rm -rf "$work"' EXIT

{ seq 1 2000 | awk '{ print $1 % 500 }'; echo 9999; printf '\n%.0s' $(seq 1 2001); } >"$work/input"
hyperfine --style basic --warmup 3 --runs 20 --export-csv "$work/times.csv" \
    -n start-wine "printf '5\n' | $wine $windows/programs/antri/antri.exe > /dev/null" \
    -n start-native "printf '5\n' | $native/programs/antri/antri > /dev/null" \
    -n transcript-wine "$wine $windows/programs/tailprune/tailprune.exe < $work/input | cat > /dev/null" \
    -n transcript-native "$native/programs/tailprune/tailprune < $work/input | cat > /dev/null" \
    >/dev/null 2>&1
awk -F, 'NR > 1 { median[$1] = $4 * 1000 }
    END {
        printf "windows: start-up of antri under wine %.1f ms, native %.1f ms (information)\n",
            median["start-wine"], median["start-native"]
        printf "windows: the long transcript under wine %.1f ms, native %.1f ms (information)\n",
            median["transcript-wine"], median["transcript-native"]
    }' "$work/times.csv"
