#!/usr/bin/env bash
# The Windows programs through pipes under wine, held against the native build's programs: the
# same output, standard error and exit code, byte for byte, on each program's worked example,
# on run-time errors, on a long transcript and on a program that leaves main; the break is held
# against the rules themselves. An exhausted heap is not run: under a data limit small enough
# for the heap to end soon, wine's own start and exit fail now and then, so the exit code would
# say more about wine than about the program.
set -uo pipefail
windows=$1 native=$2 sources=$3 leaving_main=$4 students=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

[ -x "$native/antri/antri" ] || {
    echo "No native build in ${native%/programs}: run the default preset first" >&2
    exit 1
}

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run NAME PROGRAM_EXE NATIVE_PROGRAM INPUT_FILE: both runs the same, byte for byte.
same_as_native() {
    local name=$1 exe=$2 program=$3 input=$4
    timeout 60 "$WINE" "$exe" <"$input" >"$work/w.out" 2>"$work/w.err"
    local wine_code=$?
    timeout 60 "$program" <"$input" >"$work/n.out" 2>"$work/n.err"
    local native_code=$?
    if [ $wine_code -ne $native_code ]; then
        fail "$name: exit code $wine_code under wine, $native_code natively"
    elif ! cmp -s "$work/w.out" "$work/n.out"; then
        fail "$name: other output"
        diff <(od -c "$work/n.out") <(od -c "$work/w.out") | head -10 >&2
    elif ! cmp -s "$work/w.err" "$work/n.err"; then
        fail "$name: other standard error: $(head -c 300 "$work/w.err")"
    else
        passed=$((passed + 1))
    fi
}

# The worked examples of the programs of the list: each one's typed lines are its input.
grep -v '^#' "$sources/programs.txt" | cut -f1 | while read -r program; do
    awk '/^screen$/ { inside = 1 } /^end$/ { inside = 0 }
        !inside && /^type( |$)/ { print substr($0, 6) }' "$sources/$program/worked_example.txt" \
        >"$work/case-$program"
done
for input in "$work"/case-*; do
    program=${input##*/case-}
    same_as_native "worked example of $program" "$windows/$program/$program.exe" \
        "$native/$program/$program" "$input"
done

# Errors, ends of input and the long transcript.
while IFS='|' read -r name program input; do
    printf "$input" >"$work/input"
    same_as_native "$name" "$windows/$program/$program.exe" "$native/$program/$program" \
        "$work/input"
done <<'CASES'
error 106 in the first value|midsplice|x\n
error 106 behind a list|tailprune|5\n7\n1x\n
error 106 in the menu|antri|abc\n
error 106 in a position|midsplice|10\n20\n9999\nz\n
input ends in the menu|antri|
input ends in a list|tailprune|5\n7\n
a list with CR LF line ends|tailprune|5\r\n7\r\n9999\r\n\r\n\r\n\r\n
bytes of the character set echoed|antri|\351\200x\n
CASES
{ seq 1 2000 | awk '{ print $1 % 500 }'; echo 9999; printf '\n%.0s' $(seq 1 2001); } >"$work/long"
start=$(date +%s%N)
same_as_native "the long transcript" "$windows/tailprune/tailprune.exe" \
    "$native/tailprune/tailprune" "$work/long"
echo "the long transcript under wine and natively: $((($(date +%s%N) - start) / 1000000)) ms"

native_leaving=$(dirname "$native")/tests/support/leaving_main
if [ -x "$native_leaving" ]; then
    same_as_native "leaving main" "$leaving_main" "$native_leaving" /dev/null
else
    fail "no native leaving_main in $native_leaving"
fi

# The break: Ctrl+C, which wine hands the program as a console control event, while it waits
# for a line of a pipe that stays open; what was written arrives before the wait, and the exit
# code is 255. Then a reader that goes away: the run ends quietly with 255, as on Linux.
mkfifo "$work/fifo"
"$WINE" "$windows/antri/antri.exe" <"$work/fifo" >"$work/w.out" 2>"$work/w.err" &
pid=$!
exec 3>"$work/fifo"
menu_shown=false
for _ in $(seq 300); do
    grep -q 'Pilihan Anda' "$work/w.out" 2>/dev/null && menu_shown=true && break
    sleep 0.1
done
$menu_shown || fail "the menu was not written before the program waited for the pipe"
kill -INT $pid
code=0
timeout 30 tail --pid=$pid -f /dev/null || { kill -KILL $pid; fail "the break: no end"; }
wait $pid || code=$?
exec 3>&-
if [ $code -ne 255 ]; then
    fail "the break: exit code $code"
elif ! grep -q 'Pilihan Anda ? : $' "$work/w.out"; then
    fail "the break: the menu did not arrive: $(tail -c 100 "$work/w.out")"
else
    passed=$((passed + 1))
fi

# computed_ms PID: the processor time the process has used, in milliseconds.
computed_ms() {
    awk -v ticks="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); print int(($12 + $13) * 1000 / ticks) }' \
        "/proc/$1/stat" 2>/dev/null || echo -1
}

# The break while a student's program computes for ever, with no console operation: it ends with
# 255, what it wrote written out.
for case in "endless_loop|Mencari data 7..." "cycle_in_append|Menambah data 3..."; do
    program=${case%%|*} line=${case#*|}
    "$WINE" "$students/student_$program.exe" </dev/null >"$work/w.out" 2>"$work/w.err" &
    pid=$!
    for _ in $(seq 600); do [ "$(computed_ms $pid)" -ge 200 ] && break; sleep 0.1; done
    # A program that is gone before the break ended on its own: that, and what wine said, is the
    # fault to tell, not the break's exit code.
    computing=true
    kill -0 $pid 2>/dev/null && [ "$(computed_ms $pid)" -ge 200 ] || computing=false
    kill -INT $pid 2>/dev/null
    code=0
    timeout 20 tail --pid=$pid -f /dev/null || { kill -KILL $pid; fail "$program: no end at the break"; }
    wait $pid || code=$?
    if ! $computing; then
        fail "$program: not computing when the break came (exit code $code): $(head -c 300 "$work/w.err")"
    elif [ $code -ne 255 ]; then
        fail "$program: exit code $code at the break: $(head -c 300 "$work/w.err")"
    elif [ "$(cat "$work/w.out")" != "$line" ]; then
        fail "$program: wrote '$(head -c 100 "$work/w.out")' before the break"
    else
        passed=$((passed + 1))
    fi
done

# The answer comes only once the reader has taken the menu's first bytes and gone, however long
# wine takes to get there.
mkfifo "$work/answer"
{
    "$WINE" "$windows/antri/antri.exe" <"$work/answer" 2>"$work/w.err"
    echo $? >"$work/code"
} | { head -c 40 >/dev/null; : >"$work/gone"; } &
exec 4>"$work/answer"
for _ in $(seq 300); do [ -e "$work/gone" ] && break; sleep 0.1; done
# The program may have ended already, on the menu's own writes.
(trap '' PIPE; echo 5 >&4) 2>/dev/null
exec 4>&-
for _ in $(seq 300); do [ -s "$work/code" ] && break; sleep 0.1; done
code=$(cat "$work/code" 2>/dev/null)
[ -n "$code" ] && wait
if [ ! -e "$work/gone" ]; then
    fail "a reader that went away: it never took the menu"
elif [ "$code" != 255 ] || [ -s "$work/w.err" ]; then
    fail "a reader that went away: exit code $code, $(cat "$work/w.err")"
else
    passed=$((passed + 1))
fi

echo "pipes: $passed cases alike, $failures failed"
[ $failures -eq 0 ]
