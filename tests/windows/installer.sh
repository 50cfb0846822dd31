#!/usr/bin/env bash
# The installer, silently under wine: it puts the programs, the library, the example and the
# texts in the folder given, a Start Menu entry for each program and an uninstaller; an installed
# program runs; the uninstaller, silently, takes all of it away again.
set -uo pipefail
installer=$1 programs=$2
folder='C:\Senarai-test'
installed=$WINEPREFIX/drive_c/Senarai-test
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
rm -rf "$installed"

timeout 120 "$WINE" "$installer" /S "/D=$folder" || fail "the installer ended with $?"
for file in BACA-SAYA.txt copyright.txt Uninstall.exe include/senarai/console.hpp \
    include/senarai/list.hpp lib/libsenarai-console.a lib/libsenarai-list.a \
    lib/cmake/Senarai/SenaraiConfig.cmake lib/pkgconfig/senarai.pc examples/antrian/main.cpp; do
    [ -f "$installed/$file" ] || fail "not installed: $file"
done
for program in ${programs//;/ }; do
    [ -f "$installed/bin/$program.exe" ] || fail "not installed: bin/$program.exe"
    entry=$(find "$menu" -name "$program.lnk" | head -1)
    [ -n "$entry" ] || fail "no Start Menu entry for $program"
done

status=0
output=$(printf '5\n' | timeout 30 "$WINE" "$installed/bin/antri.exe") || status=$?
[ $status -eq 0 ] && [[ $output == *"SELESAI" ]] || fail "the installed antri: $status, ${output: -40}"

# In its place (_?=), so that it ends before the check instead of working on from a copy.
timeout 120 "$WINE" "$folder\\Uninstall.exe" /S "_?=$folder" || fail "the uninstaller ended with $?"
left=$(cd "$installed" && find . -type f ! -name Uninstall.exe)
[ -z "$left" ] || fail "left behind by the uninstaller: $left"
[ -z "$(find "$menu" -name '*.lnk' -path '*Senarai*')" ] || fail "Start Menu entries left behind"
rm -rf "$installed"

echo "installer: $failures failed"
[ $failures -eq 0 ]
