#!/usr/bin/env bash
# Students' programs under wine through pipes, against the table of students' programs: a fault
# of the program's own code ends it with its run-time error, after everything it wrote before,
# the report on standard error, and the same report for the same place in every run; a program
# that starts the console twice or not at all runs as the table says. (The C library's printf
# and scanf go past the console on Windows, so the table's case that mixes them is left out.)
set -uo pipefail
programs=$1 table=$2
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
    /^at once$/ { print "" > base ".once"; next }
    section == ".out" || section == ".err" { print >> base section }
' "$table"

for code_file in "$work"/*.code; do
    base=${code_file%.code}
    name=${base##*/[0-9]*-}
    exe="$programs/student_$name.exe"
    [ -x "$exe" ] || continue
    expected=$(cat "$code_file")
    for run in 1 2; do
        timeout 60 "$WINE" "$exe" <"$base.in" >"$work/out" 2>"$work/err"
        status=$?
        if [ "$status" -ne "$expected" ]; then
            fail "$name: exit code $status, not $expected ($(head -c 200 "$work/err"))"
        elif [ ! -e "$base.once" ] && ! cmp -s "$work/out" "$base.out"; then
            fail "$name: wrote other output: $(head -c 300 "$work/out" | od -c | head -5)"
        elif ! diff -q <(sed 's/at 0001:[0-9A-F]\{4\}\./at 0001:XXXX./' "$work/err") \
            "$base.err" >/dev/null; then
            fail "$name: standard error $(head -c 300 "$work/err")"
        else
            [ "$run" -eq 1 ] && cp "$work/err" "$work/first-err"
            [ "$run" -eq 2 ] && ! cmp -s "$work/err" "$work/first-err" &&
                fail "$name: another report in another run: $(cat "$work/err")"
            passed=$((passed + 1))
        fi
    done
done
echo "faults: $passed runs as the table says, $failures failed"
[ "$failures" -eq 0 ] && [ "$passed" -gt 0 ]
