#!/usr/bin/env bash
# The run's record in a Windows console window, each run under wine in a tmux pane
# (console_panes.sh): once tailprune's worked example has ended, the keys step through it, each
# step's title and screen read back off the pane and held against its file read back as the
# page's player reads it; on a console smaller than the window the view follows the step, and
# with SENARAI_RIWAYAT=0 the cursor keys scroll as before. Each program's record saved where
# SENARAI_RIWAYAT names (a Windows path, with a space and a letter beyond the ANSI code page) is
# the same bytes as the native build's for the same run in a terminal, but for the title the
# header names.
set -uo pipefail
# Wine reads the environment, SENARAI_RIWAYAT's name among it, in the locale's character set.
export LC_ALL=C.UTF-8
programs=$1 native=$2 sources=$3 reader=$4
source "$(dirname "$0")/console_panes.sh"
split_worked_examples "$sources"

# press KEY...: tmux's key names, [ and ] typed. Home and End go as xterm sends them: wine's
# console on a terminal makes tmux's own sequences for them (ESC [1~, ESC [4~) a key with no
# code, where a Windows console gives VK_HOME and VK_END.
press() {
    local key
    for key in "$@"; do
        case $key in
            Home) "${tmux_[@]}" send-keys -t 0 -l $'\e[H' ;;
            End) "${tmux_[@]}" send-keys -t 0 -l $'\e[F' ;;
            '[' | ']') "${tmux_[@]}" send-keys -t 0 -l "$key" ;;
            *) "${tmux_[@]}" send-keys -t 0 "$key" ;;
        esac
    done
}

# await_top_row TEXT: up to 30 s for the pane's first row to start with TEXT.
await_top_row() {
    for _ in $(seq 300); do
        [[ $(screen | head -1) == "$1"* ]] && return 0
        sleep 0.1
    done
    fail "the first row never started with '$1'"
    screen >&2
    return 1
}

# run_to_end ROWS COLUMNS PROGRAM RECORD [RUNNER]: PROGRAM's worked example typed with
# SENARAI_RIWAYAT=RECORD, up to its inactive window.
run_to_end() {
    SENARAI_RIWAYAT=$4 start "$1" "$2" "$3" "${5:-}" || return 1
    while IFS= read -r line; do type_line "$line"; done <"$work/$(basename "$3" .exe).typed"
    await_title "(Inactive "
}

# The records of the native build's runs, from a terminal in a pane as the Windows ones are.
mkdir "$work/riwayat ş"
while read -r program; do
    run_to_end 26 80 "$native/$program/$program" "$work/$program.linux.jsonl" env &&
        close "$(cat "$work/$program.exit")" "$program on Linux"
done < <(grep -v '^#' "$sources/programs.txt" | cut -f1)

# The window's 25 lines below the title line, as ScreenAsText writes a screen: trailing blanks
# and the empty lines at the end left out.
window_shown() {
    screen | sed -n '2,26p' | cut -c1-80 | sed 's/ *$//' |
        awk '{ line[NR] = $0; if ($0 != "") last = NR } END { for (i = 1; i <= last; i++) print line[i] }'
}

# await_window FILE WHAT: up to 30 s for the window to show the screen in FILE.
await_window() {
    for _ in $(seq 300); do
        window_shown | cmp -s - "$1" && return 0
        sleep 0.1
    done
    fail "$2: the window is not the step's screen as its file gives it"
    diff "$1" <(window_shown) >&2
    return 1
}

