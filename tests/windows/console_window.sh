#!/usr/bin/env bash
# The Windows programs in a console window, each run under wine in a tmux pane
# (console_panes.sh): the worked examples' screens against each program's, the inactive title,
# the exit codes after Esc, Ctrl+C, the run-time error report's box, a program that leaves main,
# a console smaller than the window and the list panel on a wide one.
set -uo pipefail
programs=$1 sources=$2 leaving_main=$3 students=$4
source "$(dirname "$0")/console_panes.sh"

# The worked examples, on a console of 26 rows: the title line, then the window's 25 lines.
split_worked_examples "$sources"
for typed in "$work"/*.typed; do
    program=$(basename "$typed" .typed)
    start 26 80 "$programs/$program/$program.exe" || continue
    while IFS= read -r line; do type_line "$line"; done <"$typed"
    await_title "(Inactive " || continue
    [[ $(title) == "(Inactive "*"\\$program.exe)" ]] || fail "$program: the title is '$(title)'"
    screen | sed -n '2,26p' | sed 's/ *$//' >"$work/shown"
    if diff "$work/${program}.screen" "$work/shown" >"$work/diff"; then
        passed=$((passed + 1))
    else
        fail "$program: the window is not the table's"
        cat "$work/diff" >&2
    fi
    screen | head -1 | grep -q 'Esc: tutup jendela' || fail "$program: no close hint"
    close "$(cat "$work/$program.exit")" "$program" && passed=$((passed + 1))
done

# Ctrl+C while antri waits in its menu: the window turns inactive, the exit code is 255.
start 26 80 "$programs/antri/antri.exe" && await_screen 'Pilihan Anda ? :' &&
    "${tmux_[@]}" send-keys -t 0 C-c && await_title "(Inactive " && close 255 "Ctrl+C" &&
    passed=$((passed + 1))

# Alt with a letter types nothing, as on a terminal: the menu takes the 5 typed after it.
start 26 80 "$programs/antri/antri.exe" && await_screen 'Pilihan Anda ? :' && {
    "${tmux_[@]}" send-keys -t 0 M-a M-7
    type_line 5
    await_title "(Inactive " && {
        screen | grep -q '^Pilihan Anda ? : 5 *$' || fail "Alt+a and Alt+7: $(screen | grep Pilihan)"
        close 0 "Alt keys" && passed=$((passed + 1))
    }
}

# A student's program that computes for ever, with no console operation: what it wrote before
# shows all the same, Ctrl+C turns the window inactive, and Esc closes it with 255.
# (Copied to a short path, so that the console's title, cut to 79 characters, still names it.)
for case in "endless_loop|Mencari data 7..." "cycle_in_append|Menambah data 3..."; do
    program=${case%%|*} line=${case#*|}
    cp "$students/student_$program.exe" "$work/$program.exe"
    start 26 80 "$work/$program.exe" && await_screen "$line" &&
        "${tmux_[@]}" send-keys -t 0 C-c && await_title "(Inactive " &&
        close 255 "Ctrl+C in $program" && passed=$((passed + 1))
done

# A run-time error: the report in a box over the window, until Enter; then on standard error.
start 26 80 "$programs/midsplice/midsplice.exe" && await_screen 'ketik 9999' && type_line x &&
    await_screen 'Runtime error 106 at 0001:' && {
    screen | grep -q '│   X   Runtime error 106 at 0001:[0-9A-F]\{4\}\.   │' ||
        fail "the report's box: $(screen | grep Runtime)"
    screen | grep -q '  OK  ' || fail "the report's box has no OK button"
    "${tmux_[@]}" send-keys -t 0 Enter
    for _ in $(seq 300); do [ -s "$work/code" ] && break; sleep 0.1; done
    [ "$(cat "$work/code")" = 106 ] || fail "the report: exit code $(cat "$work/code")"
    grep -q '^Runtime error 106 at 0001:[0-9A-F]\{4\}\.$' "$work/errors" ||
        fail "the report on standard error: $(cat "$work/errors")"
    passed=$((passed + 1))
}

# A program that leaves main with 3: it still gets the end step, with main's code.
start 26 80 "$leaving_main" && await_title "(Inactive " && {
    screen | sed -n '2,3p' | sed 's/ *$//' | tr '\n' '|' | grep -qx 'Sebelum keluar|tanpa StopProgram|' ||
        fail "leaving main: $(screen | head -4)"
    close 3 "leaving main" && passed=$((passed + 1))
}

# A console of 12 rows: the part of the window around the cursor, with the hint on its last row.
start 12 80 "$programs/tailprune/tailprune.exe" && {
    while IFS= read -r line; do type_line "$line"; done <"$work/tailprune.typed"
    await_title "(Inactive " && {
        screen | head -11 | sed 's/ *$//' >"$work/part"
        shown_at=""
        for first in $(seq 1 14); do
            sed -n "$first,$((first + 10))p" "$work/tailprune.screen" | cmp -s - "$work/part" &&
                shown_at=$first && break
        done
        if [ -n "$shown_at" ]; then
            passed=$((passed + 1))
        else
            fail "a small console does not show eleven lines of the window in order, below its top"
            cat "$work/part" >&2
        fi
        close 0 "a small console"
    }
}

# A console of 113 × 27: the list beside the window, which F2 hides and shows again.
start 27 113 "$programs/midsplice/midsplice.exe" && {
    while IFS= read -r line; do type_line "$line"; done <"$work/midsplice.typed"
    await_title "(Inactive " && {
        screen >"$work/wide"
        grep -q '┌─ Senarai ─*┐$' "$work/wide" && grep -q '│  theList  *│$' "$work/wide" &&
            grep -q '│ │     25 │  ◄ disisipkan *│$' "$work/wide" &&
            grep -q '└─ F2: sembunyikan ─*┘$' "$work/wide" || {
            fail "the list panel"
            cat "$work/wide" >&2
        }
        "${tmux_[@]}" send-keys -t 0 F2
        await_screen 'F2: tampilkan senarai' && ! screen | grep -q theList || fail "F2 hides the panel"
        close 0 "the list panel" && passed=$((passed + 1))
    }
}

echo "console window: $passed checks passed, $failures failed"
[ $failures -eq 0 ]
