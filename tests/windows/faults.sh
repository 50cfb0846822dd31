#!/usr/bin/env bash
# Students' programs under wine through pipes, against the table of students' programs, each
# built without and with -g: a fault of the program's own code ends it with its run-time error,
# after everything it wrote before, the report on standard error with the place and the cause
# after it, and the same report for the same place in every run; a program that starts the
# console twice or not at all runs as the table says. Built with -g, a program names the place
# by the same position as its Linux build (LINUX_BUILDS, where the package's checks made them;
# without them that comparison is left out, and said so). (The C library's printf and scanf go
# past the console on Windows, so the table's case that mixes them is left out.)
#   faults.sh PROGRAMS TABLE [LINUX_BUILDS]
set -uo pipefail
programs=$1 table=$2 linux=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Each case of the table as files: its input, the lines a pipe gets, the report, the exit code.
awk -v dir="$work" '
    /^case / { n++; name = $2; base = dir "/" n "-" name; printf "" > base ".in"
               printf "" > base ".out"; printf "" > base ".err"; section = ""; next }
    /^type/ { sub(/^type ?/, ""); print >> base ".in"; next }
    /^lines$/ { section = ".out"; next }
    /^report$/ { section = ".err"; next }
    /^computing$/ { section = "skip"; next }
    /^end$/ { section = ""; next }
    /^exit / { print $2 > base ".code"; next }
    /^site / { sub(/^site /, ""); print > base ".site"; next }
    /^fault / { sub(/^fault /, ""); print > base ".fault"; next }
    /^cause / { sub(/^cause /, ""); print > base ".cause"; next }
    /^at once$/ { print "" > base ".once"; next }
    section == ".out" || section == ".err" { print >> base section }
' "$table"

# The report as a build gives it: after the report, where (a fault's place only with -g) and why.
expected_errors() {
    local base=$1 debug=$2
    cat "$base.err"
    [ -s "$base.err" ] || return 0
    if [ -e "$base.site" ]; then
        echo "Tempat: $(cat "$base.site")"
    elif [ -n "$debug" ]; then
        echo "Tempat: $(cat "$base.fault")"
    else
        echo "Tempat: tak diketahui; kompilasi dengan -g agar disebut"
    fi
    echo "Sebab: $(cat "$base.cause")"
}

position() {
    sed -n 's/^Runtime error [0-9]* at 0001:\([0-9A-F]\{4\}\)\.$/\1/p' "$1"
}

compared=0
for code_file in "$work"/*.code; do
    base=${code_file%.code}
    name=${base##*/[0-9]*-}
    expected=$(cat "$code_file")
    for debug in "" -g; do
        exe="$programs$debug/student_$name.exe"
        [ -x "$exe" ] || continue
        expected_errors "$base" "$debug" >"$work/expected-err"
        for run in 1 2; do
            timeout 60 "$WINE" "$exe" <"$base.in" >"$work/out" 2>"$work/err"
            status=$?
            if [ "$status" -ne "$expected" ]; then
                fail "$name$debug: exit code $status, not $expected ($(head -c 200 "$work/err"))"
            elif [ ! -e "$base.once" ] && ! cmp -s "$work/out" "$base.out"; then
                fail "$name$debug: wrote other output: $(head -c 300 "$work/out" | od -c | head -5)"
            elif ! diff -q <(sed 's/at 0001:[0-9A-F]\{4\}\./at 0001:XXXX./' "$work/err") \
                "$work/expected-err" >/dev/null; then
                fail "$name$debug: standard error $(head -c 400 "$work/err")"
            else
                [ "$run" -eq 1 ] && cp "$work/err" "$work/first-err"
                [ "$run" -eq 2 ] && ! cmp -s "$work/err" "$work/first-err" &&
                    fail "$name$debug: another report in another run: $(cat "$work/err")"
                passed=$((passed + 1))
            fi
        done
        # The same source built with -g names its place by the same position on Linux.
        if [ -n "$debug" ] && [ -s "$base.err" ] && [ -x "$linux/$name" ]; then
            timeout 60 "$linux/$name" <"$base.in" >/dev/null 2>"$work/linux-err"
            if [ "$(position "$work/err")" != "$(position "$work/linux-err")" ]; then
                fail "$name: position $(position "$work/err") on Windows, $(position "$work/linux-err") on Linux"
            fi
            compared=$((compared + 1))
        fi
    done
done
if [ "$compared" -eq 0 ]; then
    echo "faults: no Linux builds in '$linux' to compare positions with (the package preset makes them)"
else
    echo "faults: $compared positions the same as the Linux builds'"
fi
echo "faults: $passed runs as the table says, $failures failed"
[ "$failures" -eq 0 ] && [ "$passed" -gt 0 ]
