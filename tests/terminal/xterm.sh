#!/usr/bin/env bash
# tailprune in a real xterm on a virtual display of its own, for what tmux cannot show:
#   xterm.sh TAILPRUNE
# - Alt with a digit types nothing. xterm's description names a meta mode (smm) in which Alt sets
#   the eighth bit, and a UTF-8 xterm then sends Alt+5 as µ: 7, Alt+5, Alt+1, 8 was "7µ±8", a run-time
#   error at the read. tmux always sends Alt as ESC and the key.
# - A stop gives xterm its own title back for as long as it lasts; a continue sets the program's.
set -euo pipefail
program=$1
scratch=$(mktemp -d)
xvfb=""
terminal=""
end_display() {
    [ -z "$terminal" ] || kill "$terminal" 2>/dev/null || true
    if [ -n "$xvfb" ]; then kill "$xvfb" && wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap end_display EXIT
fail() {
    echo "xterm: $*" >&2
    exit 1
}

# -noreset: a server that resets when its last client leaves (here xdpyinfo, below) refuses, now
# and then, a client that connects meanwhile, as xterm does next.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/log")"
export DISPLAY=:$(head -n 1 "$scratch/display")
# The display named, it is waited for until it answers: a client that comes at once may find
# a server that does not take connections yet on a busy machine.
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "the display $DISPLAY does not answer: $(cat "$scratch/log")"

# Waits (for ten seconds at most) for the window's title to match `$1`.
await_title() {
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$window" ] && return 0
        sleep 0.1
    done
    fail "no window titled $1: $(xwininfo -root -tree | grep '"' || true)"
}
# The first child of process $1.
child() { awk '{print $1}' "/proc/$1/task/$1/children" 2>/dev/null || true; }

# A shell with job control, as a student's: a stop then leaves it the terminal.
LC_ALL=C.UTF-8 PS1='$ ' xterm -u8 -T own-title -geometry 80x27 -e bash --norc --noprofile -i &
terminal=$!
await_title "^own-title\$"
xdotool windowfocus --sync "$window"
xdotool type --delay 5 "$program"
xdotool key Return
await_title "^$program\$"

# Before the stop: a continue turns meta off again, whatever the shell did meanwhile.
xdotool type 7
xdotool key alt+5 alt+1
xdotool type 8
xdotool key Return
shell=$(child "$terminal")
running=$(child "$shell")
[ -n "$running" ] || fail "no program under the shell"
kill -TSTP "$running"
await_title "^own-title\$"
xdotool type fg
xdotool key Return
await_title "^$program\$"

# 78 taken: Ctrl+C ends in the inactive window; "7µ±8" would have been error 106's report, which
# Ctrl+C closes, giving the shell its title back.
xdotool key ctrl+c
await_title "^\\(Inactive "
xdotool key Escape
await_title "^own-title\$"
echo "xterm: Alt typed nothing; a stop gave the title back"
