#!/usr/bin/env bash
# The Windows build under wine, for information: antri's start-up choosing 5 at once, and
# tailprune's long transcript (2000 values) into a pipe, each against the native build's program
# run the same way, in alternating rounds. Wine's own start is in both Windows figures; its
# wineserver is started once beforehand and kept for the runs, as the tests keep it.
#   windows.sh NATIVE_BENCH_BUILD WINDOWS_BUILD
set -euo pipefail
native=$(realpath "$1") windows=$(realpath "$2")
work=$(mktemp -d)
export WINEPREFIX=$windows/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
export DISPLAY=
wine=$(command -v wine)
WINE=$wine bash "$(dirname "$0")/../tests/windows/wine_server.sh" start
trap 'WINE=$wine bash "$(dirname "$0")/../tests/windows/wine_server.sh" end; rm -rf "$work"' EXIT

{ seq 1 2000 | awk '{ print $1 % 500 }'; echo 9999; printf '\n%.0s' $(seq 1 2001); } >"$work/input"
printf '5\n' >"$work/choice"
# The rounds' runner starts a program with no arguments: wine's are in a script of their own.
for program in antri tailprune; do
    printf '#!/bin/sh\nexec %s %s\n' "$wine" "$windows/programs/$program/$program.exe" \
        >"$work/$program-wine"
    chmod +x "$work/$program-wine"
done
"$native/bench/paired_runs" 15 2 \
    "start-wine=$work/antri-wine<$work/choice" \
    "start-native=$native/programs/antri/antri<$work/choice" \
    "transcript-wine=$work/tailprune-wine<$work/input" \
    "transcript-native=$native/programs/tailprune/tailprune<$work/input" \
    -- start-wine/start-native transcript-wine/transcript-native |
    sed 's/^/windows: /'
echo "windows: both rows for information (wine's own start is in the Windows figures)"