# The keys, one table row a step: the keys pressed, the step then shown (22, the last, is the
# present), the title then shown whole (or its start, for the present's), and a line of the list
# beside it, if any. The record's file, read back, gives each step's screen, which the window must
# show, and the words the title names it by.
steps="Home|1|(Langkah 1/22: senarai dikosongkan) tailprune.exe|
]|3|(Langkah 3/22: Masukan data : 5) tailprune.exe|
Right Right|5|(Langkah 5/22: 5 ditambahkan di akhir) tailprune.exe|│      5 │  ◄ baru
Down|7|(Langkah 7/22: Masukan data : 7) tailprune.exe|
End|22|(Inactive |◄ dilepas
Left|21|(Langkah 21/22: Tekan Sembarang Kunci untuk Melanjutkan. (Enter)) tailprune.exe|
[|17|(Langkah 17/22: Tekan Sembarang Kunci untuk Melanjutkan. (Enter)) tailprune.exe|"
windows_path() { echo "Z:${1//\//\\}"; }
saved="$work/riwayat ş/tailprune riwayat.jsonl"
if run_to_end 27 120 "$programs/tailprune/tailprune.exe" "$(windows_path "$saved")"; then
    timeout 60 "$WINE" "$reader" <"$saved" >"$work/read" 2>&1 || fail "the record read back: $(cat "$work/read")"
    awk -v into="$work/read." '/^== [0-9]+: / { file = into substr($2, 1, length($2) - 1); printf "" > file; next }
        { print > file }' "$work/read"
    [ "$(grep -c '^== ' "$work/read")" = 22 ] || fail "the record read back has not 22 steps"
    while IFS='|' read -r keys step shown beside; do
        read -ra pressed <<<"$keys"
        press "${pressed[@]}"
        await_title "$shown" && await_window "$work/read.$step" "after $keys" || continue
        [ -z "$beside" ] || await_screen "$beside" || continue
        [[ $(title) == "$shown"* ]] || { fail "after $keys the title is '$(title)', not '$shown'"; continue; }
        words=${shown#*/22: } words=${words%) tailprune.exe}
        [[ $shown != "(Langkah"* ]] || grep -qxF "== $step: $words" "$work/read" ||
            { fail "step $step read back is not '$words': $(grep "^== $step: " "$work/read")"; continue; }
        passed=$((passed + 1))
    done <<<"$steps"
    close 0 "stepping"
fi

# The other programs' worked examples, their records saved.
for program in antri midsplice; do
    run_to_end 26 80 "$programs/$program/$program.exe" \
        "$(windows_path "$work/riwayat ş/$program riwayat.jsonl")" &&
        close "$(cat "$work/$program.exit")" "$program"
done

# Each record the same bytes as Linux's (\n line ends, the same values in every node), once the
# header's title is left out; the Windows title is the program's Windows path.
untitled() { sed '1s/"title":"[^"]*"/"title":""/' "$1"; }
while read -r program; do
    saved="$work/riwayat ş/$program riwayat.jsonl" linux="$work/$program.linux.jsonl"
    [ -s "$saved" ] && [ -s "$linux" ] || { fail "$program: no record saved"; continue; }
    head -1 "$saved" | grep -qF "\"title\":\"Z:\\\\" || fail "$program's header: $(head -1 "$saved")"
    if cmp <(untitled "$saved") <(untitled "$linux"); then
        passed=$((passed + 1))
    else
        fail "$program: the record differs from Linux's"
        diff <(untitled "$saved") <(untitled "$linux") | head -6 >&2
    fi
done < <(grep -v '^#' "$sources/programs.txt" | cut -f1)

# A console of 12 rows: Home shows the first step's part of the window, with the record's title;
# without a record it scrolls the ended window's view to its top.
for case in "|Membangun Senarai|(Langkah 1/22" "0|Mencetak isi Senarai|(Inactive "; do
    IFS='|' read -r record top shown <<<"$case"
    run_to_end 12 80 "$programs/tailprune/tailprune.exe" "$record" || continue
    press Home
    await_top_row "$top" && await_title "$shown" && passed=$((passed + 1))
    close 0 "a small console, SENARAI_RIWAYAT='$record'"
done

echo "stepping in a console window: $passed checks passed, $failures failed"
[ $failures -eq 0 ]
