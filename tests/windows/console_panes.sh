# Sourced by the tests of the console window: a program run under wine in a pane of a private
# tmux server, where wine's console draws on the pane's terminal, read back with capture-pane and
# the console's title as the pane's title. Sets `work` (removed at the end with the last server),
# and counts `passed` and `failures`.
work=$(mktemp -d)
runs=0
tmux_=(tmux -S "$work/tmux-0.sock" -f /dev/null)
trap '"${tmux_[@]}" kill-server 2>/dev/null; rm -rf "$work"' EXIT
failures=0
passed=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# launch ROWS COLUMNS EXE [RUNNER]: a pane of that size running EXE under RUNNER (wine unless
# said), whose exit code goes to $work/code; each run has a tmux server of its own, the one before
# it ended. The pane's program gets this shell's environment.
launch() {
    local runner=${4:-\"$WINE\"}
    rm -f "$work/code"
    "${tmux_[@]}" kill-server 2>/dev/null
    runs=$((runs + 1))
    tmux_=(tmux -S "$work/tmux-$runs.sock" -f /dev/null)
    "${tmux_[@]}" new-session -d -x "$2" -y "$1" \
        "$runner '$3' 2>'$work/errors'; echo \$? >'$work/code'; sleep 60"
}

# Every wait below is on what the pane shows, for at most 30 s: wine on a busy machine is slow,
# and only a screen that never comes takes that long.
# start ROWS COLUMNS EXE [RUNNER]: EXE launched, its console's title awaited. On a busy machine
# wine now and then sets up no console at all (the pane keeps the title tmux gave it, and shows
# nothing): such a start is said and made once more. A console that came up without the
# program's title fails at once.
start() {
    launch "$@"
    local untitled
    untitled=$("${tmux_[@]}" display-message -p -t 0 '#{host}')
    title_within "$(basename "$3")" && return 0
    if [[ $(title) == "$untitled" && -z $(screen | tr -d ' \n') ]]; then
        echo "wine set up no console for $3 within 30 s (its errors: $(cat "$work/errors" 2>/dev/null)); once more" >&2
        launch "$@"
        title_within "$(basename "$3")" && return 0
    fi
    fail "no title with '$(basename "$3")' (the title is '$(title)', the exit code '$(cat "$work/code" 2>/dev/null)', wine's errors: $(cat "$work/errors" 2>/dev/null))"
    screen >&2
    return 1
}

title() { "${tmux_[@]}" display-message -p -t 0 '#{pane_title}'; }
screen() { "${tmux_[@]}" capture-pane -p -t 0; }

# title_within TEXT: whether the console's title contains TEXT within 30 s.
title_within() {
    for _ in $(seq 300); do
        [[ $(title) == *"$1"* ]] && return 0
        sleep 0.1
    done
    return 1
}

# await_title TEXT: up to 30 s for the console's title to contain TEXT.
await_title() {
    title_within "$1" && return 0
    fail "no title with '$1' (the title is '$(title)')"
    screen >&2
    return 1
}

await_screen() {
    for _ in $(seq 300); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "the screen never showed '$1'"
    screen >&2
    return 1
}

type_line() {
    [ -n "$1" ] && "${tmux_[@]}" send-keys -t 0 -l -- "$1"
    "${tmux_[@]}" send-keys -t 0 Enter
    sleep 0.05
}

# close EXPECTED_CODE WHAT: Esc closes the inactive window; the program ends with the code.
close() {
    "${tmux_[@]}" send-keys -t 0 Escape
    for _ in $(seq 300); do
        [ -s "$work/code" ] && break
        sleep 0.1
    done
    local code
    code=$(cat "$work/code" 2>/dev/null)
    [ "$code" = "$1" ] || { fail "$2: exit code '$code', not $1"; return 1; }
}

# split_worked_examples SOURCES: each program's worked example in $work as PROGRAM.typed (the
# lines typed), PROGRAM.screen (the window at the end) and PROGRAM.exit (the exit code).
split_worked_examples() {
    grep -v '^#' "$1/programs.txt" | cut -f1 | while read -r program; do
        awk -v file="$work/$program" '
            BEGIN { printf "" > file ".typed"; printf "" > file ".screen" }
            /^screen$/ { inside = 1; next }
            /^end$/ { inside = 0; next }
            inside { print >> file ".screen"; next }
            /^type( |$)/ { print substr($0, 6) >> file ".typed" }
            /^exit / { print $2 > file ".exit" }
        ' "$1/$program/worked_example.txt"
    done
}
